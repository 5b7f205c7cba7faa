// The converter station's display: it faces the camera and plays a conversion on its row of step marks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/entities/SliderConverter.h"

namespace UI::Converter {

class ConverterBoxUI final : public Engine::Component {
public:
    // Finds the step row and the camera to face; the row starts hidden.
    void Init();
    // Lights the marks evenly over `timeConvert` seconds, then completes the station's conversion.
    void ShowSlider(float timeConvert);

    SliderConverter* GetSliderConverter() const { return sliderConverter.Get(); }

protected:
    void Update() override;

private:
    Engine::Routine CoConvert(int count, float step);

    Engine::Ref<SliderConverter> sliderConverter;
    // The main camera's object, whose position the display turns to.
    Engine::Ref<Engine::GameObject> targetLook;
};

}  // namespace UI::Converter
