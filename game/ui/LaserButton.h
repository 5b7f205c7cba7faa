// The fire button: reports its press (true) and its release (false), and clicks like any button.
#pragma once

#include <functional>

#include "game/ui/MyButton.h"

namespace UI::Buttons {

class LaserButton final : public MyButton {
public:
    std::function<void(bool)> eventClick;

    // Replaces any callback set before.
    void Init(std::function<void(bool)> callBack) { eventClick = std::move(callBack); }

    void OnPointerDown(const Engine::UI::PointerEvent& event) override;
    void OnPointerUp(const Engine::UI::PointerEvent& event, bool over) override;
};

}  // namespace UI::Buttons
