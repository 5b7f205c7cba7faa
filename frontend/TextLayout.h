// Lays a text out in a box: broken into lines of even lengths at spaces to fit its width, shrunk a little
// where it would overflow, each line aligned left, centred or right and the block centred upright. The width
// of a run of text comes from the caller, so the rules hold for any font.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Text.h"

namespace Frontend {

class TextLayout {
public:
    // The width in pixels of `text` at a font size in pixels; a line is as tall as the font size.
    using Measure = std::function<float(std::string_view text, float size)>;

    struct Line {
        std::string_view text;
        glm::vec2 position;  // its top left, in pixels with y down
    };
    struct Result {
        float size = 0.0f;
        std::vector<Line> lines;
    };

    // A text that does not fit is shrunk down to this share of its size, then left to overflow.
    static constexpr float smallestShare = 0.6f;

    // `boxMin` is the top left corner, `boxMax` the bottom right.
    static Result Lay(std::string_view text, glm::vec2 boxMin, glm::vec2 boxMax, float size,
                      Engine::UI::TextAlignment alignment, const Measure& measure);

    // The lines of `text` at `size` no wider than `width` where the words allow: new lines begin at spaces
    // and at line breaks; a word wider than the box is split between characters, which `split` tells.
    static std::vector<std::string_view> Break(std::string_view text, float width, float size,
                                               const Measure& measure, bool* split = nullptr);
};

}  // namespace Frontend
