// Line breaking, shrinking to fit and alignment of the interface's texts.
#include "frontend/TextLayout.h"

#include <algorithm>

#include <glm/common.hpp>

namespace Frontend {
namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The end of the character that begins at `at`.
std::size_t NextCharacter(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

// Splits a word too wide for the box into pieces that fit, each at least one character long.
void SplitWord(std::string_view word, float width, float size, const TextLayout::Measure& measure,
               std::vector<std::string_view>& lines) {
    while (!word.empty()) {
        std::size_t end = NextCharacter(word, 0);
        for (std::size_t next = end; next < word.size(); next = NextCharacter(word, next)) {
            const std::size_t after = NextCharacter(word, next);
            if (measure(word.substr(0, after), size) > width) {
                break;
            }
            end = after;
        }
        lines.push_back(word.substr(0, end));
        word.remove_prefix(end);
    }
}

void BreakParagraph(std::string_view paragraph, float width, float size, const TextLayout::Measure& measure,
                    std::vector<std::string_view>& lines, bool& split) {
    std::size_t lineStart = std::string_view::npos;
    std::size_t lineEnd = 0;
    std::size_t at = 0;
    const auto flush = [&] {
        if (lineStart == std::string_view::npos) {
            return;
        }
        const std::string_view line = paragraph.substr(lineStart, lineEnd - lineStart);
        if (measure(line, size) > width) {
            // Only a lone word can be too wide: more than one would have broken at the space.
            split = true;
            SplitWord(line, width, size, measure, lines);
        } else {
            lines.push_back(line);
        }
    };
    while (at < paragraph.size()) {
        const std::size_t wordStart = paragraph.find_first_not_of(' ', at);
        if (wordStart == std::string_view::npos) {
            break;
        }
        std::size_t wordEnd = paragraph.find(' ', wordStart);
        if (wordEnd == std::string_view::npos) {
            wordEnd = paragraph.size();
        }
        if (lineStart == std::string_view::npos) {
            lineStart = wordStart;
            lineEnd = wordEnd;
        } else if (measure(paragraph.substr(lineStart, wordEnd - lineStart), size) <= width) {
            lineEnd = wordEnd;
        } else {
            flush();
            lineStart = wordStart;
            lineEnd = wordEnd;
        }
        at = wordEnd;
    }
    if (lineStart == std::string_view::npos) {
        // An empty paragraph still takes its line, as a blank line in the text does.
        lines.push_back(paragraph.substr(0, 0));
        return;
    }
    flush();
}

// Lines read best of even lengths: the narrowest width that still breaks into as many lines, so a last
// word is not left alone under a long line.
std::vector<std::string_view> Balance(std::string_view text, float width, float size, std::size_t count,
                                      const TextLayout::Measure& measure) {
    float low = 0.0f;
    float high = width;
    std::vector<std::string_view> best = TextLayout::Break(text, width, size, measure);
    for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) * 0.5f;
        bool split = false;
        std::vector<std::string_view> lines = TextLayout::Break(text, middle, size, measure, &split);
        if (!split && lines.size() <= count) {
            high = middle;
            best = std::move(lines);
        } else {
            low = middle;
        }
    }
    return best;
}

}  // namespace

std::vector<std::string_view> TextLayout::Break(std::string_view text, float width, float size,
                                                const Measure& measure, bool* split) {
    std::vector<std::string_view> lines;
    bool anySplit = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') {
            paragraph.remove_suffix(1);
        }
        BreakParagraph(paragraph, width, size, measure, lines, anySplit);
        start = end + 1;
    }
    if (split != nullptr) {
        *split = anySplit;
    }
    return lines;
}

TextLayout::Result TextLayout::Lay(std::string_view text, glm::vec2 boxMin, glm::vec2 boxMax, float size,
                                   Engine::UI::TextAlignment alignment, const Measure& measure) {
    const glm::vec2 box = glm::max(boxMax - boxMin, glm::vec2(0.0f));
    Result result;
    result.size = size;
    std::vector<std::string_view> lines;
    // Shrinking in small steps keeps the largest size that fits; a word that had to be split or a block
    // taller than the box does not fit.
    for (;;) {
        bool split = false;
        lines = Break(text, box.x, result.size, measure, &split);
        const bool fits = !split && static_cast<float>(lines.size()) * result.size <= box.y;
        const float smaller = result.size * 0.92f;
        if (fits || smaller < size * smallestShare) {
            break;
        }
        result.size = smaller;
    }
    if (lines.size() > 1) {
        lines = Balance(text, box.x, result.size, lines.size(), measure);
    }
    const float height = static_cast<float>(lines.size()) * result.size;
    float y = boxMin.y + (box.y - height) * 0.5f;
    for (const std::string_view line : lines) {
        const float width = measure(line, result.size);
        float x = boxMin.x;
        if (alignment == Engine::UI::TextAlignment::Center) {
            x += (box.x - width) * 0.5f;
        } else if (alignment == Engine::UI::TextAlignment::Right) {
            x += box.x - width;
        }
        result.lines.push_back({line, {x, y}});
        y += result.size;
    }
    return result;
}

}  // namespace Frontend
