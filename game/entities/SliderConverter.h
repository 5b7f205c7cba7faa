// The converter display's row of step marks, lit one after another, with a fade in and out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace UI::Converter {

class SliderConverter final : public Engine::Component {
public:
    static constexpr double timeFade = 0.3;

    // Set by the level: the marks in lighting order, their two looks and the group that fades them.
    std::vector<Engine::Ref<Engine::UI::Image>> images;
    std::string defaultSprite;
    std::string activeSprite;
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;

    int GetCountImages() const { return static_cast<int>(images.size()); }
    std::int32_t GetCountActiveImages() const { return countActiveImages; }

    // Every mark unlit, the row shown and faded in.
    void ShowSlider();
    // Faded out, then switched off.
    void HideSlider();
    // Lights the next mark; nothing once all are lit.
    void ChangeSlider();

private:
    void Fade(float alpha, std::function<void()> done);

    std::int32_t countActiveImages = 0;
    Engine::TweenHandle fade;
};

}  // namespace UI::Converter
