/*
 * Runs a row of marks from one counter, which is both the number of steps taken and the index of
 * the next mark. Showing resets it, and showing and hiding share one fade.
 */
#include "game/entities/SliderConverter.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace UI::Converter {

void SliderConverter::ShowSlider() {
    for (auto& image : images) {
        if (image) {
            image->sprite = defaultSprite;
        }
    }
    countActiveImages = 0;
    GetGameObject().SetActive(true);
    Fade(1.0f, {});
}

void SliderConverter::HideSlider() {
    // The object stays active until the fade ends; without a canvas group it is switched off at
    // once.
    Fade(0.0f, [this] { GetGameObject().SetActive(false); });
}

void SliderConverter::ChangeSlider() {
    if (countActiveImages >= GetCountImages()) {
        return;
    }
    if (auto& image = images[static_cast<std::size_t>(countActiveImages)]) {
        image->sprite = activeSprite;
    }
    // An empty mark still uses up its step: with the second of three empty, the second call lights
    // nothing and the count goes from 1 to 2.
    ++countActiveImages;
}

void SliderConverter::Fade(float alpha, std::function<void()> done) {
    // The newer fade wins: a hide still running when the row is shown again must not switch it off.
    fade.Kill();
    if (!canvasGroup) {
        if (done) {
            done();
        }
        return;
    }
    fade = GetRuntime().GetTweens().Fade(*canvasGroup, alpha, timeFade);
    if (done) {
        fade.OnComplete(std::move(done)).SetLink(*this);
    }
}

}  // namespace UI::Converter
