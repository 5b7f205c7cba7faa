// The window manager: every window of the game scene, keyed by its exact class; windows opened and closed
// through it hide and show the control panel and announce the change. A window the player opens and closes
// (one with a close button) sounds as it comes up and goes, however it was shown.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/ClassId.h"
#include "engine/core/Log.h"
#include "game/core/IInitialize.h"
#include "game/core/Singleton.h"
#include "game/ui/Window.h"

namespace UI {

class InputWindow;

class UIManager final : public Core::Singleton<UIManager>, public Core::IInitialize {
public:
    // True from ShowWindow, false from HideWindow.
    Engine::Callbacks<bool> WindowIsOpenEvent;

    template <class T>
    static T* GetWindow() {
        const Engine::ClassId type = Engine::ClassId::Of<T>();
        Windows::Window* window = FindIn(Instance(), type);
        if (window == nullptr) {
            Engine::Log::Error("Not have window " + type.FullName() + " !");
            return nullptr;
        }
        return static_cast<T*>(window);
    }

    template <class T>
    static void ShowWindow() {
        const Engine::ClassId type = Engine::ClassId::Of<T>();
        UIManager* manager = Instance();
        Windows::Window* window = FindIn(manager, type);
        if (window == nullptr) {
            Engine::Log::Error("Not have window " + type.FullName() + " for show!");
            return;
        }
        manager->Open(*window);
    }

    template <class T>
    static void HideWindow() {
        const Engine::ClassId type = Engine::ClassId::Of<T>();
        UIManager* manager = Instance();
        Windows::Window* window = FindIn(manager, type);
        if (window == nullptr) {
            Engine::Log::Error("Not have window " + type.FullName() + " for close");
            return;
        }
        manager->Close(*window);
    }

    // Every window's language hook, in registration order.
    static void ChangeLanguage();
    // The open window with a close button that is drawn last (on top), or null: while there is one, the
    // mouse is the interface's.
    static Windows::Window* GetTopmostOpenWindow();

    void OnInitialize() override;
    void OnStart() override;
    void ChangeLocalization();

protected:
    void Update() override;

private:
    static Windows::Window* FindIn(const UIManager* manager, Engine::ClassId type);
    void Collect(Engine::GameObject& object, std::vector<Windows::Window*>& found) const;
    void Open(Windows::Window& window);
    void Close(Windows::Window& window);

    Engine::Ref<InputWindow> inputWindow;
    std::vector<Engine::Ref<Windows::Window>> windows;
    std::unordered_map<Engine::ClassId, std::size_t> index;
    // Whether each window with a close button was up at the last frame, by its place in `windows`.
    std::vector<bool> shown;
};

}  // namespace UI
