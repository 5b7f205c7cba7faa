// A widget that shows a line of text; it lets pointer hits through unless told otherwise.
#pragma once

#include <string>
#include <utility>

#include <glm/vec4.hpp>

#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/Widget.h"

namespace Engine::UI {

enum class TextAlignment { Left, Center, Right };

class Text final : public Widget {
public:
    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    float fontSize = 36.0f;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::Center;

protected:
    void Awake() override { DrawnWidgets::Of(GetRuntime()).Add(*this); }
    void OnDestroy() override { DrawnWidgets::Of(GetRuntime()).Remove(*this); }

private:
    std::string text;
};

}  // namespace Engine::UI
