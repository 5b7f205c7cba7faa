/*
 * Binds each row of controls to one field of the player's settings through member pointers, so the
 * same few helpers serve them all. A click or a drag goes through Edit to the SettingsManager; its
 * OnChanged then comes back to Refresh, which writes the held values into the controls. The
 * refreshing flag breaks the loop this would make with the sliders. Controls do not update their
 * own captions, so what they show comes from the settings or, for the language, from the
 * localizator.
 */
#include "game/ui/SettingsWindow.h"

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"

namespace UI::Windows {
namespace {

using Localization::Localizator;

// A button's colour while its setting is on, and while it is off.
constexpr glm::vec4 onColor{0.35f, 0.75f, 0.4f, 1.0f};
constexpr glm::vec4 offColor{0.42f, 0.45f, 0.5f, 1.0f};
// A slider's value is kept to whole percents of volume and twentieths of sensitivity, so a drag writes the
// settings only when what they show changes.
constexpr float volumeSteps = 100.0f;
constexpr float sensitivitySteps = 20.0f;

void Edit(const std::function<void(Core::Settings&)>& edit) {
    // With no SettingsManager the edit is dropped.
    if (auto* settings = Core::SettingsManager::Instance()) {
        settings->Change(edit);
    }
}

// To the nearest of `steps` a unit; dividing keeps 0.6 as the float nearest it.
float Snapped(float value, float steps) {
    // With 100 steps 0.637 becomes 63.7, then 64, then 0.64; with 20 steps 1.23 becomes 24.6, then
    // 25, then 1.25.
    return std::round(value * steps) / steps;
}

std::string Percent(float share) {
    // Rounded to the nearest whole percent; shares above one are fine, 1.25 reading "125 %".
    return std::to_string(std::lround(share * 100.0f)) + " %";
}

void SetText(const Engine::Ref<Engine::UI::Text>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// Every row's slider carries its setting's whole range, whatever its tree says.
void Range(const SettingsWindow::SliderRow& row, float low, float high) {
    if (row.slider) {
        row.slider->minValue = low;
        row.slider->maxValue = high;
    }
}

void Display(const SettingsWindow::SliderRow& row, float value, const std::string& shown) {
    if (row.slider) {
        row.slider->SetValue(value);
    }
    SetText(row.value, shown);
}

void Display(const SettingsWindow::ToggleRow& row, bool on) {
    SetText(row.value, Localizator::GetTextUI(on ? "SettingsOn" : "SettingsOff"));
    if (row.button) {
        row.button->color = on ? onColor : offColor;
    }
}

void JoinClick(const Engine::Ref<Engine::UI::Button>& button, std::function<void()> click) {
    // A button the scene did not set is passed over, so a row may lack either of its buttons.
    if (button) {
        button->onClick.Join(std::move(click));
    }
}

void JoinToggle(const SettingsWindow::ToggleRow& row, bool Core::Settings::*field) {
    // The field is read inside the edit, at the click, so it flips the value held then and not the
    // one held at joining.
    JoinClick(row.button,
              [field] { Edit([field](Core::Settings& settings) { settings.*field = !(settings.*field); }); });
}

// The callbacks keep the span, not a copy of the steps, so the array must outlive the buttons; the
// class's static arrays do.
void JoinSteps(const SettingsWindow::StepRow& row, std::span<const float> steps,
               float Core::Settings::*field) {
    for (const int by : {-1, 1}) {
        JoinClick(by < 0 ? row.less : row.more, [steps, by, field] {
            Edit([steps, by, field](Core::Settings& settings) {
                settings.*field = SettingsWindow::Step(steps, settings.*field, by);
            });
        });
    }
}

}  // namespace

// Works from the nearest step, so a value that is not itself a step can still be moved. In
// scaleSteps 1.0 with by = 1 goes from index 2 to 3, giving 1.1; 1.5 would go to index 6 and is
// held at 5, staying 1.5. The steps must not be empty, since one of them is read whatever the
// count.
float SettingsWindow::Step(std::span<const float> steps, float value, int by) {
    const auto count = static_cast<int>(steps.size());
    int nearest = 0;
    for (int i = 1; i < count; ++i) {
        // The strict comparison keeps the earlier step on a tie.
        if (std::abs(steps[i] - value) < std::abs(steps[nearest] - value)) {
            nearest = i;
        }
    }
    const int next = nearest + by;
    return steps[next < 0 ? 0 : (next >= count ? count - 1 : next)];
}

void SettingsWindow::JoinSlider(const SliderRow& row, float steps, float Core::Settings::*field) {
    if (!row.slider) {
        return;
    }
    row.slider->onValueChanged.Join([self = Engine::Ref<SettingsWindow>(this), steps, field](float value) {
        const auto* manager = Core::SettingsManager::Instance();
        // Changes made by Refresh are ignored; otherwise showing a stored 0.333 could write it
        // back as 0.33.
        if (!self || self->refreshing || manager == nullptr) {
            return;
        }
        const float snapped = Snapped(value, steps);
        // Both sides are snapped the same way once a drag has written, so exact comparison works:
        // with 0.5 held, a move to 0.504 snaps to 0.5 and writes nothing.
        if (snapped != manager->Get().*field) {
            Edit([snapped, field](Core::Settings& settings) { settings.*field = snapped; });
        }
    });
}

void SettingsWindow::OnStart() {
    PausePage::OnStart();
    // The ranges are set before the slider listeners join, so setting them cannot reach a listener
    // and edit the settings.
    Range(music, 0.0f, 1.0f);
    Range(sound, 0.0f, 1.0f);
    Range(mouseSensitivity, Core::Settings::minMouseSensitivity, Core::Settings::maxMouseSensitivity);
    JoinSlider(music, volumeSteps, &Core::Settings::musicVolume);
    JoinSlider(sound, volumeSteps, &Core::Settings::soundVolume);
    JoinSlider(mouseSensitivity, sensitivitySteps, &Core::Settings::mouseSensitivity);
    // Two languages: either button turns to the other.
    JoinClick(language.less, [] { StepLanguage(); });
    JoinClick(language.more, [] { StepLanguage(); });
    JoinSteps(interfaceScale, scaleSteps, &Core::Settings::interfaceScale);
    JoinSteps(sceneResolution, resolutionSteps, &Core::Settings::sceneResolution);
    JoinToggle(invertY, &Core::Settings::invertY);
    JoinToggle(fullscreen, &Core::Settings::fullscreen);
    JoinToggle(keyPrompts, &Core::Settings::keyPrompts);
    if (auto* settings = Core::SettingsManager::Instance()) {
        settings->OnChanged.Join(*this, &SettingsWindow::OnSettingsChanged);
    }
    // PausePage::OnStart has refreshed once already, through ChangeLanguage, but before the ranges
    // were set; this places the sliders within their final ranges.
    Refresh();
}

void SettingsWindow::StepLanguage() {
    const auto* localizator = Localizator::Instance();
    if (localizator == nullptr) {
        return;
    }
    // Steps from the language on screen, the one Refresh shows, rather than from the stored
    // setting.
    const TypeLanguage next =
        localizator->GetLanguage() == TypeLanguage::RU ? TypeLanguage::EN : TypeLanguage::RU;
    Edit([next](Core::Settings& settings) { settings.language = next; });
}

void SettingsWindow::OnSettingsChanged() {
    // A hidden page can skip this, since PausePage::Show refreshes before it appears.
    if (IsShown()) {
        Refresh();
    }
}

void SettingsWindow::Refresh() {
    const auto* manager = Core::SettingsManager::Instance();
    if (manager == nullptr) {
        return;
    }
    const Core::Settings& settings = manager->Get();
    // Covers just the sliders, the controls here whose value can change without a click.
    refreshing = true;
    Display(music, settings.musicVolume, Percent(settings.musicVolume));
    Display(sound, settings.soundVolume, Percent(settings.soundVolume));
    Display(mouseSensitivity, settings.mouseSensitivity, Percent(settings.mouseSensitivity));
    refreshing = false;
    // What the screen speaks, which is the chosen language once one is chosen.
    const auto* localizator = Localizator::Instance();
    // Without a localizator the row names English.
    const bool russian = localizator != nullptr && localizator->GetLanguage() == TypeLanguage::RU;
    SetText(language.value, Localizator::GetTextUI(russian ? "LanguageRussian" : "LanguageEnglish"));
    SetText(interfaceScale.value, Percent(settings.interfaceScale));
    SetText(sceneResolution.value, settings.sceneResolution == Engine::RenderWorld::automaticResolution
                                       ? Localizator::GetTextUI("SettingsResolutionAuto")
                                       : Percent(settings.sceneResolution));
    Display(invertY, settings.invertY);
    Display(fullscreen, settings.fullscreen);
    Display(keyPrompts, settings.keyPrompts);
}

}  // namespace UI::Windows
