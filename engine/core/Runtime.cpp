/*
 * Runs the game frame by frame: Step advances the clock, performs the scene loads that are due,
 * then runs the phases in enum order, which call component hooks, routines, tweens and delayed
 * calls. Destroyed things are only marked and queued at first; Sweep calls OnDestroy and frees the
 * memory, so the bare pointers in the lists stay usable until then. A new component is listed at
 * once, wakes immediately or when the outermost BuildScope closes, and gets Start in a later pass.
 * Slots and order numbers stored in the objects spare searches and must stay in step with the
 * vectors.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <exception>
#include <sstream>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

Runtime* current = nullptr;
// Every runtime alive, oldest first: when the current one goes, the youngest still alive takes its place,
// whatever order they are destroyed in.
std::vector<Runtime*> alive;

// Frame times add up in floating point; a call that is due within this margin counts as due.
constexpr double timeEpsilon = 1e-9;

}  // namespace

// The record outlives its coroutine: a null handle means the routine has ended and the record
// waits to be erased. Each record is allocated on its own, so a reference to it holds while the
// list grows.
struct Runtime::RunningRoutine {
    unsigned long long id;
    Routine::Handle handle;
    Ref<Component> owner;
    std::string ownerName;
    // Set while the coroutine is executing, when destroying its frame would be undefined
    // behaviour; a stop then only sets `stopped`, and Resume does the rest.
    bool running = false;
    bool stopped = false;
};

// A finished or cancelled call is only marked done; RunInvokes erases it after its walk, so
// indexes hold meanwhile.
struct Runtime::PendingInvoke {
    Ref<Component> target;
    std::string name;
    double due;
    long long createdFrame;
    bool done = false;
};

Runtime::Runtime() {
    alive.push_back(this);
    current = this;
}

Runtime::~Runtime() {
    for (GameObject* root : std::vector<GameObject*>(roots)) {
        if (root != nullptr) {
            root->MarkDestroyed();
        }
    }
    for (Component* component : components) {
        if (component != nullptr && component->awakened) {
            Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    // Routines end while their owners' memory still exists, as in Sweep.
    for (auto& routine : routines) {
        if (routine->handle) {
            routine->handle.destroy();
        }
    }
    // These lists hold bare pointers into the objects, so they are emptied before the objects are
    // freed.
    components.clear();
    for (HookList* list : {&updated, &lateUpdated}) {
        list->entries.clear();
        list->arrivals.clear();
    }
    objects.clear();
    // Services go last: the objects' destruction hooks may still use them, and a service may unhook its
    // phases as it goes. From here each one is looked up in the map, which knows which are still there.
    servicesGoing = true;
    knownServices.clear();
    services.clear();
    alive.erase(std::find(alive.begin(), alive.end(), this));
    if (current == this) {
        current = alive.empty() ? nullptr : alive.back();
    }
}

// The counter is shared by every runtime in the process, so a slot number means the same service
// in each of them.
std::size_t Runtime::NewServiceSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// Fills the quick lookup table. Noting slot 5 when three slots are known grows the table to six,
// with null in the slots between.
void Runtime::Know(std::size_t slot, RuntimeService* service) const {
    if (servicesGoing) {
        return;
    }
    if (slot >= knownServices.size()) {
        knownServices.resize(slot + 1, nullptr);
    }
    knownServices[slot] = service;
}

Runtime& Runtime::Current() {
    assert(current != nullptr && "no runtime is alive");
    return *current;
}

// The object goes to the end of the list and remembers its slot, which lets Sweep remove it
// without a search. A child starts with its parent's active state.
GameObject& Runtime::CreateObject(std::string name, GameObject* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    object.slot = objects.size() - 1;
    if (parent != nullptr) {
        object.parent = parent;
        object.activeInHierarchy = parent->activeInHierarchy;
        parent->children.push_back(&object);
    } else {
        AddRoot(object);
    }
    return object;
}

// Takes the object out of its parent or the root list at once, so Find no longer reaches it,
// though its memory stays until Sweep. Destroying it again does nothing.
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
}

void Runtime::Destroy(Component& component) {
    if (component.IsAlive()) {
        component.EndLife();
        QueueDestroyed(component);
    }
}

void Runtime::QueueDestroyed(GameObject& object) {
    destroyedObjects.push_back(&object);
}

// Expects the component's life to have ended already, which is what makes Relist take it off the
// every-frame lists. The flag keeps it from being queued twice; a second entry would make Sweep
// call OnDestroy again.
void Runtime::QueueDestroyed(Component& component) {
    Relist(component);
    if (!component.queuedForSweep) {
        component.queuedForSweep = true;
        destroyedComponents.push_back(&component);
    }
}

void Runtime::AddRoot(GameObject& object) {
    object.rootSlot = roots.size();
    roots.push_back(&object);
}

// Empties the slot instead of erasing it, so the rootSlot of every other root stays right. The
// comparison ignores an object whose stored slot is not its own.
void Runtime::ForgetRoot(GameObject& object) {
    if (object.rootSlot < roots.size() && roots[object.rootSlot] == &object) {
        roots[object.rootSlot] = nullptr;
        ++emptyRootSlots;
    }
}

// Closes the empty slots without changing the order of the roots, then renumbers them, since
// ForgetRoot relies on those numbers.
void Runtime::CompactRoots() {
    std::erase(roots, nullptr);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        roots[i]->rootSlot = i;
    }
    emptyRootSlots = 0;
}

bool Runtime::IsLive(const Component& component) {
    return component.IsAlive();
}

// The order number only rises and decides the calling order in the every-frame lists. The hook
// facts are shared by all components of the same dynamic type, and must be set before Relist,
// which reads them.
void Runtime::Register(Component& component) {
    component.slot = components.size();
    component.order = nextOrder++;
    component.hookFacts = &hookFacts[std::type_index(typeid(component))];
    components.push_back(&component);
    Relist(component);
    AwakeNowOrLater(component);
}

// Brings both every-frame lists in line with the component's present state. Wake and Sleep ignore
// a component that is already where it should be, so this may be called after any change, needed
// or not.
void Runtime::Relist(Component& component) {
    const bool awake = component.IsAlive() && component.enabled && component.gameObject->activeInHierarchy;
    for (HookList* list : {&updated, &lateUpdated}) {
        if (awake && !(component.hookFacts->*list->inherits)) {
            list->Wake(component);
        } else {
            list->Sleep(component);
        }
    }
}

// Gives the first entry whose order is not below the wanted one: among orders 2, 5 and 9, asking
// for 6 gives the entry of 9. Gaps keep their order number, so the binary search works across
// them.
std::vector<Runtime::HookList::Entry>::iterator Runtime::HookList::Find(std::uint64_t order) {
    return std::lower_bound(entries.begin(), entries.end(), order,
                            [](const Entry& entry, std::uint64_t wanted) { return entry.order < wanted; });
}

// Lists a component in one of four ways: at the end, in the gap it left, straight into its place
// during a pass, or among the arrivals that Settle merges later.
void Runtime::HookList::Wake(Component& component) {
    if (component.*listing != Component::Listing::Out) {
        return;
    }
    // The newest goes last, which is most of the waking: no search.
    if ((entries.empty() || entries.back().order < component.order) && arrivals.empty()) {
        entries.push_back(Entry{component.order, &component});
        component.*listing = Component::Listing::Listed;
        return;
    }
    const auto at = Find(component.order);
    if (at != entries.end() && at->order == component.order) {
        // Asleep since the last pass closed the gaps: it takes its own place back.
        at->component = &component;
        --gaps;
    } else if (walking) {
        // Ahead of the walk it is called in this pass, behind it from the next, as if it had been there.
        if (static_cast<std::size_t>(at - entries.begin()) <= cursor) {
            // With the cursor at 3, an insertion at index 1 moves the current entry to 4. Without
            // this step the walk would go on to 4 and call the same component twice.
            ++cursor;
        }
        entries.insert(at, Entry{component.order, &component});
    } else {
        // Outside a pass the insertion can wait, so many components waking together cost one merge
        // and not a shift of the list for each.
        arrivals.push_back(&component);
        component.*listing = Component::Listing::Arriving;
        return;
    }
    component.*listing = Component::Listing::Listed;
}

// Leaves a gap instead of erasing, so a pass can be under way: no entry moves and the cursor stays
// right.
void Runtime::HookList::Sleep(Component& component) {
    const Component::Listing was = std::exchange(component.*listing, Component::Listing::Out);
    // An arrival that fell asleep again is left out when the arrivals are merged.
    if (was != Component::Listing::Listed) {
        return;
    }
    // The one a pass has just called is where the walk stands.
    const auto at =
        walking && entries[cursor].component == &component ? entries.begin() + cursor : Find(component.order);
    assert(at != entries.end() && at->component == &component);
    // The order number stays behind, which keeps the list sorted and lets Wake give the component
    // its place back.
    at->component = nullptr;
    ++gaps;
}

// Merges the arrivals and drops the gaps. It moves entries, so it must not run during a pass.
// Without arrivals it closes gaps only when they are more than half: of 10 entries, 5 gaps stay
// and 6 go.
void Runtime::HookList::Settle() {
    assert(!walking);
    if (arrivals.empty()) {
        if (gaps * 2 > entries.size()) {
            std::erase_if(entries, [](const Entry& entry) { return entry.component == nullptr; });
            gaps = 0;
        }
        return;
    }
    std::sort(arrivals.begin(), arrivals.end(),
              [](const Component* a, const Component* b) { return a->order < b->order; });
    std::vector<Entry> merged;
    // The count of gaps must be exact here, as it is subtracted from the size: 10 entries with 3
    // gaps and 2 arrivals need room for 9.
    merged.reserve(entries.size() - gaps + arrivals.size());
    auto next = entries.begin();
    for (Component* arrival : arrivals) {
        // Woken, slept and woken again, it arrived twice: the first copy takes its place.
        if (arrival->*listing != Component::Listing::Arriving) {
            continue;
        }
        for (; next != entries.end() && next->order < arrival->order; ++next) {
            if (next->component != nullptr) {
                merged.push_back(*next);
            }
        }
        merged.push_back(Entry{arrival->order, arrival});
        // Besides recording the new place, this is what makes the loop skip a second copy of the
        // same arrival.
        arrival->*listing = Component::Listing::Listed;
    }
    for (; next != entries.end(); ++next) {
        if (next->component != nullptr) {
            merged.push_back(*next);
        }
    }
    entries = std::move(merged);
    arrivals.clear();
    gaps = 0;
}

// Inside a BuildScope the component waits for the scope to close. Outside one, a component on an
// inactive object is left asleep until AwakeTree reaches it.
void Runtime::AwakeNowOrLater(Component& component) {
    if (buildDepth > 0) {
        pendingAwake.push_back(&component);
    } else if (component.gameObject->ActiveInHierarchy()) {
        RunAwake(component);
    }
}

// Wakes a tree from the top down, an object's own components before its children. A destroyed or
// switched-off object ends the descent, and components that have already woken are passed over, so
// each gets Awake once.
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
    // Marked and queued before the hook runs: an Awake that leads back here through AwakeTree
    // finds the mark, and components woken from inside it come after this one in the Start queue.
    component.awakened = true;
    pendingStart.push_back(&component);
    Guard(component, "Awake", [&] { component.Awake(); });
}

// Scopes nest; only the closing of the outermost one wakes what was built.
Runtime::BuildScope::BuildScope(Runtime& runtime) : runtime(runtime) {
    ++runtime.buildDepth;
}

Runtime::BuildScope::~BuildScope() {
    if (--runtime.buildDepth > 0) {
        return;
    }
    // The depth is already 0 here, so an Awake hook may open a scope of its own; taking the list
    // first keeps that scope from waking these components too.
    const std::vector<Component*> waiting = std::move(runtime.pendingAwake);
    runtime.pendingAwake.clear();
    for (Component* component : waiting) {
        // The building code may have destroyed or switched off part of the tree by now. What is
        // inactive is dropped here and left to AwakeTree.
        if (component->IsAlive() && !component->awakened && component->gameObject->ActiveInHierarchy()) {
            runtime.RunAwake(*component);
        }
    }
    if (runtime.pendingLoadAtOnce >= 0) {
        // Reset before loading, because PerformLoad opens another scope whose closing comes
        // through here again and would otherwise repeat the load without end.
        const int index = std::exchange(runtime.pendingLoadAtOnce, -1);
        runtime.PerformLoad(index);
    }
}

// Registering an index again replaces its builder.
void Runtime::RegisterScene(int index, SceneBuilder builder) {
    scenes[index] = std::move(builder);
}

// Outside a build, the new scene is built and its active components are awake when this returns.
void Runtime::LoadScene(int index) {
    if (!HasScene(index)) {
        Log::Error("Scene " + std::to_string(index) + " is not in the build");
        return;
    }
    // A load asked for while a tree is being built waits until that tree is whole.
    if (buildDepth > 0) {
        // One slot only: of several loads asked for during the same build, the last wins.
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
    // Were asyncLoadFrames 2, a load asked for in frame 10 would run at the start of frame 12,
    // before that frame's phases.
    pendingLoads.push_back({index, frame + asyncLoadFrames, operation});
    return operation;
}

// Destroys the roots not marked to be kept, and their memory stays until the next Sweep. The old
// scene goes before the builder runs, so a search by name during the build does not find its
// objects.
void Runtime::PerformLoad(int index) {
    for (GameObject* root : std::vector<GameObject*>(roots)) {
        if (root != nullptr && !root->keepOnLoad) {
            Destroy(*root);
        }
    }
    activeScene = index;
    // Holds back every Awake until the builder has returned, so the hooks see the whole scene.
    BuildScope scope(*this);
    scenes.at(index)(*this);
}

void Runtime::RunDueLoads() {
    // Takes the list first: a load requested while one of these scenes is built joins the fresh
    // list and is not looked at in this pass.
    const std::vector<PendingLoad> loads = std::move(pendingLoads);
    pendingLoads.clear();
    for (const PendingLoad& load : loads) {
        if (load.dueFrame <= frame) {
            PerformLoad(load.index);
            // Finished only after the scene is built and awake, so a routine waiting on the
            // operation resumes into a complete scene.
            load.operation->Finish();
        } else {
            load.operation->SetProgress(0.9f);
            pendingLoads.push_back(load);
        }
    }
}

// PerformLoad looks at roots alone, so the mark goes on the topmost parent and keeps that whole
// tree.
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
        if (root != nullptr && root->IsAlive() && !root->hidden) {
            visible.push_back(root);
        }
    }
    return visible;
}

// Searches depth first with its own stack. Pushing in reverse makes the earliest come off first:
// with roots A and B and a child A1 under A, the order is A, A1, B. Inactive and hidden objects
// are found too; null means no match.
GameObject* Runtime::Find(const std::string& name) const {
    std::vector<GameObject*> open(roots.rbegin(), roots.rend());
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        if (object == nullptr || !object->IsAlive()) {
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
    // A frame of no time, negative time or NaN would run every hook with a time that moves nothing or
    // backwards; the command line refuses such a value, and so does the frame loop.
    if (!std::isfinite(dt) || dt <= 0.0) {
        std::ostringstream shown;
        shown << dt;
        Log::Error("A frame time must be finite and above 0, not " + shown.str() + "; the frame is skipped");
        return;
    }
    ++frame;
    // A pause stops time but not frames: hooks and NextFrame waits go on, while waits in seconds
    // and delayed calls stand still.
    deltaTime = paused ? 0.0 : dt;
    time += deltaTime;
    tweens.BeginFrame(frame);
    RunDueLoads();
    for (std::size_t phase = 0; phase < static_cast<std::size_t>(FramePhase::Count); ++phase) {
        RunPhase(static_cast<FramePhase>(phase));
    }
}

// In each phase the runtime's own work comes first and the hooks added through HookPhase follow;
// the sweep is the exception.
void Runtime::RunPhase(FramePhase phase) {
    switch (phase) {
        case FramePhase::Start:
            RunStarts();
            break;
        case FramePhase::Update:
            RunUpdates();
            break;
        case FramePhase::Routines:
            RunRoutines();
            break;
        case FramePhase::Tweens:
            tweens.Advance(deltaTime);
            RunInvokes();
            break;
        case FramePhase::LateUpdate:
            RunLateUpdates();
            break;
        case FramePhase::Sweep:
            // Hooks run before the memory is freed, so they can still look at what was destroyed
            // in this frame. The return below keeps them from running a second time.
            RunHooks(phase);
            Sweep();
            return;
        default:
            break;
    }
    RunHooks(phase);
}

void Runtime::RunHooks(FramePhase phase) {
    // A copy: a hook may add or remove hooks, which count from the next frame.
    const std::vector<PhaseHook> hooks = phaseHooks[static_cast<std::size_t>(phase)];
    for (const PhaseHook& hook : hooks) {
        // Caught one by one, so a hook that fails with a standard exception does not keep the
        // others from running.
        try {
            hook.hook();
        } catch (const std::exception& error) {
            Log::Error(hook.owner + " failed in the " + std::string(NameOf(phase)) +
                       " phase: " + error.what());
        }
    }
}

PhaseHookId Runtime::HookPhase(FramePhase phase, std::string owner, std::function<void()> hook) {
    phaseHooks[static_cast<std::size_t>(phase)].push_back({++nextHookId, std::move(owner), std::move(hook)});
    return PhaseHookId{nextHookId};
}

// The id does not tell the phase, so every phase is searched; an unknown id removes nothing.
void Runtime::UnhookPhase(PhaseHookId id) {
    for (auto& hooks : phaseHooks) {
        std::erase_if(hooks, [&](const PhaseHook& hook) { return hook.id == id.id; });
    }
}

void Runtime::RunStarts() {
    // Components that wake during this pass join the emptied queue and get their Start in the next
    // pass.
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
        // Set before the hook, so Start is not called again for this component, whatever the hook
        // does.
        component->started = true;
        Guard(*component, "Start", [&] { component->Start(); });
    }
    // Those still inactive keep their place ahead of components created by this pass.
    pendingStart.insert(pendingStart.begin(), notYet.begin(), notYet.end());
}

void Runtime::RunUpdates() {
    RunEveryFrame(updated);
}

void Runtime::RunLateUpdates() {
    RunEveryFrame(lateUpdated);
}

// Serves Update and LateUpdate alike: the list carries the hook to call, its name for reports, and
// which fact tells that a class does not override it.
void Runtime::RunEveryFrame(HookList& list) {
    list.Settle();
    // Components created by a hook in this pass wait for their first frame; they come from `newest` on.
    const std::uint64_t newest = nextOrder;
    // From here Wake inserts directly into the entries and moves the cursor along.
    list.walking = true;
    for (list.cursor = 0; list.cursor < list.entries.size(); ++list.cursor) {
        // A copy, since a hook that wakes a component may insert into the vector and move its
        // storage.
        const HookList::Entry entry = list.entries[list.cursor];
        // If the next order number was 40 when the pass began, entries from 40 on are new. The
        // list is sorted, so the first of them ends the walk.
        if (entry.order >= newest) {
            break;
        }
        Component* component = entry.component;
        if (component == nullptr || !component->started) {
            continue;
        }
        if (!(component->hookFacts->*list.inherits)) {
            Guard(*component, list.name, [&] { (component->*list.hook)(); });
        }
        // The base's empty hook ran, for this one or another of its class: nothing to call for it again.
        if (component->hookFacts->*list.inherits) {
            list.Sleep(*component);
        }
    }
    list.walking = false;
    list.Settle();
}

// Runs the routine up to its first wait before returning. With a destroyed owner the coroutine is
// freed without having run, and the handle returned is empty.
RoutineHandle Runtime::StartRoutine(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!owner.IsAlive()) {
        handle.destroy();
        return {};
    }
    // Lets Sweep skip the search through all routines for components that never had one.
    owner.ranRoutines = true;
    routines.push_back(std::make_unique<RunningRoutine>(
        RunningRoutine{++nextRoutineId, handle, Ref<Component>(owner), owner.GetClass().FullName()}));
    RunningRoutine& running = *routines.back();
    Resume(running);
    return RoutineHandle{running.id};
}

// Runs the coroutine to its next wait, then frees it if it failed, finished or was stopped
// meanwhile. A finished one stays suspended at its end, so it has to be destroyed by hand.
void Runtime::Resume(RunningRoutine& routine) {
    routine.running = true;
    routine.handle.resume();
    routine.running = false;
    // The pointer is copied out because the promise goes with the frame.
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

// Only the handle is cleared; the record stays until RunRoutines or Sweep erases it, so a routine
// may stop others while the list is being walked.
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

// Already false for a routine that has been told to stop but has not yet suspended, and for one
// whose owner is destroyed.
bool Runtime::IsRunning(RoutineHandle handle) const {
    return std::any_of(routines.begin(), routines.end(), [&](const auto& routine) {
        return routine->id == handle.id && routine->handle && !routine->stopped && routine->owner;
    });
}

void Runtime::RunRoutines() {
    // Fixed at the start: a routine started during the pass has just run to its first wait.
    // Walking by index holds even when the list grows.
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

// Cancels every pending call of that name on the target. They are only marked, since this may be
// called from inside RunInvokes.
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

// Due calls run in the order they were scheduled, not by due time. Calls added meanwhile lie
// beyond the fixed count and wait for a later frame.
void Runtime::RunInvokes() {
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].done || !invokes[i].target) {
            invokes[i].done = true;
            continue;
        }
        // A call scheduled in frame 7 runs in frame 8 at the earliest, even with no delay.
        if (invokes[i].createdFrame >= frame || time + timeEpsilon < invokes[i].due) {
            continue;
        }
        // Marked before the call, so the operation can schedule itself again and IsInvoking
        // reports only the new one.
        invokes[i].done = true;
        // Copies: the call may schedule more invokes and move the list.
        Component* target = invokes[i].target.Get();
        const std::string name = invokes[i].name;
        Guard(*target, "Invoke", [&] { target->CallOperation(name); });
    }
    std::erase_if(invokes, [](const PendingInvoke& invoke) { return invoke.done; });
}

void Runtime::Sweep() {
    // Stands before the early return, so the roots are tidied even when nothing waits to be freed.
    if (emptyRootSlots * 2 > roots.size()) {
        CompactRoots();
    }
    if (destroyedComponents.empty() && destroyedObjects.empty()) {
        return;
    }
    // Destruction hooks may destroy more; the queue grows while it is walked, until nothing new comes.
    bool routinesToEnd = false;
    bool awaitingStart = false;
    for (std::size_t i = 0; i < destroyedComponents.size(); ++i) {
        Component* component = destroyedComponents[i];
        routinesToEnd = routinesToEnd || component->ranRoutines;
        awaitingStart = awaitingStart || (component->awakened && !component->started);
        // A component that never woke gets no OnDestroy.
        if (component->awakened) {
            Guard(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
    // A routine's frame may point into its owner, so it ends before the owner's memory goes.
    if (routinesToEnd) {
        for (auto& routine : routines) {
            if (routine->handle && !routine->owner) {
                routine->handle.destroy();
                routine->handle = nullptr;
            }
        }
        std::erase_if(routines, [](const auto& routine) { return !routine->handle; });
    }
    auto dead = [](const Component* component) { return !component->IsAlive(); };
    if (awaitingStart) {
        // The start queue holds bare pointers, so the dead must leave it before their memory is
        // freed.
        std::erase_if(pendingStart, dead);
    }
    std::erase_if(pendingAwake, dead);
    // Before the memory goes: the destroyed left the every-frame lists as they were marked, but an arrival
    // not yet merged is still held there.
    auto leaving = [](const Component* component) { return component->queuedForSweep; };
    std::erase_if(updated.arrivals, leaving);
    std::erase_if(lateUpdated.arrivals, leaving);
    for (Component* component : destroyedComponents) {
        // Emptied and not erased, so the slots of the other components stay right until
        // CompactComponents renumbers them.
        components[component->slot] = nullptr;
        ++emptyComponentSlots;
        // A component destroyed on its own goes from its living object; a destroyed object takes all of
        // its components with it below.
        GameObject& owner = *component->gameObject;
        if (owner.IsAlive()) {
            // The object owns the component, so this erase frees it.
            std::erase_if(owner.components, [&](const auto& held) { return held.get() == component; });
        }
    }
    destroyedComponents.clear();
    for (GameObject* object : destroyedObjects) {
        // Read first, because the move below frees this object.
        const std::size_t slot = object->slot;
        if (slot + 1 != objects.size()) {
            // The last object fills the hole: removing slot 2 of 6 moves the object in slot 5 to
            // slot 2. It may be queued for removal itself, so its slot is updated before its turn
            // comes.
            objects[slot] = std::move(objects.back());
            objects[slot]->slot = slot;
        }
        objects.pop_back();
    }
    destroyedObjects.clear();
    if (emptyComponentSlots * 2 > components.size()) {
        CompactComponents();
    }
}

// The components keep their sequence and order numbers; only their slots change.
void Runtime::CompactComponents() {
    std::erase(components, nullptr);
    for (std::size_t i = 0; i < components.size(); ++i) {
        components[i]->slot = i;
    }
    emptyComponentSlots = 0;
}

}  // namespace Engine
