// The controls page of the pause menu: each action beside its keys and the gamepad's button (on a phone,
// the controls on the screen). A key is changed by clicking it and pressing the new key or mouse button; a
// key another action holds is shown as a conflict and swapped on a second press of it, Escape cancels, and
// "Defaults" brings every key back.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Control.h"
#include "engine/core/Object.h"
#include "game/services/Actions.h"
#include "game/ui/PauseWindow.h"

namespace UI::Windows {

class ControlsWindow final : public PausePage {
public:
    struct KeyButton {
        Core::Action action = Core::Action::Use;
        Engine::Ref<Engine::UI::Button> button;
        Engine::Ref<Engine::UI::Text> caption;
    };

    // Set by the scene.
    std::vector<KeyButton> keys;
    Engine::Ref<Engine::UI::Text> status;
    Engine::Ref<Engine::UI::Button> swapButton;
    Engine::Ref<Engine::UI::Button> defaultsButton;

    void OnStart() override;
    void Hide() override;
    bool Cancel() override;
    // The action waiting for its new key, if one is.
    std::optional<Core::Action> Choosing() const { return choosing; }

protected:
    void Update() override;
    void Refresh() override;

private:
    // What the status line says when no key is being chosen.
    enum class Note { Hint, Bound, Defaults };

    void Choose(Core::Action action);
    void Take(Engine::Control control);
    void Bind(Core::Action action, Engine::Control control);
    // The chosen action takes the conflicting key; the action that held it takes the chosen one's.
    void Swap();
    void Defaults();
    void Stop();

    std::optional<Core::Action> choosing;
    // The frame the choice began in: the click that began it is not its answer.
    long long choiceFrame = -1;
    // The key pressed for the chosen action that another action holds, waiting for the swap.
    std::optional<Engine::Control> conflict;
    // A key pressed that the game keeps for itself.
    std::optional<Engine::Control> refused;
    Note note = Note::Hint;
    Core::Action noted = Core::Action::Use;
};

}  // namespace UI::Windows
