// The fire button: reports its press (true) and its release (false), and clicks like any button.
#pragma once

#include <functional>

#include "engine/core/Callbacks.h"

#include "game/ui/MyButton.h"

namespace UI::Buttons {

class LaserButton final : public MyButton {
public:
    // True on the press, false on the release; others (the tutorial) may join after the one Init sets.
    Engine::Callbacks<bool> eventClick;

    // Replaces every callback joined before.
    void Init(std::function<void(bool)> callBack) {
        eventClick.Clear();
        eventClick.Join(std::move(callBack));
    }

    void OnPointerDown(const Engine::UI::PointerEvent& event) override;
    void OnPointerUp(const Engine::UI::PointerEvent& event, bool over) override;
};

}  // namespace UI::Buttons
