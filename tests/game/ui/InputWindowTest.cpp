// The on-screen control panel in the shipped scene: its controls shown on both layouts (touch controls on a
// phone, key prompts on a desktop, naming the gamepad's buttons while it was used last), each click turned
// into its own list, and the interact button's pulse and caption.
#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "tests/game/ui/GameUiScene.h"

namespace {

using testing::ElementsAre;
using UI::HighlightComponent;
using UI::InputWindow;

// The tests read the panel's widgets in the booted scene and drive it by direct calls, raw input
// events or pointer clicks. The base fixture boots the scene in its constructor, so PanelScene
// must be given the layout at construction, before a test body runs. One derived fixture takes the
// layout from a test parameter, the other two fix it to desktop for the prompts and to phone for
// the clicks. The shared helpers look the panel up on every call and read its current state.
class PanelScene : public Testing::GameUiScene {
protected:
    explicit PanelScene(bool isMobile) : GameUiScene(isMobile) {}

    // A missing highlight throws, which Google Test reports as a failure of the test, so callers
    // can use the reference without a null check.
    HighlightComponent& Pulse() {
        HighlightComponent* found =
            HighlightComponent::Find(Window<InputWindow>().interactButton->GetGameObject());
        if (found == nullptr) {
            throw std::runtime_error("no pulse on the interact button");
        }
        return *found;
    }
    bool CaptionShown() { return Window<InputWindow>().substrateInteractText->ActiveSelf(); }
    std::string Caption() { return Window<InputWindow>().interactText->GetText(); }
};

// The bool parameter is isMobile, so each TEST_P on this fixture runs once for each layout.
class InputWindowTest : public PanelScene, public testing::WithParamInterface<bool> {
protected:
    // Google Test sets the parameter before it constructs the fixture, so GetParam can already be
    // passed to the base here.
    InputWindowTest() : PanelScene(GetParam()) {}
};

TEST_P(InputWindowTest, EveryControlIsShownAsATouchControlOnAPhoneAndAsAKeyPromptOnADesktop) {
    ASSERT_TRUE(Started());
    const bool isMobile = GetParam();
    auto& input = Window<InputWindow>();
    struct Control {
        // The common base type lets sticks and buttons share one table; only the object behind the
        // widget is needed from it.
        const Engine::Component* widget;
        const char* touch;  // the part a phone draws
        const char* key;
        const char* action;
    };
    for (const Control& c : {Control{input.moveJoystick.Get(), "Ring", "WASD", "Walk"},
                             Control{input.rotateJoystick.Get(), "Ring", "Mouse", "Look"},
                             Control{input.laserButton.Get(), "Icon", "LMB", "Laser"},
                             Control{input.interactButton.Get(), "Icon", "E", "Use"},
                             Control{input.jumpButton.Get(), "Icon", "Space", "Jump"},
                             Control{input.openInventoryButton.Get(), "Icon", "R", "Inventory"}}) {
        // Ends the test before a missing widget is dereferenced on the next line.
        ASSERT_NE(c.widget, nullptr);
        const Engine::GameObject& control = c.widget->GetGameObject();
        EXPECT_TRUE(Shown(control)) << control.GetName();
        // Comparing with isMobile checks both directions: the touch part must show on a phone and
        // be hidden on a desktop, and the key and label below must do the reverse.
        EXPECT_EQ(Shown(*control.FindChild(c.touch)), isMobile) << control.GetName();
        const Engine::GameObject& key = *control.FindChild("Key");
        const Engine::GameObject& label = *control.FindChild("Label");
        EXPECT_EQ(Shown(key), !isMobile) << control.GetName();
        EXPECT_EQ(Shown(label), !isMobile) << control.GetName();
        // The two texts are read on a phone as well, where they are hidden, so both layouts have
        // to carry the same words.
        EXPECT_EQ(key.FindChild("Text")->GetComponent<Engine::UI::Text>()->GetText(), c.key);
        EXPECT_EQ(label.GetComponent<Engine::UI::Text>()->GetText(), c.action);
    }
    // A desktop's sticks are the keys and the mouse: no touch stick is there at all.
    EXPECT_EQ(dynamic_cast<const Engine::UI::Joystick*>(input.moveJoystick.Get()) != nullptr, isMobile);
    EXPECT_EQ(dynamic_cast<const Engine::UI::Joystick*>(input.rotateJoystick.Get()) != nullptr, isMobile);
}

TEST_P(InputWindowTest, AnEmptyMessageKeepsTheCaptionAsItWasAndHidingThePanelHidesIt) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();

    // An empty message starts the pulse but does not touch the caption. So the caption stays
    // hidden here, and the same call further down leaves "Iron Factory" standing.
    input.HighlightInteractButton("");
    EXPECT_TRUE(Pulse().IsHighlighted());
    EXPECT_FALSE(CaptionShown()) << "no caption without a message";

    input.HighlightInteractButton("Iron Factory");
    EXPECT_TRUE(CaptionShown());
    EXPECT_EQ(Caption(), "Iron Factory");

    input.HighlightInteractButton("");
    EXPECT_TRUE(CaptionShown()) << "an empty message leaves the caption";
    EXPECT_EQ(Caption(), "Iron Factory");

    input.UnhighlightInteractButton();
    EXPECT_FALSE(CaptionShown());
    EXPECT_FALSE(Pulse().IsHighlighted());

    // Turns the caption on again, so that HideUi has something to hide.
    input.HighlightInteractButton("Iron Factory");
    input.HideUi();
    EXPECT_FALSE(Shown(Part(input, "Background/Substrate")));
    // CaptionShown reads the caption object's own switch, so this proves that HideUi switched off
    // the caption itself and not just the panel around it. That is why it is still off after
    // ShowUi.
    EXPECT_FALSE(CaptionShown());
    input.ShowUi();
    EXPECT_TRUE(Shown(Part(input, "Background/Substrate")));
    EXPECT_FALSE(CaptionShown()) << "showing the panel leaves the caption off";
}

// The lambda names the two runs, Desktop for false and Mobile for true, in place of the plain
// indices 0 and 1.
INSTANTIATE_TEST_SUITE_P(Layouts, InputWindowTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Mobile" : "Desktop";
                         });

class DesktopInputWindowTest : public PanelScene {
protected:
    DesktopInputWindowTest() : PanelScene(false) {}
};

TEST_F(DesktopInputWindowTest, ThePromptsNameTheGamepadsButtonsWhileItWasUsedLastAndTheKeysOtherwise) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();
    // Every control handed to this lambda needs a "Key" child with a "Text" child below it, since
    // the chain goes through both without a check.
    const auto cap = [](const Engine::GameObject* control) {
        return control->FindChild("Key")->FindChild("Text")->GetComponent<Engine::UI::Text>()->GetText();
    };
    // The seventh entry is the caption's object, whose cap names the interact button too; hence E
    // stands both fourth and last in the keys, and X in the pad's list. The order here must match
    // those two lists.
    const std::vector<const Engine::GameObject*> controls = {
        &input.moveJoystick->GetGameObject(), &input.rotateJoystick->GetGameObject(),
        &input.laserButton->GetGameObject(),  &input.interactButton->GetGameObject(),
        &input.jumpButton->GetGameObject(),   &input.openInventoryButton->GetGameObject(),
        input.substrateInteractText.Get()};
    const auto caps = [&] {
        std::vector<std::string> shown;
        for (const Engine::GameObject* control : controls) {
            shown.push_back(cap(control));
        }
        return shown;
    };
    const std::vector<std::string> keys = {"WASD", "Mouse", "LMB", "E", "Space", "R", "E"};
    const std::vector<std::string> pad = {"LS", "RS", "RT", "X", "A", "Y", "X"};
    struct Case {
        const char* what;
        Engine::InputEvent event;
        // A reference is enough, as both lists outlive the table.
        const std::vector<std::string>& shown;
    };
    // The order matters, because each case starts from the device the one before it left in use. A
    // deflection of 0.05 counts as rest and keeps the keys, while 0.8 switches to the pad. From
    // the second case on, every event has to change the prompts, so one that was ignored would
    // fail.
    const Case cases[] = {
        {"a stick at rest", Engine::InputEvent::GamepadAxisMotion(Engine::GamepadAxis::LeftX, 0.05f), keys},
        {"a pad's button", Engine::InputEvent::GamepadDown(Engine::GamepadButton::B), pad},
        {"a key", Engine::InputEvent::KeyDown('w'), keys},
        {"a stick", Engine::InputEvent::GamepadAxisMotion(Engine::GamepadAxis::RightY, 0.8f), pad},
        {"the mouse", Engine::InputEvent::MouseMotion({100.0f, 100.0f}, {4.0f, 0.0f}), keys},
    };
    // Before any event is pushed, the prompts must already name the keys.
    EXPECT_EQ(caps(), keys);
    for (const Case& c : cases) {
        Engine::Input::Of(runtime).Push(c.event);
        Step();
        EXPECT_EQ(caps(), c.shown) << c.what;
    }
}

class MobileInputWindowTest : public PanelScene {
protected:
    MobileInputWindowTest() : PanelScene(true) {}
};

TEST_F(MobileInputWindowTest, EachButtonRaisesItsOwnListAfterItsClickSounds) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();
    struct Case {
        std::string name;
        Engine::Ref<Engine::UI::Button> button;
        Engine::Callbacks<>* list;
    };
    const Case cases[] = {
        {"interact", input.interactButton, &input.InteractClickEvent},
        {"jump", input.jumpButton, &input.JumpClickEvent},
        {"open inventory", input.openInventoryButton, &input.BuildClickEvent},
        {"confirm", input.confirmButton, &input.ConfirmBuildClickEvent},
        {"rotate", input.rotateButton, &input.RotateBuildClickEvent},
        {"cancel build", input.cancelBuildButton, &input.CancelBuildClickEvent},
    };
    std::vector<std::string> heard;
    int soundsBefore = 0;
    // All six listeners are joined before the first click, so a button that raised another one's
    // list as well would add a second entry to heard and fail the match.
    for (const Case& c : cases) {
        // heard and soundsBefore are captured by reference because the loop below resets them
        // before each click; the name is copied, so each listener keeps its own.
        c.list->Join([&heard, &soundsBefore, this, name = c.name] {
            // ClickSounds counts from the start of the test, so a count above soundsBefore means
            // this click had already sounded when the list ran.
            heard.push_back(name + (ClickSounds() > soundsBefore ? " after the sound" : " before the sound"));
        });
    }
    for (const Case& c : cases) {
        // The building buttons start hidden; the tutorial's guide shows them.
        c.button->GetGameObject().SetActive(true);
        heard.clear();
        soundsBefore = ClickSounds();
        Click(*c.button);
        EXPECT_THAT(heard, ElementsAre(c.name + " after the sound"));
        // The open-inventory click opens the inventory through the input mapping, which hides the panel.
        UI::UIManager::HideWindow<UI::Windows::InventoryWindow>();
    }
}

TEST_F(MobileInputWindowTest, ClickingInteractStopsThePulseAndHidesTheCaptionBeforeTheInteraction) {
    ASSERT_TRUE(Started());
    auto& input = Window<InputWindow>();
    input.HighlightInteractButton("Iron Factory");
    std::vector<std::string> seen;
    // The listener records the state at the moment the list runs. A check after the click could
    // not tell whether the pulse and caption went off before the interaction or only after it.
    input.InteractClickEvent.Join([&] {
        seen.push_back(std::string(Pulse().IsHighlighted() ? "pulsing" : "still") + ", caption " +
                       (input.substrateInteractText->ActiveSelf() ? "shown" : "hidden"));
    });

    Click(*input.interactButton);
    EXPECT_THAT(seen, ElementsAre("still, caption hidden"));
}

}  // namespace
