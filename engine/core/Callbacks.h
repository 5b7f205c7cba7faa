// Callback lists: listeners join and leave at run time; a raise calls those joined when it began, in join
// order.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ClassId.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

// An operation bound to an object. Binding the same member operation to the same object twice gives equal
// listeners; a listener made from a plain function is equal only to its own copies.
template <class... Args>
class Listener {
public:
    template <class T>
    static Listener Bind(T& object, void (T::*method)(Args...)) {
        Listener listener;
        if constexpr (std::is_base_of_v<Object, T>) {
            // A destroyed target reads as absent, so a late raise skips it instead of calling into freed
            // memory.
            listener.call = [target = Ref<T>(object), method](Args... args) {
                if (T* alive = target.Get()) {
                    (alive->*method)(args...);
                }
            };
        } else {
            listener.call = [target = &object, method](Args... args) { (target->*method)(args...); };
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            listener.owner = Ref<const Object>(static_cast<const Object*>(&object));
            listener.tracked = true;
        }
        listener.object = &object;
        listener.ownerType = &typeid(T);
        listener.methodType = &typeid(method);
        static_assert(sizeof(method) <= sizeof(listener.method));
        std::memcpy(listener.method.data(), &method, sizeof(method));
        return listener;
    }

    static Listener Function(std::function<void(Args...)> function) {
        static unsigned long long nextId = 0;
        Listener listener;
        listener.call = std::move(function);
        listener.functionId = ++nextId;
        return listener;
    }

    void operator()(Args... args) const { call(args...); }
    // Who failed, for the log: the bound object's class.
    std::string OwnerName() const {
        return ownerType != nullptr ? ClassId(*ownerType).FullName() : "A function";
    }
    // Bound to an object that has been destroyed: it will never be called again.
    bool IsExpired() const { return tracked && !owner; }

    bool operator==(const Listener& other) const {
        if (functionId != 0 || other.functionId != 0) {
            return functionId == other.functionId;
        }
        return object == other.object && *methodType == *other.methodType && method == other.method;
    }

private:
    std::function<void(Args...)> call;
    const void* object = nullptr;
    const std::type_info* ownerType = nullptr;
    const std::type_info* methodType = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> method{};
    unsigned long long functionId = 0;
    Ref<const Object> owner;
    bool tracked = false;
};

template <class... Args>
class Callbacks {
public:
    using ListenerType = Listener<Args...>;

    void Join(const ListenerType& listener) {
        // Listeners of destroyed objects go first, so a new object at a reused address is not mistaken for
        // them.
        auto& list = Writable();
        std::erase_if(list, [](const ListenerType& joined) { return joined.IsExpired(); });
        list.push_back(listener);
    }

    template <class T>
    void Join(T& object, void (T::*method)(Args...)) {
        Join(ListenerType::Bind(object, method));
    }

    // Joins a plain function; keep the result to leave again.
    ListenerType Join(std::function<void(Args...)> function) {
        ListenerType listener = ListenerType::Function(std::move(function));
        Join(listener);
        return listener;
    }

    // Removes the most recent joining of the listener; absent listeners are ignored.
    void Leave(const ListenerType& listener) {
        if (!Contains(listener)) {
            return;
        }
        auto& list = Writable();
        auto found = std::find(list.rbegin(), list.rend(), listener);
        list.erase(std::next(found).base());
    }

    template <class T>
    void Leave(T& object, void (T::*method)(Args...)) {
        Leave(ListenerType::Bind(object, method));
    }

    void Raise(Args... args) const {
        if (!listeners || listeners->empty()) {
            return;
        }
        // The snapshot keeps this raise's set fixed while listeners join or leave. One failing listener is
        // reported and the others still hear the raise.
        const std::shared_ptr<const std::vector<ListenerType>> snapshot = listeners;
        for (const ListenerType& listener : *snapshot) {
            try {
                listener(args...);
            } catch (const std::exception& error) {
                Log::Error(listener.OwnerName() + " listener failed: " + error.what());
            }
        }
    }

    bool Contains(const ListenerType& listener) const {
        return listeners &&
               std::any_of(listeners->begin(), listeners->end(), [&](const ListenerType& joined) {
                   return !joined.IsExpired() && joined == listener;
               });
    }
    bool HasListeners() const { return listeners && !listeners->empty(); }
    int Count() const { return listeners ? static_cast<int>(listeners->size()) : 0; }
    void Clear() { listeners.reset(); }

private:
    // Copy on write: a raise in progress holds the old list, so changes go to a fresh one.
    std::vector<ListenerType>& Writable() {
        if (!listeners) {
            listeners = std::make_shared<std::vector<ListenerType>>();
        } else if (listeners.use_count() > 1) {
            listeners = std::make_shared<std::vector<ListenerType>>(*listeners);
        }
        return *listeners;
    }

    std::shared_ptr<std::vector<ListenerType>> listeners;
};

}  // namespace Engine
