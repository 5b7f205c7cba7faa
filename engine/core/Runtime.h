// The runtime: owns the scene objects, the frame clock, scenes, routines, tweens and delayed calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Tweens.h"

namespace Engine {

class Component;
class GameObject;

// A system that a room of the runtime attaches to it (physics, for one); it lives as long as the runtime's
// objects, which may use it until the last of them has gone.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

class Runtime {
public:
    using SceneBuilder = std::function<void(Runtime&)>;

    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime that components and routines talk to; the most recently created one that is alive.
    static Runtime& Current();

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks the object (with its children) or the component destroyed now; it is swept at the end of the
    // frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // One frame: scene loads that are due, first-frame hooks, every-frame hooks, routines, tweens and
    // delayed calls, then the end-of-frame sweep.
    void Step(double dt);

    double Time() const { return time; }
    double DeltaTime() const { return deltaTime; }
    long long FrameCount() const { return frame; }
    Tweens& GetTweens() { return tweens; }

    // Scenes are numbered; loading one replaces every object that is not kept across loads.
    void RegisterScene(int index, SceneBuilder builder);
    bool HasScene(int index) const { return scenes.contains(index); }
    void LoadScene(int index);
    // Completes on a later frame; the operation reads as done from the frame in which the scene is there.
    std::shared_ptr<const AsyncOperation> LoadSceneAsync(int index);
    int ActiveSceneIndex() const { return activeScene; }
    // How many frames an asynchronous load takes; at least one, so the caller's frame still sees the old
    // scene.
    void SetAsyncLoadFrames(int frames) { asyncLoadFrames = frames < 1 ? 1 : frames; }
    void DontDestroyOnLoad(GameObject& object);

    std::vector<GameObject*> Roots() const;
    GameObject* Find(const std::string& name) const;
    template <class T>
    T* FindComponent() const {
        for (Component* component : components) {
            if (auto* found = dynamic_cast<T*>(component); found != nullptr && IsLive(*component)) {
                return found;
            }
        }
        return nullptr;
    }

    // While a scope lives, components' creation hooks wait, so a template's tree is whole before they run.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& runtime;
    };

    // The runtime's one service of class T, made with T(Runtime&) on first use.
    template <class T>
    T& GetService() {
        auto found = services.find(std::type_index(typeid(T)));
        if (found == services.end()) {
            found = services.emplace(std::type_index(typeid(T)), std::make_unique<T>(*this)).first;
        }
        return static_cast<T&>(*found->second);
    }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Invoke(Component& target, const std::string& name, double delay);
    void CancelInvoke(const Component& target, const std::string& name);
    bool IsInvoking(const Component& target, const std::string& name) const;

private:
    friend class GameObject;

    struct RunningRoutine;
    struct PendingInvoke;
    struct PendingLoad {
        int index;
        long long dueFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    static bool IsLive(const Component& component);
    void Register(Component& component);
    void AwakeNowOrLater(Component& component);
    void AwakeTree(GameObject& object);
    void RunAwake(Component& component);
    void PerformLoad(int index);
    void RunDueLoads();
    void RunStarts();
    void RunUpdates();
    void RunRoutines();
    void RunInvokes();
    void Resume(RunningRoutine& routine);
    void Sweep();
    void ForgetRoot(GameObject& object);

    double time = 0.0;
    double deltaTime = 0.0;
    long long frame = 0;
    int activeScene = -1;
    int buildDepth = 0;
    int pendingLoadAtOnce = -1;
    bool anyDestroyed = false;
    int asyncLoadFrames = 2;
    std::map<int, SceneBuilder> scenes;
    std::vector<PendingLoad> pendingLoads;

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Component*> components;
    std::vector<Component*> pendingAwake;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;

    std::vector<std::unique_ptr<RunningRoutine>> routines;
    unsigned long long nextRoutineId = 0;
    std::vector<PendingInvoke> invokes;
    Tweens tweens;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services;
    Runtime* previous = nullptr;
};

}  // namespace Engine
