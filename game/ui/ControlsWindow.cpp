/*
 * Lets the player give an action a new key. A click on a key's button goes to Choose, which opens
 * a choice; Update then polls the input in later frames and hands the pressed control to Take,
 * which refuses it, holds it as a conflict or passes it to Bind. Bind, Swap and Defaults edit the
 * settings, and Refresh redraws the captions and the status line from the current state. An open
 * choice is what gives a conflict or a refusal its meaning, so Stop clears all three together.
 */
#include "game/ui/ControlsWindow.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Text.h"
#include "game/core/EventChannel.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"
#include "game/ui/Activate.h"

namespace UI::Windows {
namespace {

using Localization::Localizator;

// The caption kept with an action is a text key, so it is looked up at each call and not shown as
// it stands.
std::string CaptionOf(Core::Action action) {
    return Localizator::GetTextUI(std::string(Core::InfoOf(action).caption));
}

// Whether the widget or one it lies in is a button, which a click there is for.
bool OnAButton(const Engine::UI::Widget* widget) {
    // The hit may be a label inside a button, so the walk goes up through the parents. A click
    // that hit nothing gives null, skips the loop and counts as no button.
    for (const Engine::GameObject* object = widget != nullptr ? &widget->GetGameObject() : nullptr;
         object != nullptr; object = object->GetParent()) {
        if (object->GetComponent<Engine::UI::Button>() != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ControlsWindow::OnStart() {
    PausePage::OnStart();
    for (const KeyButton& key : keys) {
        if (key.button) {
            // Each handler keeps its own copy of the action, so it needs neither the loop's entry
            // nor the list later on.
            key.button->onClick.Join([self = Engine::Ref<ControlsWindow>(this), action = key.action] {
                if (self) {
                    self->Choose(action);
                }
            });
        }
    }
    if (swapButton) {
        swapButton->onClick.Join(Core::Bind(*this, &ControlsWindow::Swap));
    }
    if (defaultsButton) {
        defaultsButton->onClick.Join(Core::Bind(*this, &ControlsWindow::Defaults));
    }
}

void ControlsWindow::Hide() {
    Stop();
    // The result of the last change is told only until the page is hidden; the next opening starts
    // from the hint.
    note = Note::Hint;
    PausePage::Hide();
}

// True means the cancel was spent on ending a choice, and the page is not hidden here; false means
// there was no choice to end.
bool ControlsWindow::Cancel() {
    if (!choosing) {
        return false;
    }
    Stop();
    Refresh();
    return true;
}

// Also runs when another key is clicked during a choice: the new action replaces the old one, and
// the conflict or refusal that belonged to the old one is dropped.
void ControlsWindow::Choose(Core::Action action) {
    choosing = action;
    choiceFrame = GetRuntime().FrameCount();
    conflict.reset();
    refused.reset();
    Refresh();
}

void ControlsWindow::Stop() {
    choosing.reset();
    conflict.reset();
    refused.reset();
}

void ControlsWindow::Update() {
    if (!choosing || !IsShown() || GetRuntime().FrameCount() == choiceFrame) {
        return;
    }
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Input& input = Engine::Input::Of(runtime);
    const std::optional<Engine::Control> pressed = input.FirstControlDown();
    // Escape reaches the page through its cancel, as it does every window.
    if (!pressed || *pressed == Engine::Control::Key(Engine::KeyCode::Escape)) {
        return;
    }
    // A click on one of the page's buttons is for that button: another key, Swap, Defaults or Back. Only the
    // left button clicks them; the others are always an answer (and the right one may have taken the cursor
    // to the middle of the window to look around).
    if (*pressed == Engine::Control::Mouse(Engine::MouseButton::Left)) {
        // The mouse position is converted first because the hit test works in canvas coordinates.
        const glm::vec2 at = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(input.MousePosition());
        if (OnAButton(Engine::UI::Pointer::HitTest(runtime, at))) {
            return;
        }
    }
    Take(*pressed);
}

void ControlsWindow::Take(Engine::Control control) {
    // A key without a name could not be kept in the settings file, so it is refused as the reserved are.
    if (Core::IsReserved(control) || !Engine::ControlFromName(Engine::ControlName(control))) {
        // Refresh tests the conflict before the refusal, so an older conflict left here would hide
        // the new message. The choice stays open for another press.
        conflict.reset();
        refused = control;
        Refresh();
        return;
    }
    refused.reset();
    const std::optional<Core::Action> holder = Core::SettingsManager::Current().ActionOf(control);
    // Pressing the key the action already has is no conflict; it goes on to Bind, which writes the
    // same key again.
    if (holder && holder != choosing) {
        // Say E is held by another action: the first E is stored as the conflict and waits, the
        // second E swaps. A different held key in between replaces the conflict and needs a second
        // press of its own; a free key is bound at once.
        if (conflict == control) {
            Swap();
            return;
        }
        conflict = control;
        Refresh();
        return;
    }
    Bind(*choosing, control);
}

// The action comes by value because Take passes it out of the open choice, which Stop clears
// before the action is used.
void ControlsWindow::Bind(Core::Action action, Engine::Control control) {
    Stop();
    note = Note::Bound;
    noted = action;
    if (auto* settings = Core::SettingsManager::Find()) {
        settings->Change([&](Core::Settings& edited) {
            edited.bindings[std::string(Core::InfoOf(action).name)] = Engine::ControlName(control);
        });
    }
    Refresh();
}

void ControlsWindow::Swap() {
    auto* settings = Core::SettingsManager::Find();
    // The swap button calls this directly as well as Take, so the conditions are tested here
    // again.
    if (!choosing || !conflict || settings == nullptr) {
        return;
    }
    // Both values are copied before Stop clears them, and both bindings are read before the edit.
    // With the chosen action on F and the holder on E, taken is E and given is F, so they end up
    // on E and F the other way round.
    const Core::Action chosen = *choosing;
    const Engine::Control taken = *conflict;
    const std::optional<Core::Action> holder = settings->GetBindings().ActionOf(taken);
    const Engine::Control given = settings->GetBindings().Of(chosen);
    Stop();
    note = Note::Bound;
    noted = chosen;
    settings->Change([&](Core::Settings& edited) {
        edited.bindings[std::string(Core::InfoOf(chosen).name)] = Engine::ControlName(taken);
        if (holder) {
            edited.bindings[std::string(Core::InfoOf(*holder).name)] = Engine::ControlName(given);
        }
    });
    Refresh();
}

void ControlsWindow::Defaults() {
    Stop();
    note = Note::Defaults;
    if (auto* settings = Core::SettingsManager::Find()) {
        // Removes the stored entries instead of writing a default key for each action.
        settings->Change([](Core::Settings& edited) { edited.bindings.clear(); });
    }
    Refresh();
}

void ControlsWindow::Refresh() {
    for (const KeyButton& key : keys) {
        if (key.caption) {
            // With no choice open the comparison with the empty optional is false for every key,
            // so each caption shows its bound control.
            key.caption->SetText(key.action == choosing
                                     ? std::string("…")
                                     : Localizator::NameOf(Core::SettingsManager::Bound(key.action)));
        }
    }
    SetActive(swapButton, choosing && conflict);
    if (!status) {
        return;
    }
    // The order of the tests decides the message: an open choice comes before the note of the last
    // change, and within it a conflict comes before a refusal. The noted action is read only for
    // Bound, which is set together with it.
    std::string said;
    if (choosing && conflict) {
        const std::optional<Core::Action> holder = Core::SettingsManager::Current().ActionOf(*conflict);
        said = Engine::Format(Localizator::GetTextUI("ControlsConflict"), Localizator::NameOf(*conflict),
                              holder ? CaptionOf(*holder) : std::string());
    } else if (choosing && refused) {
        said = Engine::Format(Localizator::GetTextUI("ControlsReserved"), Localizator::NameOf(*refused));
    } else if (choosing) {
        said = Engine::Format(Localizator::GetTextUI("ControlsPress"), CaptionOf(*choosing));
    } else if (note == Note::Bound) {
        said = Engine::Format(Localizator::GetTextUI("ControlsBound"), CaptionOf(noted),
                              Localizator::NameOf(Core::SettingsManager::Bound(noted)));
    } else if (note == Note::Defaults) {
        said = Localizator::GetTextUI("ControlsDefaultsDone");
    } else {
        said = Localizator::GetTextUI("ControlsHint");
    }
    status->SetText(said);
}

}  // namespace UI::Windows
