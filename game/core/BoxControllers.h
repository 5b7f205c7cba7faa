// The controller registry of the game scene: controllers keyed by their exact class, passes in registration
// order.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/ClassId.h"
#include "engine/core/Component.h"
#include "game/core/Controller.h"
#include "game/core/MonoController.h"

namespace Core {

class BoxControllers final : public Engine::Component {
public:
    // The start signal; it outlives scenes, once per runtime.
    static Engine::Callbacks<>& OnInit();

    static void InitControllers(std::vector<const Controller*> controllers);
    static void StartControllers();

    // Exact class only: a base class finds nothing.
    template <class T>
    static T* GetController() {
        BoxControllers* box = Instance().Get();
        if (box == nullptr) {
            return nullptr;
        }
        IController* found = box->Find(Engine::ClassId::Of<T>());
        return found != nullptr ? dynamic_cast<T*>(found) : nullptr;
    }

    // The controller registered under exactly that class, or nothing.
    static IController* GetController(Engine::ClassId type) {
        BoxControllers* box = Instance().Get();
        return box != nullptr ? box->Find(type) : nullptr;
    }

    static void AddMonoController(Engine::ClassId type, MonoController& monoController);
    static void SetPause(bool value);
    static void SaveGame();

protected:
    void Awake() override;

private:
    struct Entry {
        Engine::ClassId type;
        IController* controller;
        Engine::Ref<Engine::Object> life;
    };

    static Engine::Routine InitGameRoutine();
    static Engine::Routine StartGameRoutime();

    void CreateControllers();
    void InitControllersPass();
    void StartControllersIn();
    bool CheckContainsController(Engine::ClassId type) const { return index.contains(type); }
    IController* Find(Engine::ClassId type) const;
    void Register(Engine::ClassId type, IController& controller, Engine::Object& life);
    // The registered controllers that are still alive, in registration order.
    std::vector<IController*> Live() const;

    // The registry of the current runtime's game scene.
    static Engine::Ref<BoxControllers>& Instance();

    std::vector<Entry> data;
    std::unordered_map<Engine::ClassId, std::size_t> index;
    std::vector<std::unique_ptr<Controller>> copies;
    std::vector<const Controller*> controllers;
};

}  // namespace Core
