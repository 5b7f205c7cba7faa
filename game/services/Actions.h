// The desktop's actions a player may bind to a key or a mouse button, with their default controls. The
// settings file names them; the input mapping, the prompts and the controls page read them from here.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Control.h"

namespace Core {

enum class Action {
    Forward,
    Back,
    Left,
    Right,
    Laser,
    Use,
    Jump,
    Inventory,
    Slot1,
    Slot2,
    Slot3,
    Slot4,
    Slot5,
    Slot6,
    SkipTutorial,
    Count,
};

constexpr std::size_t actionCount = static_cast<std::size_t>(Action::Count);

struct ActionInfo {
    Action action;
    // As the settings file and the texts' placeholders name it.
    std::string_view name;
    Engine::Control byDefault;
    // The localization id of what the action does.
    std::string_view caption;
};

const ActionInfo& InfoOf(Action action);
const std::array<ActionInfo, actionCount>& AllActions();
std::optional<Action> ActionNamed(std::string_view name);
// The quick bar's slot `number` (1 to 6).
Action SlotAction(int number);

// Keys kept for what they do everywhere: Escape and Tab, the arrow keys that always walk, the window's own
// function keys (F3, F11, F12) and the problem report's (F9).
bool IsReserved(Engine::Control control);

// Each action's control: what `names` (action name → control name, as the settings hold them) says, else
// its default. A name that is not an action, or a control that cannot be bound, is for the settings reader
// to refuse; it is skipped here.
class Bindings {
public:
    Bindings();
    explicit Bindings(const std::map<std::string, std::string>& names);

    Engine::Control Of(Action action) const { return controls[static_cast<std::size_t>(action)]; }
    // The action bound to `control`, if one is.
    std::optional<Action> ActionOf(Engine::Control control) const;

private:
    std::array<Engine::Control, actionCount> controls;
};

}  // namespace Core
