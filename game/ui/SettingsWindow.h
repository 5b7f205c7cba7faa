// The settings page of the pause menu: each control edits the player's settings and shows the value they
// hold; the settings' own listeners put a change into effect.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/PauseWindow.h"

namespace Core {
struct Settings;
}
namespace Engine::UI {
class Slider;
}

namespace UI::Windows {

class SettingsWindow final : public PausePage {
public:
    // A slider and the value it shows.
    struct SliderRow {
        Engine::Ref<Engine::UI::Slider> slider;
        Engine::Ref<Engine::UI::Text> value;
    };
    // Two buttons that step a value down and up, and the value between them.
    struct StepRow {
        Engine::Ref<Engine::UI::Button> less;
        Engine::Ref<Engine::UI::Button> more;
        Engine::Ref<Engine::UI::Text> value;
    };
    // A button that turns a setting on and off, its caption saying which.
    struct ToggleRow {
        Engine::Ref<Engine::UI::Button> button;
        Engine::Ref<Engine::UI::Text> value;
    };

    // The interface scale's steps, from the smallest.
    static constexpr float scaleSteps[] = {0.75f, 0.9f, 1.0f, 1.1f, 1.25f, 1.5f};

    // Set by the scene.
    SliderRow music;
    SliderRow sound;
    StepRow language;
    StepRow interfaceScale;
    SliderRow mouseSensitivity;
    ToggleRow invertY;
    ToggleRow fullscreen;
    ToggleRow keyPrompts;

    void OnStart() override;

    // The scale step `by` steps on from the one nearest `scale`, held at the ends.
    static float StepScale(float scale, int by);

protected:
    void Refresh() override;

private:
    // The slider's moves become changes of one setting, kept to `steps` a unit.
    void JoinSlider(const SliderRow& row, float steps, float Core::Settings::*field);
    void OnSettingsChanged();
    static void StepLanguage();

    // Set while the controls are brought up to date, when their own changes are not the player's.
    bool refreshing = false;
};

}  // namespace UI::Windows
