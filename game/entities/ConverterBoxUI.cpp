/*
 * Turns the display to the camera each frame and times a conversion with a routine. ShowSlider
 * divides the time among the marks, and CoConvert lights them one by one, hides the row and
 * reports to the station found up the object tree.
 */
#include "game/entities/ConverterBoxUI.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderWorld.h"
#include "game/entities/ConverterBox.h"

namespace UI::Converter {

void ConverterBoxUI::Init() {
    sliderConverter = GetGameObject().GetComponentInChildren<SliderConverter>();
    if (sliderConverter) {
        sliderConverter->HideSlider();
    }
    // Looked up once, so a main camera chosen later is not followed until Init runs again.
    Engine::Camera* camera = Engine::RenderWorld::Of(GetRuntime()).MainCamera();
    targetLook = camera != nullptr ? &camera->GetGameObject() : nullptr;
}

void ConverterBoxUI::Update() {
    if (targetLook) {
        GetTransform().LookAt(targetLook->GetTransform().GetPosition());
    }
}

void ConverterBoxUI::ShowSlider(float timeConvert) {
    if (sliderConverter) {
        sliderConverter->ShowSlider();
    }
    const int count = sliderConverter ? sliderConverter->GetCountImages() : 0;
    // With no marks the routine completes at once and the step is never waited.
    const float step = count > 0 ? timeConvert / static_cast<float>(count) : 0.0f;
    StartRoutine(CoConvert(count, step));
}

Engine::Routine ConverterBoxUI::CoConvert(int count, float step) {
    for (int i = 0; i < count; ++i) {
        // Checked again after each wait, since the row may have gone while the routine was
        // suspended.
        if (sliderConverter) {
            sliderConverter->ChangeSlider();
        }
        co_await Engine::Seconds{step};
    }
    if (sliderConverter) {
        sliderConverter->HideSlider();
    }
    // The station is the nearest one at or above the display.
    for (Engine::GameObject* object = &GetGameObject(); object != nullptr; object = object->GetParent()) {
        if (auto* box = object->GetComponent<Entities::Converters::ConverterBox>()) {
            box->CompleteConvert();
            break;
        }
    }
}

}  // namespace UI::Converter
