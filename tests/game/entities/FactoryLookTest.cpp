// A factory's looks: the whole building is the preview's see-through colour, and a placed factory faces its
// deposit with its beam ending on it.
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "game/entities/FactoryLook.h"
#include "tests/support/EconomyScene.h"
#include "tests/support/NearVec.h"

namespace {

using Entities::Building::Factory;

class FactoryLookTest : public Testing::EconomyScene {
protected:
    // The renderers that are drawn now, in the object's tree.
    static void Shown(const Engine::GameObject& object, std::vector<const Engine::MeshRenderer*>& found) {
        if (!object.ActiveInHierarchy()) {
            return;
        }
        if (const auto* mesh = object.GetComponent<Engine::MeshRenderer>()) {
            found.push_back(mesh);
        }
        for (const Engine::GameObject* child : object.GetChildren()) {
            Shown(*child, found);
        }
    }

    static std::vector<const Engine::MeshRenderer*> Shown(const Factory& factory) {
        std::vector<const Engine::MeshRenderer*> found;
        Shown(factory.GetGameObject(), found);
        return found;
    }
};

TEST_F(FactoryLookTest, PreviewIsSeeThroughWholeAndThePlacedFactoryBeamsOntoItsDeposit) {
    // The deposit lies east of its factory spot.
    auto& iron = AddDeposit(1, TypeResource::Iron, 100, {10.0f, 0.6f, 0.0f}, {-2.6f, -0.6f, 0.0f});
    StartScene();
    Factory* factory = Get<Gameplay::CreatorController>().CreateBuilding(TypeBuilding::FactoryIron);
    ASSERT_NE(factory, nullptr);
    factory->SetMaterial(Engine::MakeMaterial("build", {1.0f, 1.0f, 1.0f, 1.0f}));
    factory->ChangeColorMaterial({0.0f, 1.0f, 0.0f, 1.0f});
    Step();
    const auto preview = Shown(*factory);
    ASSERT_GT(preview.size(), 3u) << "the building has its parts";
    for (const Engine::MeshRenderer* mesh : preview) {
        EXPECT_EQ(mesh->GetMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.3f))
            << mesh->GetGameObject().GetName() << " is not see-through with the rest";
    }

    factory->GetTransform().SetPosition(iron.GetPositionForFactoty()->GetTransform().GetPosition());
    factory->StartMine(iron, 0);
    Step();
    for (const Engine::MeshRenderer* mesh : Shown(*factory)) {
        EXPECT_NE(mesh->GetMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.3f))
            << mesh->GetGameObject().GetName() << " kept the preview's colour";
    }
    const auto* look = factory->GetComponent<Entities::Building::FactoryLook>();
    ASSERT_NE(look, nullptr);
    Testing::ExpectNear(look->building->GetTransform().Forward(), {1.0f, 0.0f, 0.0f});

    const Engine::Transform& beam = factory->laserView->GetTransform();
    const glm::vec3 deposit = iron.GetTransform().GetPosition();
    EXPECT_GT(glm::dot(beam.Forward(), glm::normalize(deposit - beam.GetPosition())), 0.999f);
    const glm::vec3 end = beam.GetPosition() + beam.Forward() * beam.GetLocalScale().z;
    const glm::vec3 half = iron.GetComponent<Engine::BoxCollider>()->size * 0.5f;
    EXPECT_LT(glm::length(glm::max(glm::abs(end - deposit) - half, glm::vec3(0.0f))), 1e-3f)
        << "the beam ends inside the deposit's box";
    Testing::ExpectNear(factory->lasserEffect->GetTransform().GetPosition(), end);
}

}  // namespace
