// The sprite table: every sprite the content names has a painting, the paintings show, and other names get
// the plain rounded rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/ui/SpriteNames.h"
#include "frontend/SpriteBook.h"

namespace {

using Frontend::SpriteBook;

// The values of the keys that name sprites, anywhere in a content file.
void CollectSpriteNames(const nlohmann::json& node, std::set<std::string>& out) {
    static const std::set<std::string> keys = {"sprite",      "Sprite",    "markSprite", "litSprite",
                                               "defaultIcon", "laserIcon", "cursorIcon"};
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            if (keys.contains(key) && value.is_string()) {
                out.insert(value.get<std::string>());
            } else {
                CollectSpriteNames(value, out);
            }
        }
    } else if (node.is_array()) {
        for (const nlohmann::json& item : node) {
            CollectSpriteNames(item, out);
        }
    }
}

class SpriteBookTest : public ::testing::Test {
protected:
    SpriteBook book;
};

TEST_F(SpriteBookTest, PaintsEverySpriteTheContentNames) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(IRONWORKS_CONTENT_DIR)) {
        if (entry.path().extension() == ".json") {
            std::ifstream file(entry.path());
            CollectSpriteNames(nlohmann::json::parse(file), names);
        }
    }
    // The layouts, the icon table and the level name well over twenty; a failed scan would pass emptily.
    ASSERT_GT(names.size(), 20u);
    EXPECT_TRUE(names.contains("crosshair"));
    for (const std::string& name : names) {
        EXPECT_TRUE(book.Has(name)) << name << " has no painting and would show as a plain rectangle";
    }
}

TEST_F(SpriteBookTest, PaintsExactlyTheSpritesContentIsCheckedAgainst) {
    std::set<std::string> painted;
    for (const SpriteBook::Sprite& sprite : book.All()) {
        if (!sprite.name.empty()) {
            painted.insert(sprite.name);
        }
    }
    const std::set<std::string> listed(Engine::UI::spriteNames.begin(), Engine::UI::spriteNames.end());
    EXPECT_EQ(painted, listed);
}

TEST_F(SpriteBookTest, UnknownAndEmptyNamesGetThePlainRoundedRectangle) {
    const std::size_t plain = book.IndexOf("");
    EXPECT_EQ(book.IndexOf("no_such_sprite"), plain);
    EXPECT_FALSE(book.Has("no_such_sprite"));
    EXPECT_FALSE(book.Has(""));
    EXPECT_NE(book.IndexOf("panel"), plain);
    EXPECT_EQ(book.All()[book.IndexOf("panel")].name, "panel");
    // Its corners keep their size, so a long bar stays a rounded bar and not a stretched oval.
    const SpriteBook::Sprite& fallback = book.All()[book.IndexOf("anything")];
    EXPECT_GT(fallback.border, 0.0f);
    EXPECT_FALSE(fallback.paint().overlay.has_value());
}

TEST_F(SpriteBookTest, EveryPaintingShowsAndLeavesRoomForItsCorners) {
    for (const SpriteBook::Sprite& sprite : book.All()) {
        const SpriteBook::Pictures pictures = sprite.paint();
        const Frontend::Bitmap& base = pictures.base;
        int shown = 0;
        for (int y = 0; y < base.Height(); ++y) {
            for (int x = 0; x < base.Width(); ++x) {
                shown += base.At(x, y).a > 0.5f ? 1 : 0;
            }
        }
        EXPECT_GT(shown, base.Width() * base.Height() / 50) << sprite.name;
        // The nine pieces need two corners' worth of picture across each way.
        EXPECT_LE(sprite.border * 2.0f, static_cast<float>(std::min(base.Width(), base.Height())))
            << sprite.name;
        if (pictures.overlay) {
            EXPECT_EQ(pictures.overlay->Width(), base.Width()) << sprite.name;
            EXPECT_EQ(pictures.overlay->Height(), base.Height()) << sprite.name;
        }
    }
}

}  // namespace
