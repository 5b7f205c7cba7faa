// A widget that shows a sprite tinted by a colour.
#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

class Image : public Widget {
public:
    std::string sprite;
    glm::vec4 color{1.0f};

    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

protected:
    // Final, so that no button made from an image can leave the list of what is drawn.
    void Awake() final { DrawnWidgets::Of(GetRuntime()).Add(*this); }
    void OnDestroy() final { DrawnWidgets::Of(GetRuntime()).Remove(*this); }
};

}  // namespace Engine::UI
