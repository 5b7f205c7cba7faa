/*
 * Takes the game's controllers through their life in two routines. The first clones the configured
 * ones, initializes the live ones a frame later and raises OnInit after one more frame; the second
 * calls OnStart, waits a frame, raises OnInit again and lifts the pause. The second does not check
 * that the first has finished, so the caller must keep that order. Clones and scene controllers
 * share one list, and the static operations that reach it do nothing while no registry is alive.
 */
#include "game/core/BoxControllers.h"

#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"
#include "game/core/Coroutines.h"

namespace Core {

Engine::Callbacks<>& BoxControllers::OnInit() {
    return Engine::PerRuntime<BoxControllers, Engine::Callbacks<>>(Engine::Runtime::Current());
}

Engine::Ref<BoxControllers>& BoxControllers::Instance() {
    return Engine::PerRuntime<BoxControllers, Engine::Ref<BoxControllers>>(Engine::Runtime::Current());
}

// The registry that wakes last becomes the runtime's current one.
void BoxControllers::Awake() {
    Instance() = this;
}

void BoxControllers::InitControllers(std::vector<const Controller*> list) {
    if (BoxControllers* box = Instance().Get()) {
        // The list must be in place before the routine starts: it runs at once up to its first
        // wait, and clones from the list in that stretch.
        box->controllers = std::move(list);
        Coroutines::StartRoutine(InitGameRoutine());
    }
}

void BoxControllers::StartControllers() {
    if (Instance()) {
        Coroutines::StartRoutine(StartGameRoutime());
    }
}

// The routines run on the routine host and look the registry up at every step, since it may go with its
// scene.
Engine::Routine BoxControllers::InitGameRoutine() {
    if (BoxControllers* box = Instance().Get()) {
        box->CreateControllers();
    }
    co_await Engine::NextFrame{};
    if (BoxControllers* box = Instance().Get()) {
        box->InitControllersPass();
    }
    co_await Engine::NextFrame{};
    OnInit().Raise();
}

Engine::Routine BoxControllers::StartGameRoutime() {
    if (BoxControllers* box = Instance().Get()) {
        box->StartControllersIn();
    }
    co_await Engine::NextFrame{};
    OnInit().Raise();
    // Controllers start out paused, so this first lets them run, after the listeners of OnInit
    // have been told.
    SetPause(false);
}

void BoxControllers::CreateControllers() {
    for (const Controller* configured : controllers) {
        const Engine::ClassId type = configured->GetClass();
        // The first of a class wins: a scene controller already added, or an earlier entry of the
        // list, keeps its place.
        if (CheckContainsController(type)) {
            continue;
        }
        copies.push_back(configured->Clone());
        // The reference stays good as `copies` grows, because only the owning pointers move, not
        // the controllers.
        Register(type, *copies.back(), *copies.back());
    }
}

void BoxControllers::InitControllersPass() {
    for (IController* controller : Live()) {
        controller->OnInitialize();
    }
}

void BoxControllers::StartControllersIn() {
    for (IController* controller : Live()) {
        controller->OnStart();
    }
}

void BoxControllers::AddMonoController(Engine::ClassId type, MonoController& monoController) {
    BoxControllers* box = Instance().Get();
    if (box != nullptr && !box->CheckContainsController(type)) {
        box->Register(type, monoController, monoController);
    }
}

void BoxControllers::SetPause(bool value) {
    if (BoxControllers* box = Instance().Get()) {
        for (IController* controller : box->Live()) {
            controller->SetPause(value);
        }
    }
}

void BoxControllers::SaveGame() {
    if (BoxControllers* box = Instance().Get()) {
        for (IController* controller : box->Live()) {
            controller->Save();
        }
    }
}

IController* BoxControllers::Find(Engine::ClassId type) const {
    auto found = index.find(type);
    // An entry stays in the list after its controller is gone, so the life reference is checked
    // before the pointer is handed out.
    if (found == index.end() || !data[found->second].life) {
        return nullptr;
    }
    return data[found->second].controller;
}

void BoxControllers::Register(Engine::ClassId type, IController& controller, Engine::Object& life) {
    // The index holds a position in `data`, the third registration getting 2. This works because
    // entries are only appended; removing or reordering them would point classes at the wrong
    // controllers.
    index.emplace(type, data.size());
    data.push_back({type, &controller, Engine::Ref<Engine::Object>(life)});
}

std::vector<IController*> BoxControllers::Live() const {
    // A copy: a pass may register further controllers (a scene controller's first frame cannot come
    // inside a pass, but a controller may create objects that do).
    std::vector<IController*> live;
    live.reserve(data.size());
    for (const Entry& entry : data) {
        if (entry.life) {
            live.push_back(entry.controller);
        }
    }
    return live;
}

}  // namespace Core
