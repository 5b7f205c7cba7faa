// The crosshair in the game scene: the line beside it names what it is on, in the language of the moment;
// the line under it says when the laser is on and its beam touches nothing within reach, and only then.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/entities/Factory.h"
#include "game/player/FactoriesController.h"
#include "game/services/Localizator.h"
#include "game/ui/InputWindow.h"
#include "tests/game/entities/AimLine.h"
#include "tests/game/entities/PlayerScene.h"

namespace {

class CrosshairTest : public Testing::PlayerScene {
protected:
    // Reached by position through the input window's first child and that child's first child, and
    // by name only at the end, so a change in the order of those children breaks it.
    static Engine::GameObject& Crosshair() {
        return *UI::UIManager::GetWindow<UI::InputWindow>()
                    ->GetGameObject()
                    .GetChild(0)
                    ->GetChild(0)
                    ->FindChild("Crosshair");
    }
    // Asks for the whole chain of parents, so a hidden crosshair also counts as saying nothing.
    static bool SaysOutOfReach() { return Crosshair().FindChild("OutOfReach")->ActiveInHierarchy(); }
    static glm::vec4 Colour() { return Crosshair().GetComponent<Engine::UI::Image>()->color; }
};

TEST_F(CrosshairTest, SaysSoWhileTheBeamTouchesNothingWithinReach) {
    BootStanding(false);
    // The colour while the laser is off, which the crosshair must leave and later come back to.
    const glm::vec4 normal = Colour();
    Entities::ResourceSystem::ResourceMine& deposit = Deposit(2);
    // A point 10 units to the side and 8 above the feet, so the view goes upward, clear of the
    // deposits.
    ASSERT_TRUE(LookAt(Feet() + glm::vec3(10.0f, 8.0f, 0.0f)));
    Step();
    EXPECT_FALSE(SaysOutOfReach()) << "the laser is off";

    // The button stays down through the walk below, so the laser remains on and only what the beam
    // touches changes.
    pilot->PressMouse();
    Step(2);
    EXPECT_TRUE(SaysOutOfReach()) << "aimed at the sky";
    EXPECT_NE(Colour(), normal);

    ASSERT_TRUE(WalkTo(Centre(deposit), 2.3f));
    ASSERT_TRUE(LookAt(Centre(deposit)));
    Step(2);
    EXPECT_FALSE(SaysOutOfReach()) << "cutting the deposit";
    EXPECT_EQ(Colour(), normal);

    // The view stays on the deposit, so nothing but the laser going off has changed.
    pilot->ReleaseMouse();
    Step(2);
    EXPECT_FALSE(SaysOutOfReach());
}

TEST_F(CrosshairTest, TheLineBesideItNamesWhatItIsOnInEitherLanguage) {
    // The save gives the player one factory, so that there is one in the scene to aim at.
    StartFrom(R"({"FactoriesData":[{"Id":1,"CountResource":0}]})");
    BootStanding(false, [](Scenes::GameContent& content) { content.language = TypeLanguage::EN; });
    auto& localizator = *Localization::Localizator::Instance();
    struct Case {
        const char* name;
        glm::vec3 target;
        glm::vec3 from;  // where the player stands, from the target
        const char* english;
        const char* russian;
    };
    const glm::vec3 factory = Centre(*Get<Gameplay::FactoriesController>().GetFactories().front());
    const glm::vec3 east{3.0f, 0.0f, 0.0f};
    const glm::vec3 north{0.0f, 0.0f, 3.0f};
    // The sky case has an empty line in both languages: there is nothing to name, so the line is
    // hidden. It comes last, after a case that showed a name, so that name must also go away.
    const Case cases[] = {
        {"an iron deposit", Centre(Deposit(2)), north, "icon_iron Iron deposit", "icon_iron Залежь железа"},
        {"a stone deposit", Centre(Deposit(4)), north, "icon_stone Stone deposit", "icon_stone Залежь камня"},
        {"a gears deposit", Centre(Deposit(6)), -east, "icon_gears Gears deposit",
         "icon_gears Залежь шестерёнок"},
        {"the converter", Centre(*runtime.Find("ConverterBox")), east, "icon_hand Converter",
         "icon_hand Конвертер"},
        {"a factory", factory + glm::vec3(0.0f, 1.2f, 0.0f), north, "icon_factory_iron Iron Factory",
         "icon_factory_iron Железный завод"},
        {"the sky", factory + glm::vec3(0.0f, 12.0f, 0.0f), north, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glm::vec3 stand = c.target + c.from;
        // The offset decides only where the player stands on the ground; the height stays that of
        // the feet, so a target 12 units up is looked at from below.
        stand.y = Feet().y;
        ThePlayer().GetTransform().SetPosition(stand);
        ASSERT_TRUE(LookAt(c.target));
        Step();
        EXPECT_EQ(Testing::AimLineSays(runtime), c.english);
        // The language changes while the aim stays on the same target, so the line must be written
        // again without a new target to prompt it. It is put back to English before the next case.
        localizator.ChangeLanguage(TypeLanguage::RU);
        Step();
        EXPECT_EQ(Testing::AimLineSays(runtime), c.russian) << "said again in the new language";
        localizator.ChangeLanguage(TypeLanguage::EN);
    }
}

}  // namespace
