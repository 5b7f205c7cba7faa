/*
 * Turns a frame's Dear ImGui draw data into per-tile digests, compares them with the digests kept
 * from the frame before, and repaints the part of an offscreen texture where they differ. Update
 * drives this: it flattens the draw lists, hashes them, joins the differing boxes into one and
 * hands that to Redraw. It leaves behind the boxes the interface covers, which Lay turns into
 * triangles that blend the texture over the bound framebuffer. Update therefore comes before Lay
 * in a frame, and both need the OpenGL context current. Boxes count y down from the top, while
 * OpenGL counts it up, so both drawing steps flip it.
 */
#include "frontend/InterfaceCache.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>  // Required for: the 3.3 core functions

#include <backends/imgui_impl_opengl3.h>  // Required for: drawing the draw lists
#include <imgui.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

#include <glm/common.hpp>

#include "frontend/GlObjects.h"

namespace Frontend {
namespace {

// The picture over the window, by boxes of the window's pixels: each pixel takes its own texel, and what the
// interface left see-through shows the world.
constexpr const char* layVertex = R"(#version 330 core
layout(location = 0) in vec2 corner;
uniform vec2 size;
out vec2 at;
void main() {
    at = corner / size;
    gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Rounds outwards, so a pixel the triangle only partly touches is still inside: corners at x 1.2,
// 3.7 and 5.0 give 1 to 5.
PixelBox BoxOf(const DrawnInterface::Vertex& a, const DrawnInterface::Vertex& b,
               const DrawnInterface::Vertex& c) {
    const glm::vec2 low = glm::min(a.position, glm::min(b.position, c.position));
    const glm::vec2 high = glm::max(a.position, glm::max(b.position, c.position));
    return {glm::ivec2(glm::floor(low)), glm::ivec2(glm::ceil(high))};
}

// Rounded outwards like the triangles' boxes, so a fractional clip never loses a pixel at its
// edge.
PixelBox ClipBox(const glm::vec4& clip) {
    return {glm::ivec2(std::floor(clip.x), std::floor(clip.y)),
            glm::ivec2(std::ceil(clip.z), std::ceil(clip.w))};
}

// One step of a 64-bit digest, of FNV's kind but taking a whole word at a time.
std::uint64_t Mixed(std::uint64_t digest, std::uint64_t word) {
    // Multiplying carries a difference only towards the high bits; adding the old digest shifted
    // down brings it back to the low ones. The result depends on the order of the words, so the
    // same triangles drawn in another order normally give another digest.
    return (digest ^ word) * 0x100000001b3ull + (digest >> 29);
}

// Compares exact bits, not values: 0.0 and -0.0 count as different, which costs at most a needless
// redraw.
std::uint64_t BitsOf(glm::vec2 value) {
    return static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value.x)) << 32 |
           std::bit_cast<std::uint32_t>(value.y);
}

std::uint64_t BitsOf(const glm::vec4& value) {
    return Mixed(BitsOf(glm::vec2(value.x, value.y)), BitsOf(glm::vec2(value.z, value.w)));
}

// The triangle's whole box, not yet cut by its command's clip; `first` must have two more indices
// after it.
PixelBox Triangle(const DrawnInterface& drawn, std::size_t first) {
    return BoxOf(drawn.vertices[drawn.indices[first]], drawn.vertices[drawn.indices[first + 1]],
                 drawn.vertices[drawn.indices[first + 2]]);
}

// Boxes that together hold the tiles `marked` names, on the grid of `digests`: a run of tiles along a row
// each, one below the other joined where their runs are the same; cut at the window's edges.
std::vector<PixelBox> BoxesOfTiles(const TileDigests& digests, const std::vector<char>& marked) {
    const glm::ivec2 tiles = digests.tiles;
    const int tile = digests.tile;
    std::vector<PixelBox> boxes;
    // The runs of the row above, by where they start and end in tiles, and which box each is the foot of.
    std::vector<std::pair<glm::ivec2, std::size_t>> above;
    // With tiles of 32, marked tiles 2 to 4 in row 0 give the run (2, 5) and the box (64, 0) to
    // (160, 32). The same run in row 1 stretches that box down to 64; a run (2, 4) in row 2 starts
    // a box of its own. No two boxes overlap.
    for (int y = 0; y < tiles.y; ++y) {
        std::vector<std::pair<glm::ivec2, std::size_t>> row;
        for (int x = 0; x < tiles.x;) {
            if (marked[static_cast<std::size_t>(y) * tiles.x + x] == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < tiles.x && marked[static_cast<std::size_t>(y) * tiles.x + x] != 0) {
                ++x;
            }
            const glm::ivec2 run(start, x);
            const auto same = std::find_if(above.begin(), above.end(),
                                           [&](const auto& entry) { return entry.first == run; });
            if (same != above.end()) {
                // The last row of tiles may reach past the window, so the box's foot stops at the
                // window's edge.
                boxes[same->second].max.y = std::min((y + 1) * tile, digests.size.y);
                row.emplace_back(run, same->second);
            } else {
                boxes.push_back({glm::ivec2(start * tile, y * tile),
                                 glm::min(glm::ivec2(x * tile, (y + 1) * tile), digests.size)});
                row.emplace_back(run, boxes.size() - 1);
            }
        }
        // Only runs of the row directly above can be continued; a row with nothing marked leaves
        // this empty and so ends every box.
        above = std::move(row);
    }
    return boxes;
}

}  // namespace

PixelBox PixelBox::Joined(const PixelBox& other) const {
    // Without these two checks an empty box at (0, 0) would drag the result to the window's
    // corner: joined with (64, 32) to (96, 64) it would give (0, 0) to (96, 64).
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

PixelBox PixelBox::Clipped(const PixelBox& by) const {
    const PixelBox clipped{glm::max(min, by.min), glm::min(max, by.max)};
    // Boxes that do not meet give inverted corners; they are replaced by the one default empty
    // box.
    return clipped.Empty() ? PixelBox{} : clipped;
}

DrawnInterface DrawnInterface::Of(const ImDrawData& data) {
    DrawnInterface drawn;
    const glm::vec2 origin(data.DisplayPos.x, data.DisplayPos.y);
    const glm::vec2 scale(data.FramebufferScale.x, data.FramebufferScale.y);
    drawn.size = glm::ivec2(glm::round(glm::vec2(data.DisplaySize.x, data.DisplaySize.y) * scale));
    drawn.vertices.reserve(static_cast<std::size_t>(data.TotalVtxCount));
    drawn.indices.reserve(static_cast<std::size_t>(data.TotalIdxCount));
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        // Dear ImGui's indices start afresh in each list, so they are shifted by the vertices
        // already gathered. After a list of 100 vertices, index 5 of a command with no vertex
        // offset becomes 105.
        const auto base = static_cast<std::uint32_t>(drawn.vertices.size());
        for (const ImDrawVert& vertex : list.VtxBuffer) {
            drawn.vertices.push_back({(glm::vec2(vertex.pos.x, vertex.pos.y) - origin) * scale,
                                      glm::vec2(vertex.uv.x, vertex.uv.y), vertex.col});
        }
        for (const ImDrawCmd& command : list.CmdBuffer) {
            const std::size_t first = drawn.indices.size();
            for (unsigned k = 0; k < command.ElemCount; ++k) {
                drawn.indices.push_back(base + command.VtxOffset +
                                        list.IdxBuffer[static_cast<int>(command.IdxOffset + k)]);
            }
            const glm::vec4 clip(
                (command.ClipRect.x - origin.x) * scale.x, (command.ClipRect.y - origin.y) * scale.y,
                (command.ClipRect.z - origin.x) * scale.x, (command.ClipRect.w - origin.y) * scale.y);
            // The texture is known by its id alone. New pixels under an old id look unchanged
            // here, which is why Update takes `everything`.
            drawn.commands.push_back({reinterpret_cast<std::uintptr_t>(command.GetTexID()), clip, first,
                                      command.ElemCount, command.UserCallback != nullptr});
        }
    }
    return drawn;
}

TileDigests TileDigests::Of(const DrawnInterface& drawn, int tile) {
    TileDigests grid;
    grid.size = drawn.size;
    grid.tile = tile;
    // Rounded up, so a partial tile at the right or bottom edge counts: a width of 100 with tiles
    // of 32 gives (100 + 31) / 32 = 4. `tile` must be above zero.
    grid.tiles = glm::max((drawn.size + tile - 1) / tile, glm::ivec2(0));
    grid.digests.assign(static_cast<std::size_t>(grid.tiles.x) * grid.tiles.y, 0);
    const PixelBox window{glm::ivec2(0), drawn.size};
    for (const DrawnInterface::Command& command : drawn.commands) {
        grid.callback = grid.callback || command.callback;
        // Cutting to the window also keeps the tile indices below within the grid.
        const PixelBox clip = ClipBox(command.clip).Clipped(window);
        const std::uint64_t ofCommand = Mixed(Mixed(0, command.texture), BitsOf(command.clip));
        for (std::size_t first = command.firstIndex; first + 2 < command.firstIndex + command.indexCount;
             first += 3) {
            // The box stands for the triangle, so a tile beside a slanted edge may be marked
            // without being touched. That errs towards drawing more, not less.
            const PixelBox box = Triangle(drawn, first).Clipped(clip);
            if (box.Empty()) {
                continue;
            }
            std::uint64_t ofTriangle = ofCommand;
            for (std::size_t k = first; k < first + 3; ++k) {
                const DrawnInterface::Vertex& vertex = drawn.vertices[drawn.indices[k]];
                ofTriangle = Mixed(Mixed(Mixed(ofTriangle, BitsOf(vertex.position)), BitsOf(vertex.uv)),
                                   vertex.colour);
            }
            const glm::ivec2 from = box.min / tile;
            // `max` lies one past the last pixel, hence the 1 taken off: a box ending at x 64 ends
            // in tile 63 / 32 = 1, not in tile 2.
            const glm::ivec2 to = (box.max - 1) / tile;
            for (int y = from.y; y <= to.y; ++y) {
                for (int x = from.x; x <= to.x; ++x) {
                    std::uint64_t& digest = grid.digests[static_cast<std::size_t>(y) * grid.tiles.x + x];
                    // Never 0 once anything reaches the tile.
                    digest = Mixed(digest, ofTriangle) | 1u;
                }
            }
        }
    }
    return grid;
}

std::vector<PixelBox> CoveredBy(const TileDigests& now) {
    std::vector<char> marked(now.digests.size());
    std::transform(now.digests.begin(), now.digests.end(), marked.begin(),
                   [](std::uint64_t digest) { return static_cast<char>(digest != 0); });
    return BoxesOfTiles(now, marked);
}

std::vector<PixelBox> ChangedBetween(const TileDigests& before, const TileDigests& now) {
    // Equal sizes and tiles also mean equally long digest lists, which the walk over both below
    // relies on.
    if (before.size != now.size || before.tile != now.tile || before.callback || now.callback) {
        return {PixelBox{glm::ivec2(0), now.size}};
    }
    std::vector<char> marked(now.digests.size());
    // A tile that held something and now holds 0 differs too, so what a closed window leaves
    // behind is cleared.
    std::transform(before.digests.begin(), before.digests.end(), now.digests.begin(), marked.begin(),
                   [](std::uint64_t was, std::uint64_t is) { return static_cast<char>(was != is); });
    return BoxesOfTiles(now, marked);
}

// The framebuffer and its texture are not made here but at the first Resize, once a size is known.
InterfaceCache::InterfaceCache() {
    program = LinkProgram(layVertex, pictureFragment);
    pictureAt = glGetUniformLocation(program, "picture");
    sizeAt = glGetUniformLocation(program, "size");
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, so Lay can refill that buffer
    // without describing its layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// Needs the context still current. OpenGL ignores the name 0, so a cache that was never resized
// can be destroyed as well.
InterfaceCache::~InterfaceCache() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &picture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteProgram(program);
}

void InterfaceCache::Resize(glm::ivec2 size) {
    if (framebuffer == 0) {
        glGenFramebuffers(1, &framebuffer);
        glGenTextures(1, &picture);
    }
    pictureSize = size;
    // `last` no longer describes what the texture holds, so the next comparison is skipped and the
    // whole picture is drawn.
    holdsLast = false;
    glBindTexture(GL_TEXTURE_2D, picture);
    AllocateWindowPicture(size);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        throw std::runtime_error("the interface's framebuffer is incomplete");
    }
}

void InterfaceCache::Update(ImDrawData& data, bool everything) {
    drawCalls = 0;
    // Cleared before the early return, so that a window without area leaves Lay nothing to draw.
    covered.clear();
    const DrawnInterface drawn = DrawnInterface::Of(data);
    if (drawn.size.x <= 0 || drawn.size.y <= 0) {
        return;
    }
    // Must come before `holdsLast` is read below, as Resize resets it.
    if (drawn.size != pictureSize) {
        Resize(drawn.size);
    }
    TileDigests now = TileDigests::Of(drawn, tile);
    // Drawn again in one box round every changed tile: each box drawn passes over all of the interface's
    // commands, and the frame's draws would grow by them.
    PixelBox changed;
    if (everything || !holdsLast) {
        changed = {glm::ivec2(0), drawn.size};
    } else {
        for (const PixelBox& box : ChangedBetween(last, now)) {
            changed = changed.Joined(box);
        }
    }
    // An unchanged frame makes no draw calls here; the picture stays as it is.
    if (!changed.Empty()) {
        Redraw(data, changed);
    }
    // Worked out even when nothing was redrawn, since the list was emptied above, and before `now`
    // is moved away.
    covered = CoveredBy(now);
    last = std::move(now);
    holdsLast = true;
}

void InterfaceCache::Redraw(ImDrawData& data, PixelBox box) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // Clearing obeys the scissor too, so only the box is wiped.
    glEnable(GL_SCISSOR_TEST);
    // The picture counts y up from its bottom row, as the window does.
    glScissor(box.min.x, pictureSize.y - box.max.y, box.max.x - box.min.x, box.max.y - box.min.y);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Every command held to the box, so the backend's scissor leaves the rest of the picture as it was; one
    // with nothing in the box it skips. Blending each over the cleared picture leaves it premultiplied by
    // its own coverage, which is how it is laid over the world.
    const glm::vec2 origin(data.DisplayPos.x, data.DisplayPos.y);
    const glm::vec2 scale(data.FramebufferScale.x, data.FramebufferScale.y);
    // The reverse of the conversion in DrawnInterface::Of, as the clips are in Dear ImGui's units:
    // at a scale of 2 and an origin of 0, pixel 64 becomes 32.
    const glm::vec2 low = glm::vec2(box.min) / scale + origin;
    const glm::vec2 high = glm::vec2(box.max) / scale + origin;
    std::vector<ImVec4> clips;
    for (int i = 0; i < data.CmdListsCount; ++i) {
        for (ImDrawCmd& command : data.CmdLists[i]->CmdBuffer) {
            // The draw data belongs to the caller, so its clips are kept here and put back after
            // drawing.
            clips.push_back(command.ClipRect);
            ImVec4& clip = command.ClipRect;
            clip = ImVec4(std::max(clip.x, low.x), std::max(clip.y, low.y), std::min(clip.z, high.x),
                          std::min(clip.w, high.y));
            // Counts the commands that still have area inside the box; callbacks are left out.
            drawCalls += command.UserCallback == nullptr && clip.x < clip.z && clip.y < clip.w ? 1 : 0;
        }
    }
    ImGui_ImplOpenGL3_RenderDrawData(&data);
    // Walks lists and commands in the same order as above, so each clip returns to its own
    // command.
    std::size_t next = 0;
    for (int i = 0; i < data.CmdListsCount; ++i) {
        for (ImDrawCmd& command : data.CmdLists[i]->CmdBuffer) {
            command.ClipRect = clips[next++];
        }
    }
    // The backend restores the state it found, scissor test included, so it has to be switched off
    // here.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void InterfaceCache::Lay() {
    if (covered.empty()) {
        return;
    }
    // Each box as two triangles in the order a software renderer takes for a rectangle, y up as the window.
    std::vector<glm::vec2> corners;
    corners.reserve(covered.size() * 6);
    for (const PixelBox& box : covered) {
        // The flip swaps the edges: the box's bottom, `max.y`, becomes the lower y. In a picture
        // 600 high, rows 0 to 32 land at 568 to 600.
        const glm::vec2 low(static_cast<float>(box.min.x), static_cast<float>(pictureSize.y - box.max.y));
        const glm::vec2 high(static_cast<float>(box.max.x), static_cast<float>(pictureSize.y - box.min.y));
        // As the boxes do not overlap, no pixel is blended twice, which would darken the world
        // behind see-through parts.
        corners.insert(corners.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
    }
    glViewport(0, 0, pictureSize.x, pictureSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // The picture's colours are already multiplied by their alpha, so they are added whole.
    // Half-covered white is stored as 0.5 with alpha 0.5; over a world of 0.2 it gives 0.5 + 0.5 *
    // 0.2 = 0.6.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    // The sampler reads texture unit 0, the unit made active below before the picture is bound.
    glUniform1i(pictureAt, 0);
    glUniform2f(sizeAt, static_cast<float>(pictureSize.x), static_cast<float>(pictureSize.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(glm::vec2)), corners.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size()));
    // Added to what Update counted, which set the number back to 0.
    ++drawCalls;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Blending is off again, but depth test and culling stay off and the viewport stays the
    // picture's size; whatever draws next must set those itself.
    glDisable(GL_BLEND);
}

}  // namespace Frontend
