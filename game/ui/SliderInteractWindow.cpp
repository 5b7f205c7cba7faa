/*
 * Drives two separate things: a resource slider with its percentage, and a short notice of
 * resources gained. The notice is a chain in which each step starts the next on completion:
 * ShowExtractResource makes it transparent, FadeIn takes 0.2 s, Hold 0.5 s and FadeOut 0.3 s,
 * about a second in all. noticeStep holds the step whose end moves the chain on, and noticeFade
 * the image's fade beside it, so killing both stops the notice at whatever stage it is.
 */
#include "game/ui/SliderInteractWindow.h"

#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/economy/IconsController.h"
#include "game/ui/Activate.h"

namespace UI::Windows {

void SliderInteractWindow::ShowResourceSlider() {
    SetActive(resourceInfoSlider, true);
}

void SliderInteractWindow::HideResourceSlider() {
    SetActive(resourceInfoSlider, false);
}

std::string SliderInteractWindow::PercentText(float percent) {
    // Half away from zero, as the numeric format rounds.
    const long long whole = std::llround(static_cast<double>(percent));
    // 37.5 gives "38%"; a value that rounds to zero, such as 0.4, gives a bare "%".
    return (whole == 0 ? std::string() : std::to_string(whole)) + "%";
}

void SliderInteractWindow::ChangeValueResourceSlider(float maxValue, float currentValue) {
    if (resourceInfoSlider) {
        // The maximum goes in before the value, so the value is set against its new range.
        resourceInfoSlider->maxValue = maxValue;
        resourceInfoSlider->SetValue(currentValue);
    }
    // At zero or below the text is left as it was, while the slider still moves.
    if (currentValue > 0.0f && resourceSliderText) {
        resourceSliderText->SetText(PercentText(currentValue / maxValue * 100.0f));
    }
}

void SliderInteractWindow::ShowExtractResource(TypeResource typeResource, int count) {
    if (!NoticeWidgets()) {
        return;
    }
    // The earlier notice's last step would switch this one off halfway, and its fades would fight these.
    noticeFade.Kill();
    noticeStep.Kill();
    if (const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>()) {
        extractResourceImage->sprite = icons->GetResourceIcon(typeResource);
    }
    extractResourceText->SetText(Engine::Format("+{0}", count));
    SetActive(extractResourceImage, true);
    Engine::Tweens& tweens = GetRuntime().GetTweens();
    const Engine::Ref<SliderInteractWindow> self(this);
    // Fades of zero length bring both widgets to transparent, whatever the killed notice left them
    // at.
    noticeFade = tweens.Fade(*extractResourceImage, 0.0f, 0.0);
    // The text's fade carries the chain, and the image's runs for the same time, so one callback
    // serves both.
    noticeStep = tweens.Fade(*extractResourceText, 0.0f, 0.0).OnComplete([self] {
        if (self) {
            self->FadeIn();
        }
    });
}

void SliderInteractWindow::FadeIn() {
    if (!NoticeWidgets()) {
        return;
    }
    Engine::Tweens& tweens = GetRuntime().GetTweens();
    const Engine::Ref<SliderInteractWindow> self(this);
    noticeFade = tweens.Fade(*extractResourceImage, 1.0f, 0.2);
    noticeStep = tweens.Fade(*extractResourceText, 1.0f, 0.2).OnComplete([self] {
        // The window may be gone when the fade ends; the chain then stops here.
        if (self) {
            self->Hold();
        }
    });
}

void SliderInteractWindow::Hold() {
    const Engine::Ref<SliderInteractWindow> self(this);
    // An empty sequence serves as the wait. Kept in noticeStep, it can be killed by a new notice
    // just as a fade can.
    noticeStep = GetRuntime().GetTweens().Sequence().AppendInterval(0.5).OnComplete([self] {
        if (self) {
            self->FadeOut();
        }
    });
}

void SliderInteractWindow::FadeOut() {
    if (!NoticeWidgets()) {
        return;
    }
    Engine::Tweens& tweens = GetRuntime().GetTweens();
    const Engine::Ref<SliderInteractWindow> self(this);
    noticeFade = tweens.Fade(*extractResourceImage, 0.0f, 0.3);
    noticeStep = tweens.Fade(*extractResourceText, 0.0f, 0.3).OnComplete([self] {
        if (self) {
            // Reached only when no newer notice has killed this step, so it cannot switch off a
            // later one.
            SetActive(self->extractResourceImage, false);
        }
    });
}

}  // namespace UI::Windows
