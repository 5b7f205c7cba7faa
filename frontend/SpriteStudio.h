// The sprite book painted by helper threads from the moment the studio is made, so that the pictures are
// ready, or nearly, by the time the window that shows them has opened.
#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "frontend/Bitmap.h"
#include "frontend/SpriteBook.h"

namespace Frontend {

class SpriteStudio {
public:
    // A sprite's pictures as texture levels; `overlay` is empty for a sprite without one.
    struct Levels {
        std::vector<Bitmap::Level> base;
        std::vector<Bitmap::Level> overlay;
    };

    SpriteStudio();
    SpriteStudio(const SpriteStudio&) = delete;
    SpriteStudio& operator=(const SpriteStudio&) = delete;

    const SpriteBook& Book() const { return book; }
    // The sprite's levels, handed over once: painted here when no helper has come to it yet, or waited
    // for when one is at it.
    Levels Take(std::size_t index);

private:
    struct Painting {
        std::once_flag done;
        Levels levels;
    };

    void Paint(std::size_t index);

    SpriteBook book;
    std::vector<Painting> paintings;
    std::atomic<std::size_t> next{0};
    // Last, so they stop before what they paint from and into goes.
    std::vector<std::jthread> painters;
};

}  // namespace Frontend
