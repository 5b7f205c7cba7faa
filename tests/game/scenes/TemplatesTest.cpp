// The templates' looks from the shipped content: what glows, a deposit's cluster under one outline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/scene/RenderWorld.h"
#include "game/scenes/Templates.h"
#include "tests/support/RuntimeTest.h"

namespace {

// Each test builds objects from the shipped content in the inherited runtime, then inspects the
// resulting tree with the two static helpers, which look at the given object as well as below it.
class TemplatesTest : public Testing::RuntimeTest {
protected:
    // Depth first: an object's own renderer goes in before those of its children, and an object
    // without one is passed over but still descended into. The recursion shares `found` and only
    // appends to it.
    static void Meshes(const Engine::GameObject& object, std::vector<const Engine::MeshRenderer*>& found) {
        if (const auto* mesh = object.GetComponent<Engine::MeshRenderer>()) {
            found.push_back(mesh);
        }
        for (const Engine::GameObject* child : object.GetChildren()) {
            Meshes(*child, found);
        }
    }

    static std::vector<const Engine::MeshRenderer*> Meshes(const Engine::GameObject& object) {
        std::vector<const Engine::MeshRenderer*> found;
        Meshes(object, found);
        return found;
    }

    // The object of that name anywhere below `root`.
    static const Engine::GameObject* Find(const Engine::GameObject& root, const std::string& name) {
        // The root counts as a match too. With duplicate names the first in depth-first child
        // order wins.
        if (root.GetName() == name) {
            return &root;
        }
        for (const Engine::GameObject* child : root.GetChildren()) {
            if (const Engine::GameObject* found = Find(*child, name)) {
                return found;
            }
        }
        return nullptr;
    }

    Scenes::TemplateValues values = Scenes::LoadTemplateValues(IRONWORKS_CONTENT_DIR);
};

TEST_F(TemplatesTest, BeamsAndSparksGlowAsContentSaysButTheWallsDoNot) {
    const Engine::GameObject& player =
        Scenes::MakePlayerTemplate(values).Instantiate(runtime, nullptr, glm::vec3(0.0f));
    const Engine::GameObject& factory =
        Scenes::MakeFactoryTemplate(values).Instantiate(runtime, nullptr, glm::vec3(10.0f, 0.0f, 0.0f));
    struct Glowing {
        const Engine::GameObject* root;
        const char* name;
        float glow;
    };
    // Find compares whole names, so the spelling here, the factory's double s included, has to
    // match the template's objects letter for letter.
    const Glowing cases[] = {{&player, "LaserView", values.player.beamGlow},
                             {&player, "LaserEffect", values.player.beamGlow},
                             {&factory, "LaserView", values.beamGlow},
                             {&factory, "LasserEffect", values.beamGlow}};
    for (const Glowing& c : cases) {
        const Engine::GameObject* object = Find(*c.root, c.name);
        ASSERT_NE(object, nullptr) << c.name;
        const auto meshes = Meshes(*object);
        // With no meshes the loop below would run zero times and the case would pass without
        // checking a thing.
        ASSERT_FALSE(meshes.empty()) << c.name << " has nothing to draw";
        for (const Engine::MeshRenderer* mesh : meshes) {
            EXPECT_EQ(mesh->GetMaterial()->emissive, c.glow) << c.root->GetName() << "/" << c.name;
            EXPECT_FALSE(mesh->castShadows) << "light casts no shadow: " << c.name;
        }
    }
    // With a glow of 0 in the content the equalities above would hold for unlit beams as well.
    ASSERT_GT(values.beamGlow, 0.5f) << "the shipped beams glow";
    const auto* model = Find(factory, "Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetComponent<Engine::MeshRenderer>()->GetMaterial()->emissive, 0.0f);
}

TEST_F(TemplatesTest, DepositIsAClusterOfRockAndOreCrystalsUnderItsOneOutline) {
    // Earlier deposits stay in the runtime while the next is dressed, so each mesh has to be
    // matched to its own root's outline.
    for (const TypeResource kind : {TypeResource::Stone, TypeResource::Iron, TypeResource::Gears}) {
        Engine::GameObject& root = runtime.CreateObject("Deposit");
        Scenes::DepositData deposit;
        deposit.id = 3;
        deposit.kind = kind;
        deposit.size = {1.8f, 1.2f, 1.8f};
        Scenes::DressDeposit(root, deposit, values);
        // at() throws for a kind without a look, which fails the test instead of comparing with
        // default colours.
        const Scenes::DepositLook& look = values.depositLooks.at(kind);
        const auto meshes = Meshes(root);
        int rocks = 0;
        int crystals = 0;
        root.GetComponent<Engine::Outline>()->SetOn(true);
        for (const Engine::MeshRenderer* mesh : meshes) {
            // Colour is what tells the parts apart: a mesh in neither colour adds to neither sum,
            // yet must still lie under the outline.
            rocks += mesh->GetMaterial()->color == look.rock ? 1 : 0;
            crystals += mesh->GetMaterial()->color == look.crystal ? 1 : 0;
            EXPECT_EQ(Engine::RenderWorld::Of(runtime).OutlineOf(*mesh),
                      root.GetComponent<Engine::Outline>());
        }
        EXPECT_GE(rocks, 2) << NameOf(kind);
        EXPECT_GE(crystals, 2) << NameOf(kind) << ": crystals in the ore's colour";
        // Meshes(root) includes the root, so this also shows that the rocks and crystals counted
        // above are child objects.
        EXPECT_EQ(root.GetComponent<Engine::MeshRenderer>(), nullptr)
            << "the collider's object draws nothing itself";
    }
}

}  // namespace
