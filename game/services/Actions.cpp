/*
 * Keeps one constant table of actions and answers lookups from it by action, by name and by slot
 * number. Bindings copies the table's default controls into its own array, then lays the player's
 * choices over them. Both arrays are indexed by the action's enum value, so the table must follow
 * the enum's order.
 */
#include "game/services/Actions.h"

#include "engine/core/Input.h"

namespace Core {
namespace {

using Engine::Control;

constexpr std::array<ActionInfo, actionCount> actions{{
    {Action::Forward, "forward", Control::Key('w'), "ActionForward"},
    {Action::Back, "back", Control::Key('s'), "ActionBack"},
    {Action::Left, "left", Control::Key('a'), "ActionLeft"},
    {Action::Right, "right", Control::Key('d'), "ActionRight"},
    {Action::Laser, "laser", Control::Mouse(Engine::MouseButton::Left), "ControlsLaser"},
    {Action::Use, "use", Control::Key('e'), "ControlsUse"},
    {Action::Jump, "jump", Control::Key(Engine::KeyCode::Space), "ControlsJump"},
    {Action::Inventory, "inventory", Control::Key('r'), "ControlsInventory"},
    {Action::Slot1, "slot1", Control::Key('1'), "ActionSlot1"},
    {Action::Slot2, "slot2", Control::Key('2'), "ActionSlot2"},
    {Action::Slot3, "slot3", Control::Key('3'), "ActionSlot3"},
    {Action::Slot4, "slot4", Control::Key('4'), "ActionSlot4"},
    {Action::Slot5, "slot5", Control::Key('5'), "ActionSlot5"},
    {Action::Slot6, "slot6", Control::Key('6'), "ActionSlot6"},
    {Action::SkipTutorial, "skipTutorial", Control::Key(Engine::KeyCode::Return), "ControlsSkipTutorial"},
}};

// A row left out or swapped puts some action at an index other than its value, and the build stops
// instead of InfoOf returning another action's row.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (static_cast<std::size_t>(actions[i].action) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "the table lists the actions in their order");

}  // namespace

const ActionInfo& InfoOf(Action action) {
    return actions[static_cast<std::size_t>(action)];
}

const std::array<ActionInfo, actionCount>& AllActions() {
    return actions;
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<Action> ActionNamed(std::string_view name) {
    for (const ActionInfo& info : actions) {
        if (info.name == name) {
            return info.action;
        }
    }
    return std::nullopt;
}

// Counts on the slot actions being consecutive in the enum: 3 gives Slot1 + 3 - 1, which is Slot3.
// The number is not checked against the range.
Action SlotAction(int number) {
    return static_cast<Action>(static_cast<int>(Action::Slot1) + number - 1);
}

bool IsReserved(Control control) {
    using namespace Engine::KeyCode;
    // The cases below are key codes, so a mouse button leaves before its code is compared with
    // them.
    if (control.IsMouse()) {
        return false;
    }
    switch (control.code) {
        case Escape:
        case Tab:
        case UpArrow:
        case DownArrow:
        case LeftArrow:
        case RightArrow:
        case F3:
        case F9:
        case F11:
        case F12:
            return true;
        default:
            return false;
    }
}

Bindings::Bindings() {
    for (const ActionInfo& info : actions) {
        controls[static_cast<std::size_t>(info.action)] = info.byDefault;
    }
}

// The defaults are filled in first, so an action that is not named, or whose entry is skipped,
// keeps its default.
Bindings::Bindings(const std::map<std::string, std::string>& names) : Bindings() {
    for (const auto& [name, controlName] : names) {
        const std::optional<Action> action = ActionNamed(name);
        const std::optional<Control> control = Engine::ControlFromName(controlName);
        if (action && control && !IsReserved(*control)) {
            controls[static_cast<std::size_t>(*action)] = *control;
        }
    }
}

// Two actions may hold the same control; the one earlier in the enum is then returned, for example
// Use before Jump.
std::optional<Action> Bindings::ActionOf(Control control) const {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i] == control) {
            return static_cast<Action>(i);
        }
    }
    return std::nullopt;
}

}  // namespace Core
