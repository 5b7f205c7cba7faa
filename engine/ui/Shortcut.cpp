/*
 * Calls a control's pointer handler directly, without the input queue or the dispatcher, so there
 * is no hover and no drag. CanUse decides whether a press may start, and Release asks it again to
 * decide whether the press ends in a click.
 */
#include "engine/ui/Shortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {
namespace {

PointerHandler* HandlerOf(Widget& control) {
    return dynamic_cast<PointerHandler*>(&control);
}

PointerEvent EventAt(const Widget& control) {
    return {Shortcut::pointerId, control.GetCanvasRect().Center(), glm::vec2(0.0f)};
}

}  // namespace

bool Shortcut::CanUse(const Widget& control) {
    // The control itself must implement the handler; unlike a pointer's hit, a shortcut does not
    // look for one on the objects above.
    const auto* handler = dynamic_cast<const PointerHandler*>(&control);
    if (handler == nullptr || !control.IsAlive() || !control.IsEnabled() || !control.raycastTarget ||
        !handler->IsInteractable() || !control.GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    // A group that lets hits through lets a pointer reach nothing under it.
    for (const GameObject* object = &control.GetGameObject(); object != nullptr;
         object = object->GetParent()) {
        if (const auto* group = object->GetComponent<CanvasGroup>();
            group != nullptr && (!group->blocksRaycasts || !group->interactable)) {
            return false;
        }
    }
    return true;
}

bool Shortcut::Click(Widget& control) {
    if (!Press(control)) {
        return false;
    }
    // The press may have disabled or hidden the control; Release then sends no click, yet the
    // result is still true, as the press took place.
    Release(control);
    return true;
}

bool Shortcut::Press(Widget& control) {
    if (!CanUse(control)) {
        return false;
    }
    const PointerEvent event = EventAt(control);
    Guard(control, "OnPointerDown", [&] { HandlerOf(control)->OnPointerDown(event); });
    return true;
}

void Shortcut::Release(Widget& control) {
    PointerHandler* handler = HandlerOf(control);
    if (handler == nullptr || !control.IsAlive()) {
        return;
    }
    const PointerEvent event = EventAt(control);
    // Taken before OnPointerUp, so a control that this call disables is still clicked.
    const bool over = CanUse(control);
    Guard(control, "OnPointerUp", [&] { handler->OnPointerUp(event, over); });
    // OnPointerUp may have destroyed the control, so it is checked again before the click.
    if (over && control.IsAlive()) {
        Guard(control, "OnPointerClick", [&] { handler->OnPointerClick(event); });
    }
}

}  // namespace Engine::UI
