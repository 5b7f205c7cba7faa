// A focus for a gamepad: it sits on one of a window's buttons or sliders, moves to the nearest one in a
// direction, clicks a button as a pointer would (through `Shortcut`) and nudges a slider sideways, so it
// reaches only what a pointer could.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Button;
class Widget;

class Focus {
public:
    Focus() = default;
    ~Focus() { Clear(); }
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // The buttons under `root`, in drawing order, that a pointer could press now; the focus stops on these
    // and on the sliders a pointer could drag.
    static std::vector<Button*> Candidates(const GameObject& root);

    // Keeps the focus on a stop under `root`: the focused one while it is one, else the first.
    void Keep(const GameObject& root);
    // Moves to the nearest stop lying towards `direction` (canvas units, y up), within 60 degrees of it;
    // stays where it is when none does. On a slider a mostly sideways step nudges its value instead, by a
    // twentieth of its range.
    void Move(const GameObject& root, glm::vec2 direction);
    // A click of the focused button; false, with nothing done, when it could not be clicked or the focus is
    // on a slider.
    bool Click();
    void Clear();
    // The focused button or slider.
    Widget* Current() const { return current.Get(); }

private:
    void Set(Widget* stop);

    Ref<Widget> current;
};

}  // namespace Engine::UI
