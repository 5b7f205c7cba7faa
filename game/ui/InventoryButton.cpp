/*
 * Fills a slot with a building or a resource and passes its clicks to the callback given with that
 * fill. InitBuilding and InitResource store the kind, the key and the callback, then share Fill
 * for the visible part. ClearButton marks the slot empty, and SelectButton then ignores clicks
 * although the old callback is still stored.
 */
#include "game/ui/InventoryButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/economy/IconsController.h"
#include "game/ui/Activate.h"
#include "game/ui/HighlightComponent.h"

namespace UI::Building {
InventoryButton* InventoryButton::FirstOf(const std::vector<Engine::Ref<InventoryButton>>& slots,
                                          TypeBuilding kind) {
    for (const auto& slot : slots) {
        // IsFilled is not asked, so a cleared slot still matches by its stored kind. The earliest
        // match wins.
        if (slot && slot->GetTypeBuilding() == kind) {
            return slot.Get();
        }
    }
    return nullptr;
}

void InventoryButton::Awake() {
    if (Engine::UI::Button* button = GetButton()) {
        button->onClick.Join(Core::Bind(*this, &InventoryButton::SelectButton));
    }
}

Engine::UI::Button* InventoryButton::GetButton() const {
    return GetComponent<Engine::UI::Button>();
}

void InventoryButton::InitBuilding(TypeBuilding kind, int count, CallBack next) {
    callBack = std::move(next);
    typeBuilding = kind;
    objectKey = NameOf(kind);
    const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>();
    // A building with a count of 0 keeps its icon but hides the number; a resource shows its
    // number whatever it is.
    Fill(icons != nullptr ? icons->GetBuildingIcon(kind) : std::string(), count, count > 0);
}

void InventoryButton::InitResource(TypeResource kind, int count, CallBack next) {
    callBack = std::move(next);
    typeResource = kind;
    objectKey = NameOf(kind);
    const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>();
    Fill(icons != nullptr ? icons->GetResourceIcon(kind) : std::string(), count, true);
}

void InventoryButton::Fill(const std::string& icon, int count, bool countShown) {
    SetActive(countText, countShown);
    if (countText) {
        countText->SetText(std::to_string(count));
    }
    if (itemImage) {
        itemImage->sprite = icon;
    }
    isActive = true;
    SetActive(itemImage, true);
}

void InventoryButton::ClearButton() {
    isActive = false;
    SetActive(itemImage, false);
    SetActive(countText, false);
    // The frame goes too, so a refill does not leave the selection on a slot whose content has
    // changed.
    HideFrame();
}

void InventoryButton::SelectButton() {
    if (!isActive) {
        return;
    }
    if (highlight) {
        highlight->DisableHighlight();
    }
    // The frame is switched on before the callback, which may then take the frame off the slot
    // chosen earlier.
    SetActive(frameImage, true);
    if (callBack) {
        callBack(*this);
    }
}

void InventoryButton::HideFrame() {
    SetActive(frameImage, false);
}

void InventoryButton::Highlight() {
    if (highlight) {
        highlight->EnableHighlight();
    }
}

}  // namespace UI::Building
