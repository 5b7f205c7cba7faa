// The mining progress window: the bar of the deposit's power left with its percentage, and the "+{0}"
// notice of a unit gained.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/core/Types.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Image;
class Slider;
class Text;
}  // namespace Engine::UI

namespace UI::Windows {

class SliderInteractWindow final : public Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::Slider> resourceInfoSlider;
    Engine::Ref<Engine::UI::Image> extractResourceImage;
    Engine::Ref<Engine::UI::Text> resourceSliderText;
    Engine::Ref<Engine::UI::Text> extractResourceText;

    void ShowResourceSlider();
    void ChangeValueResourceSlider(float maxValue, float currentValue);
    void HideResourceSlider();
    // Fades in, holds and fades out the notice, about a second in all; a new notice stops the one before,
    // so each plays in full.
    void ShowExtractResource(TypeResource typeResource, int count);

    // The percentage as the bar shows it: rounded, no digits at all when it rounds to zero, then "%".
    static std::string PercentText(float percent);

private:
    bool NoticeWidgets() const { return extractResourceImage && extractResourceText; }
    void FadeIn();
    void Hold();
    void FadeOut();

    // The notice's stage now: the image's fade and the step the chain waits on before the next stage.
    Engine::TweenHandle noticeFade;
    Engine::TweenHandle noticeStep;
};

}  // namespace UI::Windows
