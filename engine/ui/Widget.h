// Interface widgets: rectangles laid out in a 1920×1080 reference canvas, each a component.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"

namespace Engine::UI {

constexpr float referenceWidth = 1920.0f;
constexpr float referenceHeight = 1080.0f;

// Canvas coordinates: (0, 0) bottom left, (1920, 1080) top right.
struct Rect {
    glm::vec2 min;
    glm::vec2 max;
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
};

// The root of a widget tree; roots with a higher order are drawn and hit on top.
class Canvas final : public Component {
public:
    int sortingOrder = 0;
};

// Alpha and pointer behaviour for a whole subtree.
class CanvasGroup final : public Component {
public:
    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A rectangle whose centre is the object's local position, relative to the parent widget's centre (or the
// canvas centre for a widget right under the canvas).
class Widget : public Component {
public:
    glm::vec2 size{100.0f, 100.0f};
    // Whether the widget takes pointer hits.
    bool raycastTarget = true;

    Rect GetCanvasRect() const;
    // The product of the canvas groups above, this object's own included.
    float GroupAlpha() const;
    // False when a canvas group above blocks pointer hits or is not interactable.
    bool GroupsAllowPointer() const;
};

class Image : public Widget {
public:
    std::string sprite;
    glm::vec4 color{1.0f};

    float GetAlpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }
};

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

private:
    std::string text;
};

// A widget that takes a pointer's press, drag and release.
class PointerHandler : public Image {
public:
    virtual void OnPointerDown(glm::vec2) {}
    virtual void OnPointerDrag(glm::vec2) {}
    // `over`: the pointer was released over this widget.
    virtual void OnPointerUp(glm::vec2, bool) {}
    virtual bool IsInteractable() const { return true; }
};

class Button : public PointerHandler {
public:
    Callbacks<> onClick;
    bool interactable = true;

    bool IsInteractable() const override { return interactable; }
    bool IsPressed() const { return pressed; }
    void OnPointerDown(glm::vec2 point) override;
    void OnPointerUp(glm::vec2 point, bool over) override;

private:
    bool pressed = false;
};

class Slider final : public Widget {
public:
    float GetValue() const { return value; }
    void SetValue(float next);
    float GetNormalizedValue() const {
        return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
    }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    Callbacks<float> onValueChanged;

private:
    float value = 0.0f;
};

}  // namespace Engine::UI
