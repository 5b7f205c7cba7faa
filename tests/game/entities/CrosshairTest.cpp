// The crosshair in the game scene says when the laser is on and its beam touches nothing within reach, and
// only then.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/ui/InputWindow.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

class CrosshairTest : public Testing::PlayerScene {
protected:
    static Engine::GameObject& Crosshair() {
        return *UI::UIManager::GetWindow<UI::InputWindow>()
                    ->GetGameObject()
                    .GetChild(0)
                    ->GetChild(0)
                    ->FindChild("Crosshair");
    }
    static bool SaysOutOfReach() { return Crosshair().FindChild("OutOfReach")->ActiveInHierarchy(); }
    static glm::vec4 Colour() { return Crosshair().GetComponent<Engine::UI::Image>()->color; }
};

TEST_F(CrosshairTest, SaysSoWhileTheBeamTouchesNothingWithinReach) {
    BootStanding(false);
    const glm::vec4 normal = Colour();
    Entities::ResourceSystem::ResourceMine& deposit = Deposit(2);
    ASSERT_TRUE(LookAt(Feet() + glm::vec3(10.0f, 8.0f, 0.0f)));
    Step();
    EXPECT_FALSE(SaysOutOfReach()) << "the laser is off";

    pilot->PressMouse();
    Step(2);
    EXPECT_TRUE(SaysOutOfReach()) << "aimed at the sky";
    EXPECT_NE(Colour(), normal);

    ASSERT_TRUE(WalkTo(Centre(deposit), 2.3f));
    ASSERT_TRUE(LookAt(Centre(deposit)));
    Step(2);
    EXPECT_FALSE(SaysOutOfReach()) << "cutting the deposit";
    EXPECT_EQ(Colour(), normal);

    pilot->ReleaseMouse();
    Step(2);
    EXPECT_FALSE(SaysOutOfReach());
}

}  // namespace
