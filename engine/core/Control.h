// A key or a mouse button, as a player binds an action to it. Keys are the runtime's key codes, so letters
// and digits go by where the key sits; a name is the same on every keyboard layout, for the files to keep.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct Control {
    enum class Kind { Key, MouseButton };

    Kind kind = Kind::Key;
    int code = 0;

    static constexpr Control Key(int code) { return {Kind::Key, code}; }
    static constexpr Control Mouse(int button) { return {Kind::MouseButton, button}; }

    bool IsMouse() const { return kind == Kind::MouseButton; }
    bool operator==(const Control&) const = default;
};

// "W", "1", "Space", "Enter", "Escape", "Up", "F5", "Left Shift", "Mouse Left", a punctuation key by its
// character; "?" and its code for a key without a name.
std::string ControlName(Control control);
// The control of a name as ControlName gives it, in any case; none for a name it does not give.
std::optional<Control> ControlFromName(std::string_view name);

}  // namespace Engine
