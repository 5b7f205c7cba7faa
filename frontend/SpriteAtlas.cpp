/*
 * Sprites are packed into shared texture pages by reserving a padded room on the newest page,
 * opening another page when that one is full, and uploading every mip level at the matching
 * scaled-down place. Rooms are rounded to whole gutters so that those places stay exact at each
 * level. Only the newest page has shelves, so space left on earlier pages is not used again. All
 * of it, the destructor included, needs the OpenGL context that owns the textures to be current.
 */
#include "frontend/SpriteAtlas.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>  // Required for: GL_TEXTURE_MAX_LEVEL and the 3.3 core functions

#include <algorithm>
#include <string_view>

namespace Frontend {
namespace {

// Integer division drops the remainder, so adding one less than the gutter first rounds up: with a
// gutter of 32, 65 becomes 96 and 64 stays 64.
int RoundedUp(int value) {
    return (value + SpriteAtlas::gutter - 1) / SpriteAtlas::gutter * SpriteAtlas::gutter;
}

// Immutable storage is core from OpenGL 4.2 and an extension before it.
bool HasTextureStorage() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major > 4 || (major == 4 && minor >= 2)) {
        return true;
    }
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name != nullptr && std::string_view(name) == "GL_ARB_texture_storage") {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<glm::ivec2> SpriteAtlas::Shelves::Take(glm::ivec2 size) {
    // Oversized requests are refused before the shelf position changes, since no new row could
    // hold them.
    if (size.x > pageSize || size.y > pageSize) {
        return std::nullopt;
    }
    // A full row is closed for good and the next starts below its tallest place. On a 2048 page,
    // two places 800 wide fit at 0 and 800; a third would end at 2400 and starts a new row.
    if (next.x + size.x > pageSize) {
        next = {0, next.y + rowHeight};
        rowHeight = 0;
    }
    if (next.y + size.y > pageSize) {
        return std::nullopt;
    }
    const glm::ivec2 place = next;
    next.x += size.x;
    rowHeight = std::max(rowHeight, size.y);
    return place;
}

SpriteAtlas::~SpriteAtlas() {
    if (!pages.empty()) {
        glDeleteTextures(static_cast<GLsizei>(pages.size()), pages.data());
    }
}

glm::ivec2 SpriteAtlas::RoomFor(glm::ivec2 size) {
    // The gutter is added on both sides before rounding: a 100 by 40 sprite needs 164 by 104 and
    // takes 192 by 128.
    return {RoundedUp(size.x + 2 * gutter), RoundedUp(size.y + 2 * gutter)};
}

Bitmap::Level SpriteAtlas::Padded(const Bitmap::Level& level, int margin) {
    Bitmap::Level padded{level.width + 2 * margin, level.height + 2 * margin, {}};
    padded.bytes.resize(static_cast<std::size_t>(padded.width) * padded.height * 4);
    for (int y = 0; y < padded.height; ++y) {
        // Clamping sends rows in the margin to the nearest real row, and the same across, so
        // corners repeat the corner pixel. The level must have at least one pixel each way for the
        // clamp to have a valid range.
        const int from = std::clamp(y - margin, 0, level.height - 1);
        for (int x = 0; x < padded.width; ++x) {
            const int across = std::clamp(x - margin, 0, level.width - 1);
            std::copy_n(&level.bytes[(static_cast<std::size_t>(from) * level.width + across) * 4], 4,
                        &padded.bytes[(static_cast<std::size_t>(y) * padded.width + x) * 4]);
        }
    }
    return padded;
}

unsigned NewSpriteTexture(int levels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Without this limit OpenGL expects a chain down to one texel and treats the texture as
    // incomplete, so it could not be sampled with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    return texture;
}

void SpriteAtlas::NewPage() {
    // The new texture is left bound, and the storage calls below act on that binding.
    const unsigned page = NewSpriteTexture(levels);
    // What no sprite covers is left as it is: no sprite's filtering reaches past its gutter.
    if (HasTextureStorage()) {
        // All levels at once, as the page's first frame would otherwise remake them: on a software renderer
        // that is a third of making the page.
        glTexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, pageSize, pageSize);
    } else {
        for (int level = 0; level < levels; ++level) {
            // A null pointer reserves the level without filling it; sizes run from 2048 at level 0
            // to 64 at level 5.
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, pageSize >> level, pageSize >> level, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
        }
    }
    pages.push_back(page);
    // Places start again from the top left, now on the page just added.
    shelves = Shelves();
}

std::optional<SpriteAtlas::Place> SpriteAtlas::Add(const std::vector<Bitmap::Level>& sprite) {
    if (sprite.empty()) {
        return std::nullopt;
    }
    const glm::ivec2 size(sprite.front().width, sprite.front().height);
    const glm::ivec2 room = RoomFor(size);
    // This check guarantees that an empty page can take the room, so the corner is set after the
    // second attempt below. The largest side that fits is 2048 - 64 = 1984.
    if (room.x > pageSize || room.y > pageSize) {
        return std::nullopt;
    }
    std::optional<glm::ivec2> corner = pages.empty() ? std::nullopt : shelves.Take(room);
    if (!corner) {
        NewPage();
        corner = shelves.Take(room);
    }
    // A page that already existed may no longer be the bound texture.
    glBindTexture(GL_TEXTURE_2D, pages.back());
    // Unpacking settings belong to the context and may have been changed elsewhere; the padded
    // rows are tightly packed with four bytes a pixel.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (int level = 0; level < levels; ++level) {
        // A sprite with fewer levels than the page gives its smallest to the rest.
        const Bitmap::Level& own =
            sprite[std::min<std::size_t>(static_cast<std::size_t>(level), sprite.size() - 1)];
        // The gutter halves with each level, 32 down to 1, so the padded picture starts exactly at
        // the halved corner.
        const Bitmap::Level padded = Padded(own, gutter >> level);
        glTexSubImage2D(GL_TEXTURE_2D, level, corner->x >> level, corner->y >> level, padded.width,
                        padded.height, GL_RGBA, GL_UNSIGNED_BYTE, padded.bytes.data());
    }
    const glm::vec2 page(static_cast<float>(pageSize));
    // The rectangle handed out leaves out the gutter: a room at (192, 0) puts the sprite at (224,
    // 32), so its uvMin is 224/2048 and 32/2048.
    const glm::vec2 at(*corner + glm::ivec2(gutter));
    return Place{pages.back(), at / page, (at + glm::vec2(size)) / page};
}

}  // namespace Frontend
