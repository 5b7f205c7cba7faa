// A widget that takes a pointer's press, drag and release.
#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Image.h"

namespace Engine::UI {

class PointerHandler : public Image {
public:
    virtual void OnPointerDown(glm::vec2) {}
    virtual void OnPointerDrag(glm::vec2) {}
    // `over`: the pointer was released over this widget.
    virtual void OnPointerUp(glm::vec2, bool) {}
    virtual bool IsInteractable() const { return true; }
};

}  // namespace Engine::UI
