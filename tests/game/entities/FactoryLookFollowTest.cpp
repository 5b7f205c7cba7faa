// A factory's building follows its model's material through every change, frame after frame: the preview's
// see-through colours as the player's aim changes them, the factory's own once placed, and a colour given to
// a placed factory.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/entities/FactoryLook.h"
#include "tests/support/EconomyScene.h"

namespace {

using Entities::Building::Factory;
using Entities::Building::FactoryLook;

// The changes below pass these hues with an alpha of 1, yet the parts must wear them at 0.3: a
// colour given to the factory stays see-through whatever alpha comes with it.
const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.3f};
const glm::vec4 red{1.0f, 0.0f, 0.0f, 0.3f};

class FactoryLookFollowTest : public Testing::EconomyScene {};

// One step in the life of the factory. The expected colour is a pointer so that null can stand for
// "each part its own", which no single colour could express.
struct FollowCase {
    const char* name;
    std::function<void(Factory&)> change;
    // The colour every part wears after the next frame; none: each wears its own.
    const glm::vec4* worn;
};

TEST_F(FactoryLookFollowTest, TheBuildingsPartsFollowTheModelThroughEveryChange) {
    // Added before the scene starts; the factory is placed on it further down.
    auto& iron = AddDeposit(1, TypeResource::Iron, 100, {10.0f, 0.6f, 0.0f});
    StartScene();
    Factory* factory = Get<Gameplay::CreatorController>().CreateBuilding(TypeBuilding::FactoryIron);
    ASSERT_NE(factory, nullptr);
    const auto& look = *factory->GetComponent<FactoryLook>();
    Step();
    // The parts' own colours are taken before the first change and kept in the order of `parts`,
    // so the same index finds them again later.
    std::vector<glm::vec4> own;
    for (const auto& part : look.parts) {
        own.push_back(part->GetMaterial()->color);
    }
    // Changes the alpha inside the material the model already has. The material object stays the
    // same, so a look that noticed only a new material would miss it.
    const auto opacity = [](Factory& f, float alpha) { f.model->GetMaterial()->color.a = alpha; };
    // The order matters, as each change starts from what the one before left. Making the green
    // material opaque and see-through again must bring green back, since only its alpha was
    // touched, and the colour given after placing lands on a factory that wears its own.
    const FollowCase cases[] = {
        {"aimed at a free deposit",
         [](Factory& f) {
             f.SetMaterial(Engine::MakeMaterial("build", glm::vec4(1.0f)));
             f.ChangeColorMaterial({0.0f, 1.0f, 0.0f, 1.0f});
         },
         &green},
        {"aimed away",
         [](Factory& f) {
             f.ChangeColorMaterial({1.0f, 0.0f, 0.0f, 1.0f});
         },
         &red},
        {"the same colour again",
         [](Factory& f) {
             f.ChangeColorMaterial({1.0f, 0.0f, 0.0f, 1.0f});
         },
         &red},
        {"given an opaque material",
         [](Factory& f) { f.SetMaterial(Engine::MakeMaterial("solid", glm::vec4(1.0f))); }, nullptr},
        {"aimed at a free deposit again",
         [](Factory& f) {
             f.ChangeColorMaterial({0.0f, 1.0f, 0.0f, 1.0f});
         },
         &green},
        {"its material made opaque where it is", [&](Factory& f) { opacity(f, 1.0f); }, nullptr},
        {"and see-through again", [&](Factory& f) { opacity(f, 0.3f); }, &green},
        {"placed on its deposit", [&](Factory& f) { f.StartMine(iron, 0); }, nullptr},
        {"coloured once placed",
         [](Factory& f) {
             f.ChangeColorMaterial({1.0f, 0.0f, 0.0f, 1.0f});
         },
         &red},
        {"its own material back",
         [](Factory& f) { f.SetMaterial(Engine::MakeMaterial("solid", glm::vec4(1.0f))); }, nullptr},
    };
    for (const FollowCase& test : cases) {
        SCOPED_TRACE(test.name);
        test.change(*factory);
        Step(2);
        // Every part is compared, so one that kept the colour of an earlier case fails under its
        // own name.
        for (std::size_t i = 0; i < look.parts.size(); ++i) {
            const Engine::MeshRenderer& part = *look.parts[i];
            EXPECT_EQ(part.GetMaterial()->color, test.worn != nullptr ? *test.worn : own[i])
                << part.GetGameObject().GetName();
        }
    }
}

}  // namespace
