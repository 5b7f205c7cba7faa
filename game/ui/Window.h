// Base of every window: show, hide, change and language hooks; the background is the part shown and hidden.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/IInitialize.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace UI::Windows {

// A text of a window's tree with the localization key it was built from, said again when the language
// changes.
struct Caption {
    Engine::Ref<Engine::UI::Text> text;
    std::string key;
};

class Window : public Engine::Component, public Core::IInitialize {
public:
    // Set by the scene: every text of the tree built from a localization key.
    std::vector<Caption> captions;

    Engine::Callbacks<> EndShow;
    Engine::Callbacks<> EndChange;
    Engine::Callbacks<> EndHideEvent;

    void OnInitialize() final;
    void OnStart() override {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Change() {}
    // Says the captions again in the current language; the window's own ChangeLanguage follows.
    void Relabel();
    virtual void ChangeLanguage() {}

    Engine::GameObject* GetBackground() const { return background.Get(); }
    // Whether the background is shown.
    bool IsShown() const;
    // The button that closes a window a player opens and closes (and Escape stands for); none for the
    // windows that stay on screen.
    virtual Engine::UI::Button* GetCloseButton() const { return nullptr; }
    // Undoes what the window is in the middle of (a key being chosen), for Escape and B before they close
    // it; whether there was anything to undo.
    virtual bool Cancel() { return false; }

protected:
    // The window's first child.
    Engine::Ref<Engine::GameObject> background;
    // The canvas group on the background's first child.
    Engine::Ref<Engine::UI::CanvasGroup> substrate;
};

}  // namespace UI::Windows
