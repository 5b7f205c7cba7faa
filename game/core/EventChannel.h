// One channel of the event bus: a callback list that refuses a second subscription of the same listener.
#pragma once

#include "engine/core/Callbacks.h"
#include "engine/core/Log.h"

namespace Core {

template <class... Args>
class EventChannel {
public:
    using Listener = Engine::Listener<Args...>;

    void Subscribe(const Listener& sender) {
        if (list.HasListeners() && list.Contains(sender)) {
            // One text for every channel: listeners and tools match on it.
            Engine::Log::Error("Try 2 subscribes on ChangeGoldEvent");
            return;
        }
        list.Join(sender);
    }
    void Unsubscribe(const Listener& sender) { list.Leave(sender); }
    void Raise(Args... args) const { list.Raise(args...); }
    int Count() const { return list.Count(); }

private:
    Engine::Callbacks<Args...> list;
};

// A bus listener: a member operation bound to its object.
template <class T, class... Args>
Engine::Listener<Args...> Bind(T& object, void (T::*method)(Args...)) {
    return Engine::Listener<Args...>::Bind(object, method);
}

}  // namespace Core
