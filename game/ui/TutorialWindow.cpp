/*
 * Runs the tutorial's texts, gesture hints and skip button from a few flags and the widgets' own
 * state. Changes to the panel or the step's line end in UpdateStepHint, which alone decides
 * whether that line shows; changes to the skip question or input device end in SaySkip, which
 * writes both skip texts. Every widget may be missing from the scene.
 */
#include "game/ui/TutorialWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"

namespace UI::Tutorial {

void TutorialWindow::OnStart() {
    if (skipButton) {
        skipButton->onClick.Join(Core::Bind(*this, &TutorialWindow::SkipPressed));
    }
}

void TutorialWindow::ChangeLanguage() {
    SaySkip();
}

void TutorialWindow::Update() {
    const bool forPad = Engine::Input::Of(GetRuntime()).LastDevice() == Engine::InputDevice::Gamepad;
    // The texts are set only when the kind of device changes, not on every frame.
    if (forPad != skipForPad) {
        skipForPad = forPad;
        SaySkip();
    }
}

void TutorialWindow::OfferSkip(bool offered) {
    // Cleared before SaySkip, which picks the caption by this flag.
    askingSkip = false;
    SaySkip();
    if (skipButton) {
        SetActive(skipButton, offered);
    }
}

void TutorialWindow::SkipPressed() {
    // The first press only turns the caption into a question; the listeners are reached by the
    // second.
    if (!askingSkip) {
        askingSkip = true;
        SaySkip();
        return;
    }
    askingSkip = false;
    if (OnSkip.HasListeners()) {
        OnSkip.Raise();
    }
}

void TutorialWindow::SaySkip() {
    if (skipCaption) {
        skipCaption->SetText(
            Localization::Localizator::GetTextUI(askingSkip ? "TutorialSkipAsk" : "TutorialSkip"));
    }
    if (skipKey) {
        skipKey->SetText(
            Localization::Localizator::GetTextUI(skipForPad ? "PadSkipTutorial" : "KeySkipTutorial"));
    }
}

void TutorialWindow::ShowInfo(const std::string& text, const std::string& image) {
    if (infoText) {
        infoText->SetText(text);
    }
    SetActive(infoImage, !image.empty());
    if (infoImage) {
        infoImage->sprite = image;
    }
    SetActive(infoSubstrate, true);
    UpdateStepHint();
}

void TutorialWindow::HideInfo() {
    SetActive(infoSubstrate, false);
    UpdateStepHint();
}

void TutorialWindow::ShowStepHint(const std::string& text) {
    if (stepHintText) {
        stepHintText->SetText(text);
    }
    UpdateStepHint();
}

void TutorialWindow::UpdateStepHint() {
    // Reads the panel's own active flag, so ShowInfo and HideInfo must set that flag before they
    // call this.
    const bool panelShown = infoSubstrate && infoSubstrate->GetGameObject().ActiveSelf();
    SetActive(stepHint, stepHintText && !stepHintText->GetText().empty() && !panelShown);
}

void TutorialWindow::ChangeStateRotateTutor(bool isEnable) {
    ChangeState(rotateTutorView, isEnable);
}

void TutorialWindow::ChangeStateMoveTutor(bool isEnable) {
    ChangeState(moveTutorView, isEnable);
}

void TutorialWindow::ChangeState(const Engine::Ref<Engine::GameObject>& view, bool isEnable) {
    if (!view) {
        return;
    }
    if (!isEnable) {
        view->SetActive(false);
        // Both gesture views share this one handle, so hiding either stops the animation it holds;
        // hide one gesture before showing the other.
        tweenAnim.Complete();
        tweenAnim.Kill();
        return;
    }
    view->SetActive(true);
    Engine::Transform& transform = view->GetTransform();
    // The target is measured from where the view stands now: a view at x 100 slides to 400 and
    // back, over and over, until it is hidden.
    const glm::vec3 there = transform.GetLocalPosition() + glm::vec3(300.0f, 0.0f, 0.0f);
    tweenAnim = GetRuntime()
                    .GetTweens()
                    .MoveLocal(transform, there, 1.2)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetLink(*view);
}

}  // namespace UI::Tutorial
