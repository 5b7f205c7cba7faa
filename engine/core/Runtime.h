// The runtime: owns the scene objects, the frame clock, scenes, routines, tweens, delayed calls and the
// services (input, physics, audio, render world, and whatever a front end installs).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"  // Required for: the every-frame lists' members of Component
#include "engine/core/FramePhase.h"
#include "engine/core/Routine.h"
#include "engine/core/Tweens.h"

namespace Engine {

class GameObject;

// A system that belongs to one runtime (physics, input, audio, a front end's renderer); it outlives the
// runtime's objects, which may use it until the last of them has gone. A service that works every frame
// hooks a phase.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;
};

// Identifies a phase hook, to take it off again.
struct PhaseHookId {
    unsigned long long id = 0;
    explicit operator bool() const { return id != 0; }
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

    // One frame: scene loads that are due, then the phases in their order (FramePhase). Each component
    // hook and each phase hook is guarded: a failure is logged and the frame goes on.
    // A frame time that is not finite or not above 0 is refused with one line, and no frame runs.
    void Step(double dt);

    // Runs `hook` in every frame's `phase`, after the runtime's own work of that phase, in the order hooks
    // were added; `owner` names it in failure lines.
    PhaseHookId HookPhase(FramePhase phase, std::string owner, std::function<void()> hook);
    void UnhookPhase(PhaseHookId id);

    // Asked by the game (or a window being closed); the frame loop ends after the current frame.
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    // While paused, frames still run (input, the interface, first-frame and every-frame hooks) but game time
    // stands still: the frame time is 0, so tweens, routines waiting on seconds, delayed calls and physics
    // stay where they are and go on from there when the pause ends.
    void SetPaused(bool value) { paused = value; }
    bool IsPaused() const { return paused; }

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
            if (component == nullptr || !IsLive(*component)) {
                continue;
            }
            if (auto* found = ComponentAs<T>(component)) {
                return found;
            }
        }
        return nullptr;
    }
    // Every live object, roots and children, in no particular order.
    std::size_t ObjectCount() const { return objects.size(); }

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
        if (T* found = FindService<T>()) {
            return *found;
        }
        return InstallService<T>(std::make_unique<T>(*this));
    }
    // The service of class T if there is one yet.
    template <class T>
    T* FindService() const {
        // Asked for many times a frame: found once in the map, then by the class's place in a list.
        const std::size_t slot = ServiceSlot<T>();
        if (slot < knownServices.size() && knownServices[slot] != nullptr) {
            return static_cast<T*>(knownServices[slot]);
        }
        auto found = services.find(std::type_index(typeid(T)));
        if (found == services.end()) {
            return nullptr;
        }
        Know(slot, found->second.get());
        return static_cast<T*>(found->second.get());
    }
    // Takes the service of class T away now, if there is one (a front end's renderer while its window lives).
    template <class T>
    void RemoveService() {
        Know(ServiceSlot<T>(), nullptr);
        services.erase(std::type_index(typeid(T)));
    }
    // Puts a service made elsewhere (a front end's) in the place of class T, replacing any there.
    template <class T>
    T& InstallService(std::unique_ptr<T> service) {
        T& installed = *service;
        // Known first: one it replaces may look its class up as it goes, and finds the new one, as the map
        // gives it.
        Know(ServiceSlot<T>(), &installed);
        services[std::type_index(typeid(T))] = std::move(service);
        return installed;
    }

    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    void Invoke(Component& target, const std::string& name, double delay);
    void CancelInvoke(const Component& target, const std::string& name);
    bool IsInvoking(const Component& target, const std::string& name) const;

private:
    friend class Component;
    friend class GameObject;

    struct RunningRoutine;
    struct PendingInvoke;
    struct PendingLoad {
        int index;
        long long dueFrame;
        std::shared_ptr<AsyncOperation> operation;
    };

    struct PhaseHook {
        unsigned long long id;
        std::string owner;
        std::function<void()> hook;
    };

    // The awake components (alive, enabled, on an object active in the hierarchy) whose class may have this
    // list's every-frame hook, in creation order; one that sleeps leaves it, so a pass visits only those it
    // calls.
    struct HookList {
        struct Entry {
            std::uint64_t order;
            Component* component;  // empty: a gap where one went to sleep, closed between passes
        };

        HookList(void (Component::*hook)(), bool Component::HookFacts::*inherits,
                 Component::Listing Component::*listing, const char* name)
            : hook(hook), inherits(inherits), listing(listing), name(name) {}

        void (Component::*hook)();
        bool Component::HookFacts::*inherits;
        Component::Listing Component::*listing;
        const char* name;
        std::vector<Entry> entries;
        // Woken between passes where an append would break the order; merged in before the next pass, so
        // waking many at once costs one merge rather than an insertion each.
        std::vector<Component*> arrivals;
        std::size_t gaps = 0;
        // While a pass walks the list, the place it has reached: an insertion ahead of it moves it on.
        std::size_t cursor = 0;
        bool walking = false;

        void Wake(Component& component);
        void Sleep(Component& component);
        // Merges the arrivals and closes the gaps; never while walking.
        void Settle();
        std::vector<Entry>::iterator Find(std::uint64_t order);
    };

    static bool IsLive(const Component& component);
    void Register(Component& component);
    // Puts the component in or out of the every-frame lists as it is awake or asleep now.
    void Relist(Component& component);
    void AwakeNowOrLater(Component& component);
    void AwakeTree(GameObject& object);
    void RunAwake(Component& component);
    void PerformLoad(int index);
    void RunDueLoads();
    void RunPhase(FramePhase phase);
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunEveryFrame(HookList& list);
    void RunRoutines();
    void RunInvokes();
    void Resume(RunningRoutine& routine);
    void Sweep();
    void AddRoot(GameObject& object);
    void ForgetRoot(GameObject& object);
    // Called for every object and component as it is marked destroyed, so the sweep visits only those.
    void QueueDestroyed(GameObject& object);
    void QueueDestroyed(Component& component);
    void CompactComponents();
    void CompactRoots();

    double time = 0.0;
    double deltaTime = 0.0;
    bool paused = false;
    long long frame = 0;
    int activeScene = -1;
    int buildDepth = 0;
    int pendingLoadAtOnce = -1;
    int asyncLoadFrames = 2;
    bool quitRequested = false;
    std::map<int, SceneBuilder> scenes;
    std::vector<PendingLoad> pendingLoads;

    // Ownership of every object; an object knows its slot, so removing it costs the same at any size.
    std::vector<std::unique_ptr<GameObject>> objects;
    // The scene's top objects in creation order; a root that leaves the top empties its slot, like the
    // component table.
    std::vector<GameObject*> roots;
    std::size_t emptyRootSlots = 0;
    // Every component in creation order, for the hook passes; a swept one leaves an empty slot until
    // enough have gathered to close the gaps.
    std::vector<Component*> components;
    std::size_t emptyComponentSlots = 0;
    std::uint64_t nextOrder = 0;
    // A class is taken to have its own Update (LateUpdate) until the base's hook has run once for one of its
    // components; its components then leave the list for good, and those made later never join it.
    std::unordered_map<std::type_index, Component::HookFacts> hookFacts;
    HookList updated{&Component::Update, &Component::HookFacts::inheritsUpdate, &Component::updateListing,
                     "Update"};
    HookList lateUpdated{&Component::LateUpdate, &Component::HookFacts::inheritsLateUpdate,
                         &Component::lateUpdateListing, "LateUpdate"};
    std::vector<Component*> pendingAwake;
    std::vector<Component*> pendingStart;
    std::vector<GameObject*> destroyedObjects;
    std::vector<Component*> destroyedComponents;

    std::vector<std::unique_ptr<RunningRoutine>> routines;
    unsigned long long nextRoutineId = 0;
    std::vector<PendingInvoke> invokes;
    Tweens tweens;
    std::array<std::vector<PhaseHook>, static_cast<std::size_t>(FramePhase::Count)> phaseHooks;
    unsigned long long nextHookId = 0;
    std::unordered_map<std::type_index, std::unique_ptr<RuntimeService>> services;
    // The services found so far, by their classes' places; nothing is kept once the services start to go.
    mutable std::vector<RuntimeService*> knownServices;
    bool servicesGoing = false;

    // A place for each class of service, the same in every runtime: a name for the class, like its typeid.
    static std::size_t NewServiceSlot();
    template <class T>
    static std::size_t ServiceSlot() {
        static const std::size_t slot = NewServiceSlot();
        return slot;
    }
    void Know(std::size_t slot, RuntimeService* service) const;
};

}  // namespace Engine
