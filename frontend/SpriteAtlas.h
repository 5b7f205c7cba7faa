// The interface's sprites packed into a few large textures, mip levels and all, so that images drawn one
// after another share a texture and Dear ImGui makes one draw of them: a thousand factories' gauges are one
// draw, not four thousand. Each sprite keeps a gutter of its own edge pixels around it at every level, so a
// filtered sample at its edge sees what it would see in a texture of its own.
#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "frontend/Bitmap.h"

namespace Frontend {

// A new texture bound for the interface's pictures, with `levels` mip levels: icons are painted large and
// mostly drawn smaller, and the levels keep them smooth there. An image keeps its size on screen, so the
// nearest level serves: blending two costs a software renderer a third of the interface's time.
unsigned NewSpriteTexture(int levels);

class SpriteAtlas {
public:
    static constexpr int pageSize = 2048;
    static constexpr int levels = 6;
    // Texels at the full level, so the smallest level keeps one; places are whole multiples of it, so each
    // level's place is the full level's halved exactly.
    static constexpr int gutter = 1 << (levels - 1);

    // Where a sprite went: its page and its rectangle there in texture coordinates.
    struct Place {
        unsigned texture = 0;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{1.0f};
    };

    // Rows of places filled left to right, top to bottom; sizes and places are multiples of the gutter.
    class Shelves {
    public:
        // The top left of a free place of that size, or nothing when the page has no room left.
        std::optional<glm::ivec2> Take(glm::ivec2 size);

    private:
        glm::ivec2 next{0};
        int rowHeight = 0;
    };

    SpriteAtlas() = default;
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Copies the sprite's levels in; nothing when it is larger than a page, which keeps a texture of its own.
    std::optional<Place> Add(const std::vector<Bitmap::Level>& sprite);

    // The room a sprite of that full size takes, its gutter included.
    static glm::ivec2 RoomFor(glm::ivec2 size);
    // The level with `margin` pixels round it, each a copy of the nearest edge pixel.
    static Bitmap::Level Padded(const Bitmap::Level& level, int margin);

private:
    void NewPage();

    std::vector<unsigned> pages;
    Shelves shelves;
};

}  // namespace Frontend
