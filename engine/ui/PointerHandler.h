// What a component implements to take the pointer events of the widgets it sits on or above.
#pragma once

#include "engine/ui/PointerEvent.h"

namespace Engine::UI {

// The pointer dispatch hands each event to the handler of the topmost widget hit: the first enabled
// component implementing this, on the widget's object or the nearest object above.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // One that is not interactable still swallows the pointer (a greyed-out button) but is not called,
    // except for the release, and the end of a drag, of a press it took before.
    virtual bool IsInteractable() const { return true; }
    virtual void OnPointerDown(const PointerEvent&) {}
    // The pointer that pressed this handler moved.
    virtual void OnPointerMove(const PointerEvent&) {}
    // `over`: released over this handler.
    virtual void OnPointerUp(const PointerEvent&, bool) {}
    // Released over this handler, with no drag begun.
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    // One that wants drags gets begin, drag and end once the pressed pointer has moved a few canvas units.
    virtual bool WantsDrag() const { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace Engine::UI
