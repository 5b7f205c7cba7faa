#include "engine/ui/Focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shortcut.h"

namespace Engine::UI {
namespace {

// tan 60°: how far aside a button may lie for each unit it lies ahead.
constexpr float widestAside = 1.732f;
// A button aside counts this many times its distance ahead, so the one straight on wins.
constexpr float asideWeight = 2.0f;

void Collect(const GameObject& object, std::vector<Button*>& found) {
    for (const auto& component : object.GetComponents()) {
        if (auto* button = dynamic_cast<Button*>(component.get());
            button != nullptr && Shortcut::CanUse(*button)) {
            found.push_back(button);
        }
    }
    for (const GameObject* child : object.GetChildren()) {
        Collect(*child, found);
    }
}

}  // namespace

std::vector<Button*> Focus::Candidates(const GameObject& root) {
    std::vector<Button*> found;
    Collect(root, found);
    return found;
}

void Focus::Keep(const GameObject& root) {
    const std::vector<Button*> candidates = Candidates(root);
    if (std::find(candidates.begin(), candidates.end(), current.Get()) != candidates.end()) {
        return;
    }
    Set(candidates.empty() ? nullptr : candidates.front());
}

void Focus::Move(const GameObject& root, glm::vec2 direction) {
    Keep(root);
    if (!current || glm::length(direction) < 1e-6f) {
        return;
    }
    const glm::vec2 ahead = glm::normalize(direction);
    const glm::vec2 from = current->GetCanvasRect().Center();
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* candidate : Candidates(root)) {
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
    return current && Shortcut::Click(*current);
}

void Focus::Clear() {
    Set(nullptr);
}

void Focus::Set(Button* button) {
    if (current.Get() == button) {
        return;
    }
    if (current) {
        current->focused = false;
    }
    current = button;
    if (button != nullptr) {
        button->focused = true;
    }
}

}  // namespace Engine::UI
