// The interface drawn into a picture of its own, and the picture laid over the world each frame. Only where
// a frame's interface differs from the last one's is it drawn again: on a software renderer its blended,
// filtered pixels cost more than any other part of the frame, and most frames change a tenth of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

struct ImDrawData;

namespace Frontend {

// Whole pixels from a top left corner to past the bottom right one, y down as in the window.
struct PixelBox {
    glm::ivec2 min{0};
    glm::ivec2 max{0};

    bool Empty() const { return max.x <= min.x || max.y <= min.y; }
    // The box round both; an empty one adds nothing.
    PixelBox Joined(const PixelBox& other) const;
    PixelBox Clipped(const PixelBox& by) const;
    bool operator==(const PixelBox&) const = default;
};

// What one frame of the interface draws, in the window's pixels: enough to tell what a later frame changes.
struct DrawnInterface {
    struct Vertex {
        glm::vec2 position{0.0f};
        glm::vec2 uv{0.0f};
        std::uint32_t colour = 0;
        bool operator==(const Vertex&) const = default;
    };
    struct Command {
        std::uintptr_t texture = 0;
        // Left, top, right, bottom.
        glm::vec4 clip{0.0f};
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        // Drawn by a callback of its own, which no comparison of vertices sees into.
        bool callback = false;
        bool operator==(const Command&) const = default;
    };

    glm::ivec2 size{0};
    std::vector<Vertex> vertices;
    // Into `vertices`, three to a triangle.
    std::vector<std::uint32_t> indices;
    std::vector<Command> commands;

    static DrawnInterface Of(const ImDrawData& data);
};

// What a frame of the interface draws over each tile of a grid: a digest of every triangle that reaches into
// the tile inside its command's clip (its corners, texture places and colours, the command's texture and
// clip), in the order drawn. A tile nothing reaches holds 0.
struct TileDigests {
    glm::ivec2 size{0};
    int tile = 0;
    glm::ivec2 tiles{0};
    std::vector<std::uint64_t> digests;
    // A callback draws, which no digest sees into.
    bool callback = false;

    static TileDigests Of(const DrawnInterface& drawn, int tile);
};

// Where `now` draws anything.
std::vector<PixelBox> CoveredBy(const TileDigests& now);

// Where `now` shows anything other than `before` did: nothing when alike; the whole window when their
// sizes or grids differ or a callback draws in either; else the tiles whose digests differ.
std::vector<PixelBox> ChangedBetween(const TileDigests& before, const TileDigests& now);

class InterfaceCache {
public:
    // Needs the window's OpenGL context current: its program is made here.
    InterfaceCache();
    ~InterfaceCache();
    InterfaceCache(const InterfaceCache&) = delete;
    InterfaceCache& operator=(const InterfaceCache&) = delete;

    // `data` drawn again into the picture where it differs from the last frame's, all of it with
    // `everything` (its textures were remade). Done before the world is laid on the window, the renderer
    // draws the two while the window waits for neither.
    void Update(ImDrawData& data, bool everything);
    // The picture laid over what the window's framebuffer holds, wherever the last Update drew anything.
    void Lay();
    // The draw calls the last Update and Lay made.
    int DrawCalls() const { return drawCalls; }

    // The grid the picture is compared and laid down by: fine enough to leave out most of the window,
    // coarse enough for a few dozen boxes.
    static constexpr int tile = 32;

private:
    void Resize(glm::ivec2 size);
    // `data` into the picture inside `box`, cleared first.
    void Redraw(ImDrawData& data, PixelBox box);

    unsigned framebuffer = 0;
    unsigned picture = 0;
    unsigned program = 0;
    int pictureAt = -1;
    int sizeAt = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    glm::ivec2 pictureSize{0};
    TileDigests last;
    // Where `last` draws anything.
    std::vector<PixelBox> covered;
    bool holdsLast = false;
    int drawCalls = 0;
};

}  // namespace Frontend
