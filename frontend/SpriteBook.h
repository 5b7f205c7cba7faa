// Every sprite the interface names, painted by our own code; a name the book does not know gets a plain
// rounded rectangle.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Bitmap.h"

namespace Frontend {

class SpriteBook {
public:
    struct Pictures {
        // Tinted by the image's colour.
        Bitmap base;
        // Painted over the base in its own colours (the mark on a button), faded only by the image's alpha.
        std::optional<Bitmap> overlay;
    };

    struct Sprite {
        std::string name;
        // Pixels at each edge of the pictures kept at their size (the corners of panels and wide buttons)
        // when the sprite covers a rect of another shape, and the canvas units they span there; 0 stretches
        // the pictures whole.
        float border = 0.0f;
        float borderUnits = 0.0f;
        // Canvas units the pictures reach past the rect on every side (a drop shadow, a glow).
        float bleed = 0.0f;
        // Paints the pictures; they are wanted once, to make the textures, and need not be kept.
        std::function<Pictures()> paint;
    };

    SpriteBook();

    // The sprite of that name, or the plain rounded rectangle; the empty name is the plain one too.
    std::size_t IndexOf(std::string_view name) const;
    // Whether the name has a painting of its own.
    bool Has(std::string_view name) const { return !name.empty() && index.find(name) != index.end(); }
    // The plain rounded rectangle included.
    const std::vector<Sprite>& All() const { return sprites; }

private:
    // By concern: panels, buttons, bars and marks; then the icons.
    static void AddControls(std::vector<Sprite>& out);
    static void AddIcons(std::vector<Sprite>& out);

    std::vector<Sprite> sprites;
    std::map<std::string, std::size_t, std::less<>> index;
    std::size_t fallback = 0;
};

}  // namespace Frontend
