// The window manager: every window of the game scene, keyed by its exact class.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/ClassId.h"
#include "engine/core/Log.h"
#include "game/core/IInitialize.h"
#include "game/core/Singleton.h"
#include "game/ui/Window.h"

namespace UI {

class UIManager final : public Core::Singleton<UIManager>, public Core::IInitialize {
public:
    template <class T>
    static T* GetWindow() {
        const Engine::ClassId type = Engine::ClassId::Of<T>();
        UIManager* manager = Instance();
        Windows::Window* window = manager != nullptr ? manager->Find(type) : nullptr;
        if (window == nullptr) {
            Engine::Log::Error("Not have window " + type.FullName() + " !");
            return nullptr;
        }
        return static_cast<T*>(window);
    }

    void OnInitialize() override;
    void OnStart() override;
    void ChangeLocalization();

private:
    Windows::Window* Find(Engine::ClassId type) const;
    void Collect(Engine::GameObject& object, std::vector<Windows::Window*>& found) const;

    std::vector<Engine::Ref<Windows::Window>> windows;
    std::unordered_map<Engine::ClassId, std::size_t> index;
};

}  // namespace UI
