/*
 * Registers the scene's windows once, then finds them by class, passes start and language calls on
 * to them, and plays a sound when one with a close button comes or goes. The list keeps the order
 * of the tree walk, and the index holds places in that list, so the list must not be reordered or
 * shortened without rebuilding the index. Lookups find nothing until OnInitialize has run.
 */
#include "game/ui/UIManager.h"

#include "engine/core/GameObject.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/services/AudioManager.h"
#include "game/ui/InputWindow.h"

namespace UI {

// Walks depth first, a parent before its children. An inactive object ends its whole branch, so a
// window under one at this moment is not registered.
void UIManager::Collect(Engine::GameObject& object, std::vector<Windows::Window*>& found) const {
    if (!object.ActiveSelf()) {
        return;
    }
    for (const auto& component : object.GetComponents()) {
        if (auto* window = dynamic_cast<Windows::Window*>(component.get());
            window != nullptr && window->IsAlive()) {
            found.push_back(window);
        }
    }
    for (Engine::GameObject* child : object.GetChildren()) {
        Collect(*child, found);
    }
}

void UIManager::OnInitialize() {
    std::vector<Windows::Window*> found;
    Collect(GetGameObject(), found);
    windows.clear();
    index.clear();
    for (Windows::Window* window : found) {
        // The size before the push is the place the window is about to take: the third distinct
        // class gets 2. A second window of a class already present fails to insert and is left out
        // of the list too.
        if (index.emplace(window->GetClass(), windows.size()).second) {
            windows.emplace_back(window);
        }
    }
    for (auto& window : windows) {
        window->OnInitialize();
    }
    // Looked up only now, as the search needs the filled index.
    inputWindow = GetWindow<InputWindow>();
}

void UIManager::OnStart() {
    for (auto& window : windows) {
        if (window) {
            window->OnStart();
        }
    }
    if (auto* events = Core::BoxControllers::GetController<Core::EventsController>()) {
        events->SubscribeOnChangeLocalization(Core::Bind(*this, &UIManager::ChangeLocalization));
    }
}

void UIManager::Update() {
    // Looked at once a frame rather than in Open and Close: windows also come and go by their own buttons,
    // and a page of the pause menu turned to is one step, one sound.
    std::vector<bool> now(windows.size(), false);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Windows::Window* window = windows[i].Get();
        now[i] = window != nullptr && window->GetCloseButton() != nullptr && window->IsShown();
    }
    bool opened = false;
    bool closed = false;
    // On the first frame the earlier list is still empty and the sizes differ, so windows already
    // up at the start make no sound.
    if (shown.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            opened = opened || (now[i] && !shown[i]);
            closed = closed || (!now[i] && shown[i]);
        }
    }
    shown = std::move(now);
    if (!opened && !closed) {
        return;
    }
    if (auto* audio = Core::AudioManager::Find()) {
        // When one window replaces another within a frame both flags are set, and only the opening
        // sound plays.
        audio->PlaySound(opened ? TypeSound::WindowOpen : TypeSound::WindowClose);
    }
}

void UIManager::ChangeLocalization() {
    for (auto& window : windows) {
        if (window) {
            // Captions go first, so a window's own hook can overwrite a text that depends on more
            // than its key.
            window->Relabel();
            window->ChangeLanguage();
        }
    }
}

void UIManager::ChangeLanguage() {
    if (UIManager* manager = Instance()) {
        manager->ChangeLocalization();
    }
}

Windows::Window* UIManager::GetTopmostOpenWindow() {
    const UIManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    // Registration follows the drawing order.
    for (auto it = manager->windows.rbegin(); it != manager->windows.rend(); ++it) {
        if (Windows::Window* window = it->Get();
            window != nullptr && window->GetCloseButton() != nullptr && window->IsShown()) {
            return window;
        }
    }
    return nullptr;
}

Windows::Window* UIManager::FindIn(const UIManager* manager, Engine::ClassId type) {
    if (manager == nullptr) {
        return nullptr;
    }
    auto found = manager->index.find(type);
    return found != manager->index.end() ? manager->windows[found->second].Get() : nullptr;
}

void UIManager::Open(Windows::Window& window) {
    if (inputWindow) {
        inputWindow->HideUi();
    }
    // Listeners hear of the change before the window's own Show runs; Close keeps the same order
    // with Hide.
    if (WindowIsOpenEvent.HasListeners()) {
        WindowIsOpenEvent.Raise(true);
    }
    window.Show();
}

void UIManager::Close(Windows::Window& window) {
    if (inputWindow) {
        inputWindow->ShowUi();
    }
    if (WindowIsOpenEvent.HasListeners()) {
        WindowIsOpenEvent.Raise(false);
    }
    window.Hide();
}

}  // namespace UI
