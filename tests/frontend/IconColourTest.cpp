// The icons agree with the world: each resource's icon is painted in the colour of the crystals its deposits
// grow, and the factory's icon in the colours of the building the level raises.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "frontend/SpriteBook.h"

namespace {

using Frontend::SpriteBook;

// A file that is missing leaves the stream unreadable, and parse then throws, so a wrong content
// directory fails the test with an exception instead of yielding empty data.
nlohmann::json ReadContent(const std::string& file) {
    std::ifstream in(std::string(IRONWORKS_CONTENT_DIR) + "/" + file);
    return nlohmann::json::parse(in);
}

// Reads the first three entries only, so an alpha after them is ignored; at() throws if the array
// is shorter.
glm::vec3 Colour(const nlohmann::json& rgba) {
    return {rgba.at(0).get<float>(), rgba.at(1).get<float>(), rgba.at(2).get<float>()};
}

// A colour's hue and saturation without its brightness: shading and lighting leave it nearly as it is.
glm::vec3 Chroma(glm::vec3 colour) {
    // The floor of 1e-3 keeps black from dividing by zero. Otherwise the parts sum to 1: (0.2,
    // 0.4, 0.2) and (0.4, 0.8, 0.4) both become (0.25, 0.5, 0.25).
    return colour / std::max(colour.r + colour.g + colour.b, 1e-3f);
}

class IconColourTest : public ::testing::Test {
protected:
    // The painted body of an icon: its opaque pixels, without the dark edges and shadows round it.
    std::vector<glm::vec3> Body(const std::string& sprite) const {
        const Frontend::Bitmap picture = book.All()[book.IndexOf(sprite)].paint().base;
        std::vector<glm::vec3> body;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x) {
                const glm::vec4 pixel = picture.At(x, y);
                // The brightest channel is tested, not the sum, so a dark but saturated (0.3, 0,
                // 0) is kept while a grey (0.2, 0.2, 0.2) is dropped as shadow.
                if (pixel.a > 0.9f && std::max({pixel.r, pixel.g, pixel.b}) > 0.25f) {
                    body.emplace_back(pixel);
                }
            }
        }
        return body;
    }

    SpriteBook book;
    nlohmann::json templates = ReadContent("templates.json");
    nlohmann::json icons = ReadContent("tables/icons.json");
};

TEST_F(IconColourTest, EachResourceIconIsNearestInColourToItsOwnDepositsCrystals) {
    std::map<std::string, glm::vec3> crystals;
    for (const auto& [kind, look] : templates.at("deposit").at("looks").items()) {
        crystals[kind] = Chroma(Colour(look.at("crystal")));
    }
    // An icon whose kind has no crystals also fails in the loop, since the nearest kind is always
    // picked from the map's own keys.
    ASSERT_EQ(icons.at("resourceIcons").size(), crystals.size()) << "every resource has an icon";
    for (const nlohmann::json& entry : icons.at("resourceIcons")) {
        const std::string kind = entry.at("TypeResource");
        const std::vector<glm::vec3> body = Body(entry.at("Sprite"));
        // Stops the test before the division by the body's size below can meet a zero.
        ASSERT_GT(body.size(), 1000u) << kind;
        glm::vec3 mean(0.0f);
        for (const glm::vec3& pixel : body) {
            // Chroma is taken pixel by pixel, so that bright pixels weigh no more in the mean than
            // dark ones.
            mean += Chroma(pixel);
        }
        mean /= static_cast<float>(body.size());
        std::string nearest;
        for (const auto& [other, crystal] : crystals) {
            // The first kind is taken unseen, and a tie keeps the earlier one in the map's order.
            if (nearest.empty() || glm::distance(mean, crystal) < glm::distance(mean, crystals[nearest])) {
                nearest = other;
            }
        }
        EXPECT_EQ(nearest, kind) << "the icon of " << kind << " reads as the crystals of " << nearest;
        // Being the nearest is not enough when all the crystals are far off, so the distance
        // itself is bounded too.
        EXPECT_LT(glm::distance(mean, crystals[kind]), 0.05f) << kind;
    }
}

TEST_F(IconColourTest, TheFactoryIconShowsTheWallsRoofAndTrimOfTheFactoryModel) {
    const nlohmann::json& factory = templates.at("factory");
    std::string sprite;
    for (const nlohmann::json& entry : icons.at("buildingIcons")) {
        if (entry.at("TypeBuilding") == "FactoryIron") {
            sprite = entry.at("Sprite");
        }
    }
    const std::vector<glm::vec3> body = Body(sprite);
    ASSERT_GT(body.size(), 1000u);
    for (const char* part : {"color", "roofColor", "trimColor"}) {
        const glm::vec3 wanted = Colour(factory.at(part));
        int close = 0;
        for (const glm::vec3& pixel : body) {
            // Brightness counts here, unlike in the test above: a pixel must match the model's
            // unshaded colour itself. Of 1001 pixels, 51 have to do so for each part.
            close += glm::distance(pixel, wanted) < 0.12f ? 1 : 0;
        }
        EXPECT_GT(static_cast<float>(close) / static_cast<float>(body.size()), 0.05f)
            << "little of the icon is in the model's " << part;
    }
}

}  // namespace
