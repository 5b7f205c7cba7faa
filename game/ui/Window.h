// Base of every window: show, hide, change and language hooks; the background is the part shown and hidden.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Component.h"
#include "game/core/IInitialize.h"

namespace Engine {
class GameObject;
}

namespace UI::Windows {

class Window : public Engine::Component, public Core::IInitialize {
public:
    Engine::Callbacks<> EndShow;
    Engine::Callbacks<> EndChange;
    Engine::Callbacks<> EndHideEvent;

    void OnInitialize() final;
    void OnStart() override {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Change() {}
    virtual void ChangeLanguage() {}

protected:
    // The window's first child.
    Engine::GameObject* background = nullptr;
};

}  // namespace UI::Windows
