// Line breaking, shrinking and alignment of texts in their boxes, measured in a monospaced stand-in font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/TextLayout.h"

namespace {

using Engine::UI::TextAlignment;
using Frontend::TextLayout;

// Every character is half the font size wide, Cyrillic ones too: they take two bytes but one place.
float Monospaced(std::string_view text, float size) {
    int characters = 0;
    for (const char byte : text) {
        characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return static_cast<float>(characters) * size * 0.5f;
}

std::vector<std::string> Texts(const TextLayout::Result& result) {
    std::vector<std::string> out;
    for (const TextLayout::Line& line : result.lines) {
        out.emplace_back(line.text);
    }
    return out;
}

TEST(TextLayout, BreaksAtSpacesAndLineBreaks) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"Press the button", 200.0f, {"Press the button"}},
        {"Press the button", 100.0f, {"Press the", "button"}},
        {"Press  the   button", 60.0f, {"Press", "the", "button"}},
        {"Mine\nCraft", 200.0f, {"Mine", "Craft"}},
        {"One\n\nTwo", 200.0f, {"One", "", "Two"}},
        {"Найдите залежь железа", 100.0f, {"Найдите", "залежь", "железа"}},
    };
    for (const Case& c : cases) {
        bool split = true;
        const std::vector<std::string_view> lines =
            TextLayout::Break(c.text, c.width, 20.0f, Monospaced, &split);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines) << c.text;
        EXPECT_FALSE(split) << c.text;
    }
}

TEST(TextLayout, SplitsAWordWiderThanTheBoxBetweenCharacters) {
    bool split = false;
    const std::vector<std::string_view> lines =
        TextLayout::Break("Шестерёнки", 40.0f, 20.0f, Monospaced, &split);
    // Four characters fit in 40 pixels; no character is cut in the middle of its bytes.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()),
              (std::vector<std::string>{"Шест", "ерён", "ки"}));
    EXPECT_TRUE(split);
}

TEST(TextLayout, AlignsEachLineAndCentresTheBlockUpright) {
    struct Case {
        TextAlignment alignment;
        float firstX;
        float secondX;
    };
    // At size 20 "Press the" is 90 wide and "button" 60, in a box from x 100 to 220.
    for (const Case c :
         {Case{TextAlignment::Left, 100.0f, 100.0f}, Case{TextAlignment::Center, 115.0f, 130.0f},
          Case{TextAlignment::Right, 130.0f, 160.0f}}) {
        const TextLayout::Result laid = TextLayout::Lay("Press the button", {100.0f, 50.0f}, {220.0f, 150.0f},
                                                        20.0f, c.alignment, Monospaced);
        ASSERT_EQ(Texts(laid), (std::vector<std::string>{"Press the", "button"}));
        EXPECT_FLOAT_EQ(laid.lines[0].position.x, c.firstX);
        EXPECT_FLOAT_EQ(laid.lines[1].position.x, c.secondX);
        // Two lines of 20 in a box 100 high leave 30 above them.
        EXPECT_FLOAT_EQ(laid.lines[0].position.y, 80.0f);
        EXPECT_FLOAT_EQ(laid.lines[1].position.y, 100.0f);
        EXPECT_FLOAT_EQ(laid.size, 20.0f);
    }
}

TEST(TextLayout, EvensOutTheLinesSoNoWordIsLeftAlone) {
    const std::string text = "one two three four five six";
    // 25 characters fit a line: filled greedily, "six" would be left alone on the second.
    ASSERT_EQ(TextLayout::Break(text, 250.0f, 20.0f, Monospaced).size(), 2u);
    for (const TextAlignment alignment : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        EXPECT_EQ(Texts(TextLayout::Lay(text, {0.0f, 0.0f}, {250.0f, 100.0f}, 20.0f, alignment, Monospaced)),
                  (std::vector<std::string>{"one two three", "four five six"}));
    }
}

TEST(TextLayout, ShrinksWhatDoesNotFitButNoFurtherThanItsSmallestShare) {
    // Three lines of 20 would need 60; the box is 45 high, so the size comes down until two lines fit.
    const TextLayout::Result shrunk = TextLayout::Lay("Press the button", {0.0f, 0.0f}, {80.0f, 45.0f}, 20.0f,
                                                      TextAlignment::Left, Monospaced);
    EXPECT_LT(shrunk.size, 20.0f);
    EXPECT_GE(shrunk.size, 20.0f * TextLayout::smallestShare);
    EXPECT_LE(static_cast<float>(shrunk.lines.size()) * shrunk.size, 45.0f);
    EXPECT_EQ(shrunk.lines.size(), 2u);
    // A box far too small takes the smallest share and lets the text overflow rather than vanish.
    const TextLayout::Result tiny = TextLayout::Lay("Press the button", {0.0f, 0.0f}, {10.0f, 5.0f}, 20.0f,
                                                    TextAlignment::Left, Monospaced);
    EXPECT_GE(tiny.size, 20.0f * TextLayout::smallestShare);
    EXPECT_LT(tiny.size, 20.0f * TextLayout::smallestShare / 0.92f);
    EXPECT_FALSE(tiny.lines.empty());
}

}  // namespace
