#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

Runtime* current = nullptr;

// Frame times add up in floating point; a call that is due within this margin counts as due.
constexpr double timeEpsilon = 1e-9;

// A failing hook is reported and the frame goes on: one bad component must not stop the game.
template <class Call>
void Guard(const Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(component.GetClass().FullName() + "." + hook + " failed: " + error.what());
    }
}

}  // namespace

struct Runtime::RunningRoutine {
    unsigned long long id;
    Routine::Handle handle;
    Ref<Component> owner;
    std::string ownerName;
    bool running = false;
    bool stopped = false;
};

struct Runtime::PendingInvoke {
    Ref<Component> target;
    std::string name;
    double due;
    long long createdFrame;
    bool done = false;
};

Runtime::Runtime() : previous(current) {
    current = this;
}

Runtime::~Runtime() {
    for (GameObject* root : std::vector<GameObject*>(roots)) {
        root->MarkDestroyed();
    }
    for (Component* component : components) {
        if (component->awakened) {
            Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    for (auto& routine : routines) {
        if (routine->handle) {
            routine->handle.destroy();
        }
    }
    components.clear();
    objects.clear();
    services.clear();
    current = previous;
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no runtime is alive");
    return *current;
}

GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    if (parent != nullptr) {
        object.parent = parent;
        parent->children.push_back(&object);
    } else {
        roots.push_back(&object);
    }
    return object;
}

void Runtime::Destroy(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    if (object.parent != nullptr) {
        std::erase(object.parent->children, &object);
    } else {
        ForgetRoot(object);
    }
    object.MarkDestroyed();
    anyDestroyed = true;
}

void Runtime::Destroy(Component& component) {
    component.EndLife();
    anyDestroyed = true;
}

void Runtime::ForgetRoot(GameObject& object) {
    std::erase(roots, &object);
}

bool Runtime::IsLive(const Component& component) {
    return component.IsAlive();
}

void Runtime::Register(Component& component) {
    components.push_back(&component);
    AwakeNowOrLater(component);
}

void Runtime::AwakeNowOrLater(Component& component) {
    if (buildDepth > 0) {
        pendingAwake.push_back(&component);
    } else if (component.gameObject->ActiveInHierarchy()) {
        RunAwake(component);
    }
}

void Runtime::AwakeTree(GameObject& object) {
    if (!object.IsAlive() || !object.activeSelf) {
        return;
    }
    // Copies: a creation hook may add components or children.
    std::vector<Component*> own;
    for (auto& component : object.components) {
        own.push_back(component.get());
    }
    for (Component* component : own) {
        if (!component->awakened && component->IsAlive()) {
            AwakeNowOrLater(*component);
        }
    }
    for (GameObject* child : std::vector<GameObject*>(object.children)) {
        AwakeTree(*child);
    }
}

void Runtime::RunAwake(Component& component) {
    component.awakened = true;
    pendingStart.push_back(&component);
    Guard(component, "Awake", [&] { component.Awake(); });
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime(runtime) {
    ++runtime.buildDepth;
}

Runtime::BuildScope::~BuildScope() {
    if (--runtime.buildDepth > 0) {
        return;
    }
    const std::vector<Component*> waiting = std::move(runtime.pendingAwake);
    runtime.pendingAwake.clear();
    for (Component* component : waiting) {
        if (component->IsAlive() && !component->awakened && component->gameObject->ActiveInHierarchy()) {
            runtime.RunAwake(*component);
        }
    }
    if (runtime.pendingLoadAtOnce >= 0) {
        const int index = std::exchange(runtime.pendingLoadAtOnce, -1);
        runtime.PerformLoad(index);
    }
}

void Runtime::RegisterScene(int index, SceneBuilder builder) {
    scenes[index] = std::move(builder);
}

void Runtime::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not in the build");
        return;
    }
    // A load asked for while a tree is being built waits until that tree is whole.
    if (buildDepth > 0) {
        pendingLoadAtOnce = index;
        return;
    }
    PerformLoad(index);
}

std::shared_ptr<const AsyncOperation> Runtime::LoadSceneAsync(int index) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!HasScene(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not in the build");
        return operation;
    }
    pendingLoads.push_back({index, frame + asyncLoadFrames, operation});
    return operation;
}

void Runtime::PerformLoad(int index) {
    for (GameObject* root : std::vector<GameObject*>(roots)) {
        if (!root->keepOnLoad) {
            Destroy(*root);
        }
    }
    activeScene = index;
    BuildScope scope(*this);
    scenes.at(index)(*this);
}

void Runtime::RunDueLoads() {
    const std::vector<PendingLoad> loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (const PendingLoad& load : loads) {
        if (load.dueFrame <= frame) {
            PerformLoad(load.index);
            load.operation->Finish();
        } else {
            load.operation->SetProgress(0.9f);
            pendingLoads.push_back(load);
        }
    }
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    root->keepOnLoad = true;
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> visible;
    for (GameObject* root : roots) {
        if (root->IsAlive() && !root->hidden) {
            visible.push_back(root);
        }
    }
    return visible;
}

GameObject* Runtime::Find(const std::string& name) const {
    std::vector<GameObject*> open(roots.rbegin(), roots.rend());
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        if (!object->IsAlive()) {
            continue;
        }
        if (object->name == name) {
            return object;
        }
        open.insert(open.end(), object->children.rbegin(), object->children.rend());
    }
    return nullptr;
}

void Runtime::Step(double dt) {
    ++frame;
    deltaTime = dt;
    time += dt;
    tweens.BeginFrame(frame);
    RunDueLoads();
    RunStarts();
    RunUpdates();
    RunRoutines();
    tweens.Advance(dt);
    RunInvokes();
    Sweep();
}

void Runtime::RunStarts() {
    const std::vector<Component*> waiting = std::move(pendingStart);
    pendingStart.clear();
    std::vector<Component*> notYet;
    for (Component* component : waiting) {
        if (!component->IsAlive() || component->started) {
            continue;
        }
        if (!component->enabled || !component->gameObject->ActiveInHierarchy()) {
            notYet.push_back(component);
            continue;
        }
        component->started = true;
        Guard(*component, "Start", [&] { component->Start(); });
    }
    // Those still inactive keep their place ahead of components created by this pass.
    pendingStart.insert(pendingStart.begin(), notYet.begin(), notYet.end());
}

void Runtime::RunUpdates() {
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = components[i];
        if (component->started && component->enabled && component->IsAlive() &&
            component->gameObject->ActiveInHierarchy()) {
            Guard(*component, "Update", [&] { component->Update(); });
        }
    }
}

RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!owner.IsAlive()) {
        handle.destroy();
        return {};
    }
    routines.push_back(std::make_unique<RunningRoutine>(
        RunningRoutine{++nextRoutineId, handle, Ref<Component>(owner), owner.GetClass().FullName()}));
    RunningRoutine& running = *routines.back();
    Resume(running);
    return RoutineHandle{running.id};
}

void Runtime::Resume(RunningRoutine& routine) {
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    const std::exception_ptr error = routine.handle.promise().error;
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            Log::Error("A routine of " + routine.ownerName + " failed: " + failure.what());
        }
    }
    if (error || routine.stopped || routine.handle.done()) {
        routine.handle.destroy();
        routine.handle = nullptr;
    }
}

void Runtime::StopRoutine(RoutineHandle handle) {
    for (auto& routine : routines) {
        if (routine->id != handle.id || !routine->handle) {
            continue;
        }
        // A routine that stops itself is destroyed once it has suspended.
        if (routine->running) {
            routine->stopped = true;
        } else {
            routine->handle.destroy();
            routine->handle = nullptr;
        }
    }
}

void Runtime::StopRoutines(const Component& owner) {
    for (auto& routine : routines) {
        if (routine->handle && routine->owner.Get() == &owner) {
            StopRoutine(RoutineHandle{routine->id});
        }
    }
}

bool Runtime::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines.begin(), routines.end(), [&](const auto& routine) {
        return routine->id == handle.id && routine->handle && !routine->stopped && routine->owner;
    });
}

void Runtime::RunRoutines() {
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        RunningRoutine& routine = *routines[i];
        if (!routine.handle) {
            continue;
        }
        if (!routine.owner) {
            routine.handle.destroy();
            routine.handle = nullptr;
            continue;
        }
        if (routine.handle.promise().Ready(frame, time)) {
            Resume(routine);
        }
    }
    std::erase_if(routines, [](const auto& routine) { return !routine->handle; });
}

void Runtime::Invoke(Component& target, const std::string& name, double delay) {
    invokes.push_back({Ref<Component>(target), name, time + delay, frame});
}

void Runtime::CancelInvoke(const Component& target, const std::string& name) {
    for (PendingInvoke& invoke : invokes) {
        if (invoke.target.Get() == &target && invoke.name == name) {
            invoke.done = true;
        }
    }
}

bool Runtime::IsInvoking(const Component& target, const std::string& name) const {
    return std::any_of(invokes.begin(), invokes.end(), [&](const PendingInvoke& invoke) {
        return !invoke.done && invoke.target.Get() == &target && invoke.name == name;
    });
}

void Runtime::RunInvokes() {
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].done || !invokes[i].target) {
            invokes[i].done = true;
            continue;
        }
        if (invokes[i].createdFrame >= frame || time + timeEpsilon < invokes[i].due) {
            continue;
        }
        invokes[i].done = true;
        // Copies: the call may schedule more invokes and move the list.
        Component* target = invokes[i].target.Get();
        const std::string name = invokes[i].name;
        Guard(*target, "Invoke", [&] { target->CallOperation(name); });
    }
    std::erase_if(invokes, [](const PendingInvoke& invoke) { return invoke.done; });
}

void Runtime::Sweep() {
    if (!std::exchange(anyDestroyed, false)) {
        return;
    }
    // Destruction hooks may destroy more; repeat until a pass finds nothing new.
    std::vector<Component*> swept;
    for (bool found = true; found;) {
        found = false;
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i];
            if (component->IsAlive() || std::find(swept.begin(), swept.end(), component) != swept.end()) {
                continue;
            }
            found = true;
            swept.push_back(component);
            if (component->awakened) {
                Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
            }
        }
    }
    // A routine's frame may point into its owner, so it ends before the owner's memory goes.
    for (auto& routine : routines) {
        if (routine->handle && !routine->owner) {
            routine->handle.destroy();
            routine->handle = nullptr;
        }
    }
    std::erase_if(routines, [](const auto& routine) { return !routine->handle; });
    auto dead = [](const Component* component) { return !component->IsAlive(); };
    std::erase_if(components, dead);
    std::erase_if(pendingStart, dead);
    std::erase_if(pendingAwake, dead);
    for (auto& object : objects) {
        if (object->IsAlive()) {
            std::erase_if(object->components, [](const auto& component) { return !component->IsAlive(); });
        }
    }
    std::erase_if(objects, [](const auto& object) { return !object->IsAlive(); });
}

}  // namespace Engine
