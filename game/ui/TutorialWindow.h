// The tutorial's hint panel: a text with an optional icon, the two animated gesture hints, a line of what
// the step asks, shown whenever the panel is not, and at the start a button that skips the tutorial.
#pragma once

#include <string>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI::Tutorial {

class TutorialWindow final : public Windows::Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::CanvasGroup> infoSubstrate;
    Engine::Ref<Engine::UI::Text> infoText;
    Engine::Ref<Engine::UI::Image> infoImage;
    Engine::Ref<Engine::GameObject> rotateTutorView;
    Engine::Ref<Engine::GameObject> moveTutorView;
    Engine::Ref<Engine::GameObject> stepHint;
    Engine::Ref<Engine::UI::Text> stepHintText;
    Engine::Ref<Engine::UI::Button> skipButton;
    Engine::Ref<Engine::UI::Text> skipCaption;
    // The text on the skip button's key cap: its key, or the pad's button while the pad was used last.
    Engine::Ref<Engine::UI::Text> skipKey;

    // Raised on the skip button's second press: the first asks.
    Engine::Callbacks<> OnSkip;

    void OnStart() override;
    void ChangeLanguage() override;

    // An empty sprite name is no icon.
    void ShowInfo(const std::string& text, const std::string& image);
    void HideInfo();
    void ChangeStateRotateTutor(bool isEnable);
    void ChangeStateMoveTutor(bool isEnable);
    // What the step asks; empty for none. It shows while the hint panel does not, so one line speaks.
    void ShowStepHint(const std::string& text);
    // Shows or hides the skip button; shown again, it asks afresh.
    void OfferSkip(bool offered);

protected:
    void Update() override;

private:
    void ChangeState(const Engine::Ref<Engine::GameObject>& view, bool isEnable);
    void UpdateStepHint();
    void SkipPressed();
    void SaySkip();

    Engine::TweenHandle tweenAnim;
    bool askingSkip = false;
    bool skipForPad = false;
};

}  // namespace UI::Tutorial
