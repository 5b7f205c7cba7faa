/*
 * Compares the two counts once and lets that result pick both colour and sprite, so text and mark
 * agree.
 */
#include "game/ui/PriceMark.h"

#include "engine/core/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UI {

void PriceMark::Show(Engine::UI::Text* text, Engine::UI::Image* mark, int held, int needed) {
    // Holding exactly the price counts: 5 against 5 is enough.
    const bool enough = held >= needed;
    const glm::vec4 color = enough ? enoughColor : missingColor;
    if (text != nullptr) {
        text->SetText(Engine::Format("{0} / {1}", held, needed));
        text->color = color;
    }
    if (mark != nullptr) {
        mark->sprite = enough ? enoughSprite : missingSprite;
        mark->color = color;
    }
}

}  // namespace UI
