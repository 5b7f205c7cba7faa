/*
 * Paints the sprites on helper threads ahead of need. Take paints a sprite nobody has begun, or
 * waits for one in progress, then hands its levels over.
 */
#include "frontend/SpriteStudio.h"

#include <algorithm>
#include <utility>

namespace Frontend {

// Each sprite paints alone: helpers take them in the book's order, leaving a core to the game's start.
SpriteStudio::SpriteStudio() : paintings(book.All().size()) {
    // Eight hardware threads give 7 helpers; an unknown count, reported as 0, gives 1.
    const unsigned helpers = std::clamp(std::max(std::thread::hardware_concurrency(), 2u) - 1u, 1u, 8u);
    for (unsigned i = 0; i < helpers; ++i) {
        painters.emplace_back([this](const std::stop_token& stop) {
            for (std::size_t at = next++; at < paintings.size() && !stop.stop_requested(); at = next++) {
                Paint(at);
            }
        });
    }
}

void SpriteStudio::Paint(std::size_t index) {
    Painting& painting = paintings[index];
    std::call_once(painting.done, [&] {
        const SpriteBook::Pictures pictures = book.All()[index].paint();
        painting.levels.base = pictures.base.Levels();
        if (pictures.overlay) {
            painting.levels.overlay = pictures.overlay->Levels();
        }
    });
}

SpriteStudio::Levels SpriteStudio::Take(std::size_t index) {
    Paint(index);
    // The stored levels are emptied and call_once won't paint again, so a second Take of the same
    // index returns default ones.
    return std::exchange(paintings[index].levels, {});
}

}  // namespace Frontend
