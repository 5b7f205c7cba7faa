// Keys that stand for a control: each acts on its control as a pointer pressing it would, and only when a
// pointer could (the control shown, taking hits, interactable), so every listener of the control hears the
// key as it hears a press or a click.
#pragma once

namespace Engine::UI {

class Widget;

class Shortcut {
public:
    // The pointer id of a shortcut's presses: neither the mouse's nor a finger's.
    static constexpr int pointerId = -1;

    // Whether a pointer could press the control now.
    static bool CanUse(const Widget& control);
    // A press and a release over the control; false, with nothing done, when it could not be pressed.
    static bool Click(Widget& control);
    // Holds the control down until `Release`; false, with nothing done, when it could not be pressed.
    static bool Press(Widget& control);
    // Lets go of a control held through `Press`, shown or not, as a lifted finger always reaches what it
    // pressed; it is let go over the control, so it clicks as well when it still takes clicks.
    static void Release(Widget& control);
};

}  // namespace Engine::UI
