#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Slider.h"

namespace Engine::UI {
namespace {

// tan 60°: how far aside a stop may lie for each unit it lies ahead.
constexpr float widestAside = 1.732f;
// A stop aside counts this many times its distance ahead, so the one straight on wins.
constexpr float asideWeight = 2.0f;
// A sideways step moves a slider this share of its range: twenty steps from end to end.
constexpr float sliderStep = 1.0f / 20.0f;

// A button or a slider that a pointer could work now.
bool IsStop(const Widget& widget) {
    return (dynamic_cast<const Button*>(&widget) != nullptr ||
            dynamic_cast<const Slider*>(&widget) != nullptr) &&
           Shortcut::CanUse(widget);
}

void Collect(const GameObject& object, std::vector<Widget*>& found) {
    for (const auto& component : object.GetComponents()) {
        if (auto* widget = dynamic_cast<Widget*>(component.get()); widget != nullptr && IsStop(*widget)) {
            found.push_back(widget);
        }
    }
    for (const GameObject* child : object.GetChildren()) {
        Collect(*child, found);
    }
}

// What the focus may stop on under `root`, in drawing order.
std::vector<Widget*> Stops(const GameObject& root) {
    std::vector<Widget*> found;
    Collect(root, found);
    return found;
}

// Buttons and sliders carry their own mark, for the renderer to ring them.
void Mark(Widget& stop, bool focused) {
    if (auto* button = dynamic_cast<Button*>(&stop)) {
        button->focused = focused;
    } else if (auto* slider = dynamic_cast<Slider*>(&stop)) {
        slider->focused = focused;
    }
}

}  // namespace

std::vector<Button*> Focus::Candidates(const GameObject& root) {
    std::vector<Button*> buttons;
    for (Widget* stop : Stops(root)) {
        if (auto* button = dynamic_cast<Button*>(stop)) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

void Focus::Keep(const GameObject& root) {
    const std::vector<Widget*> stops = Stops(root);
    if (std::find(stops.begin(), stops.end(), current.Get()) != stops.end()) {
        return;
    }
    Set(stops.empty() ? nullptr : stops.front());
}

void Focus::Move(const GameObject& root, glm::vec2 direction) {
    Keep(root);
    if (!current || glm::length(direction) < 1e-6f) {
        return;
    }
    // Sideways on a slider is its own control, as dragging it is; up and down still leave it.
    if (auto* slider = dynamic_cast<Slider*>(current.Get());
        slider != nullptr && std::abs(direction.x) > std::abs(direction.y)) {
        const float step = (slider->maxValue - slider->minValue) * sliderStep;
        slider->SetValue(slider->GetValue() + std::copysign(step, direction.x));
        return;
    }
    const glm::vec2 ahead = glm::normalize(direction);
    const glm::vec2 from = current->GetCanvasRect().Center();
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* candidate : Stops(root)) {
        const glm::vec2 offset = candidate->GetCanvasRect().Center() - from;
        const float along = glm::dot(offset, ahead);
        const float aside = std::abs(offset.x * ahead.y - offset.y * ahead.x);
        if (candidate == current.Get() || along <= 0.0f || aside > along * widestAside) {
            continue;
        }
        if (const float score = along + aside * asideWeight; score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (best != nullptr) {
        Set(best);
    }
}

bool Focus::Click() {
    auto* button = dynamic_cast<Button*>(current.Get());
    return button != nullptr && Shortcut::Click(*button);
}

void Focus::Clear() {
    Set(nullptr);
}

void Focus::Set(Widget* stop) {
    if (current.Get() == stop) {
        return;
    }
    if (current) {
        Mark(*current, false);
    }
    current = stop;
    if (stop != nullptr) {
        Mark(*stop, true);
    }
}

}  // namespace Engine::UI
