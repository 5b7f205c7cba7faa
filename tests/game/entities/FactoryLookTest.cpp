// A factory's looks: the whole building is the preview's see-through colour, a placed factory faces its
// deposit with its beam ending on it, and its gauge shows the stock, with a full badge at capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/entities/FactoryLook.h"
#include "tests/support/EconomyScene.h"
#include "tests/support/NearVec.h"

namespace {

using Entities::Building::Factory;
using Entities::Building::FactoryLook;

// EconomyScene supplies the deposits, the settings and the stepping; this fixture adds a walk over
// an object's tree, so that a colour check covers the parts in sight and not just the main model.
class FactoryLookTest : public Testing::EconomyScene {
protected:
    // The renderers that are drawn now, in the object's tree.
    static void Shown(const Engine::GameObject& object, std::vector<const Engine::MeshRenderer*>& found) {
        // An inactive object ends the walk for its whole branch, because nothing under it is drawn
        // either; a hidden part therefore cannot fail a colour check.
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

    // The list is a snapshot of borrowed pointers: it has to be gathered again once parts may have
    // been shown or hidden, and it must not outlive the factory.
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
    // The green is asked for opaque, with alpha 1, while the check below expects 0.3: the
    // preview's transparency is set by the game and not by the caller.
    factory->ChangeColorMaterial({0.0f, 1.0f, 0.0f, 1.0f});
    Step();
    EXPECT_FALSE(factory->GetComponent<FactoryLook>()->GetGauge()->ActiveSelf()) << "a preview has no stock";
    const auto preview = Shown(*factory);
    // Without this floor an empty list would let the colour loop pass with nothing compared.
    ASSERT_GT(preview.size(), 3u) << "the building has its parts";
    for (const Engine::MeshRenderer* mesh : preview) {
        EXPECT_EQ(mesh->GetMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.3f))
            << mesh->GetGameObject().GetName() << " is not see-through with the rest";
    }

    // The spot lies 2.6 before the deposit, at x 10 - 2.6 = 7.4, so the way from factory to
    // deposit is +X. The factory is moved there before mining starts, so that its facing and its
    // beam are worked out from the final place.
    factory->GetTransform().SetPosition(iron.GetPositionForFactoty()->GetTransform().GetPosition());
    factory->StartMine(iron, 0);
    Step();
    for (const Engine::MeshRenderer* mesh : Shown(*factory)) {
        EXPECT_NE(mesh->GetMaterial()->color, glm::vec4(0.0f, 1.0f, 0.0f, 0.3f))
            << mesh->GetGameObject().GetName() << " kept the preview's colour";
    }
    const auto* look = factory->GetComponent<Entities::Building::FactoryLook>();
    ASSERT_NE(look, nullptr);
    // Facing is read from the building part, not from the factory's root, so a turn of that part
    // alone is enough.
    Testing::ExpectNear(look->building->GetTransform().Forward(), {1.0f, 0.0f, 0.0f});

    const Engine::Transform& beam = factory->laserView->GetTransform();
    const glm::vec3 deposit = iron.GetTransform().GetPosition();
    // The dot product of two unit vectors is the cosine of the angle between them; 0.999 allows
    // the beam about 2.5 degrees off the line to the deposit's centre.
    EXPECT_GT(glm::dot(beam.Forward(), glm::normalize(deposit - beam.GetPosition())), 0.999f);
    // The beam's local z scale is taken as its length, which holds while its mesh is one unit long
    // from its origin and no parent scales it.
    const glm::vec3 end = beam.GetPosition() + beam.Forward() * beam.GetLocalScale().z;
    const glm::vec3 half = iron.GetComponent<Engine::BoxCollider>()->size * 0.5f;
    // This is the distance from the end to the box, zero inside it: each axis takes the offset
    // from the centre less the half size, cut off at zero. With a half size of 1, an offset of 0.9
    // gives 0 and one of 1.2 gives 0.2, which fails.
    EXPECT_LT(glm::length(glm::max(glm::abs(end - deposit) - half, glm::vec3(0.0f))), 1e-3f)
        << "the beam ends inside the deposit's box";
    Testing::ExpectNear(factory->lasserEffect->GetTransform().GetPosition(), end);
}

TEST_F(FactoryLookTest, GaugeLightsTheStocksShareOfItsRingAndTurnsIntoTheFullBadgeOnlyAtCapacity) {
    // The icon table is filled before the scene starts, so the sprite name is already there when
    // the gauges look it up.
    icons.resourceIcons = {{TypeResource::Iron, "icon_iron"}};
    struct Case {
        int stock;
        int lit;
        bool full;
    };
    const int capacity = values.maxResourceCount;
    // One item short of capacity must still leave a segment dark, so a share is not rounded up to
    // a full ring: with, say, 100 items and 10 segments, 99 is 9.9 segments and lights 9.
    const Case cases[] = {{0, 0, false},
                          {capacity / 2, FactoryLook::gaugeSegments / 2, false},
                          {capacity - 1, FactoryLook::gaugeSegments - 1, false},
                          {capacity, FactoryLook::gaugeSegments, true}};
    // One deposit for each case, 10 apart so that the factories stand clear of each other; the
    // count has to keep up with the table, since deposits are picked by the case's index.
    for (int i = 0; i < 4; ++i) {
        AddDeposit(i + 1, TypeResource::Iron, 100, {10.0f * static_cast<float>(i), 0.0f, 0.0f});
    }
    StartScene();
    std::vector<Factory*> placed;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        placed.push_back(&Place(*deposits[i], cases[i].stock));
    }
    Step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const auto& look = *placed[i]->GetComponent<FactoryLook>();
        const std::string what = "a stock of " + std::to_string(c.stock);
        ASSERT_TRUE(look.GetGauge()->ActiveInHierarchy()) << what;
        int lit = 0;
        for (const auto& segment : look.GetSegments()) {
            // The colour must equal the lit one exactly, so a segment in some blend between dim
            // and lit counts as dark.
            lit += segment->color == FactoryLook::litColor ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit) << what;
        EXPECT_EQ(look.GetRing()->ActiveSelf(), !c.full) << what;
        EXPECT_EQ(look.GetFullMark()->ActiveSelf(), c.full) << what;
        EXPECT_EQ(look.GetResourceIcon()->sprite, "icon_iron") << what;
    }
}

TEST_F(FactoryLookTest, GaugeFollowsTheStockAsItFillsAndEmpties) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    // The stock starts one short of capacity, so the badge is checked hidden first and a single
    // mined item then brings it up.
    Factory& factory = Place(iron, values.maxResourceCount - 1);
    const auto& look = *factory.GetComponent<FactoryLook>();
    Step();
    EXPECT_FALSE(look.GetFullMark()->ActiveSelf());
    while (!factory.IsFull()) {
        Step();
    }
    // One more step after the factory reports full gives the gauge a frame to show it, whichever
    // of the two is updated first.
    Step();
    EXPECT_TRUE(look.GetFullMark()->ActiveSelf());
    EXPECT_FALSE(look.GetRing()->ActiveSelf());

    factory.Interact();
    Step();
    EXPECT_FALSE(look.GetFullMark()->ActiveSelf());
    EXPECT_TRUE(look.GetRing()->ActiveSelf());
    for (const auto& segment : look.GetSegments()) {
        EXPECT_EQ(segment->color, FactoryLook::dimColor) << "an emptied factory's ring is dark again";
    }
}

TEST_F(FactoryLookTest, AFarGaugeGrowsSoItReadsFromAcrossTheFieldAndANearOneShrinks) {
    auto& iron = AddDeposit(1, TypeResource::Iron, 100);
    StartScene();
    const auto& look = *Place(iron).GetComponent<FactoryLook>();
    Step();
    Engine::GameObject& eye = runtime.CreateObject("Eye");
    eye.AddComponent<Engine::Camera>();
    const glm::vec3 gauge = look.GetGauge()->GetTransform().GetPosition();
    // Moves the camera to a distance from the gauge's first position and steps once, since the
    // scale is renewed in a frame and would otherwise still be that of the previous distance.
    const auto sizeFrom = [&](float distance) {
        eye.GetTransform().SetPosition(gauge + glm::vec3(0.0f, 0.0f, distance));
        Step();
        return look.GetGauge()->GetTransform().GetLocalScale().x;
    };
    const float middle = sizeFrom(12.0f);
    // Sizes are compared with the one at 12 instead of with fixed numbers, so the scaling may be
    // tuned as long as it grows with distance on both sides of it.
    EXPECT_GT(sizeFrom(30.0f), middle);
    EXPECT_LT(sizeFrom(7.0f), middle);
}

}  // namespace
