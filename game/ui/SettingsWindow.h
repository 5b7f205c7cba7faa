// The settings page of the pause menu: each control edits the player's settings and shows the value they
// hold; the settings' own listeners put a change into effect.
#pragma once

#include <span>

#include "engine/core/Object.h"
// Required for: the automatic resolution among the steps.
#include "engine/scene/RenderWorld.h"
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
    // The 3D world's resolution steps: automatic first, then the shares from the smallest.
    static constexpr float resolutionSteps[] = {
        Engine::RenderWorld::automaticResolution, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};

    // Set by the scene.
    SliderRow music;
    SliderRow sound;
    StepRow language;
    StepRow interfaceScale;
    StepRow sceneResolution;
    SliderRow mouseSensitivity;
    ToggleRow invertY;
    ToggleRow fullscreen;
    ToggleRow keyPrompts;

    void OnStart() override;

    // The step of `steps` that lies `by` steps on from the one nearest `value`, held at the ends.
    static float Step(std::span<const float> steps, float value, int by);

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
