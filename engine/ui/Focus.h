// A focus for a gamepad: it sits on one of a window's buttons, moves to the nearest one in a direction, and
// clicks the one it sits on as a pointer would (through `Shortcut`), so only what a pointer could press.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Button;

class Focus {
public:
    Focus() = default;
    ~Focus() { Clear(); }
    Focus(const Focus&) = delete;
    Focus& operator=(const Focus&) = delete;

    // The buttons under `root`, in drawing order, that a pointer could press now.
    static std::vector<Button*> Candidates(const GameObject& root);

    // Keeps the focus on a candidate under `root`: the focused button while it is one, else the first.
    void Keep(const GameObject& root);
    // Moves to the nearest candidate lying towards `direction` (canvas units, y up), within 60 degrees of
    // it; stays where it is when none does.
    void Move(const GameObject& root, glm::vec2 direction);
    // A click of the focused button; false, with nothing done, when it could not be clicked.
    bool Click();
    void Clear();
    Button* Current() const { return current.Get(); }

private:
    void Set(Button* button);

    Ref<Button> current;
};

}  // namespace Engine::UI
