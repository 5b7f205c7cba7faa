// The sprite table: found by name, with the plain rounded rectangle for any other name.
#include "frontend/SpriteBook.h"

namespace Frontend {
namespace {

// A white rectangle with rounded corners, stretched between its corners: tinted, it is the image's colour.
SpriteBook::Sprite PlainRectangle() {
    constexpr int size = 64;
    return {"", 24.0f, 12.0f, 0.0f, [] {
                Bitmap bitmap(size, size, 1.0f);
                bitmap.Fill(Shape::Box(glm::vec2(size * 0.5f), glm::vec2(size * 0.5f), 22.0f),
                            glm::vec4(1.0f));
                return SpriteBook::Pictures{std::move(bitmap), std::nullopt};
            }};
}

}  // namespace

SpriteBook::SpriteBook() {
    sprites.push_back(PlainRectangle());
    AddControls(sprites);
    AddIcons(sprites);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        index.emplace(sprites[i].name, i);
    }
    fallback = index.at("");
}

std::size_t SpriteBook::IndexOf(std::string_view name) const {
    const auto found = index.find(name);
    return found != index.end() ? found->second : fallback;
}

}  // namespace Frontend
