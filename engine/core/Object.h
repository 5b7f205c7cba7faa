// Base of everything that can be destroyed while others still hold handles to it, and the weak handle itself.
#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/ClassId.h"

namespace Engine {

class Object {
public:
    Object() : life(std::make_shared<char>()) {}
    // A copy is a new object: it gets its own life, handles to the original do not follow it.
    Object(const Object&) : life(std::make_shared<char>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // False from the moment the object is destroyed, even before the memory goes.
    bool IsAlive() const { return life != nullptr; }
    ClassId GetClass() const { return ClassId::OfObject(*this); }

protected:
    void EndLife() { life.reset(); }

private:
    template <class T>
    friend class Ref;
    std::shared_ptr<char> life;
};

// Weak handle: reads as empty once its target has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr && target->life) {
            object = target;
            life = target->life;
        }
    }
    Ref(T& target) : Ref(&target) {}
    // Only towards a base class; a downcast goes through RefCast, which checks.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return life.expired() ? nullptr : object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* object = nullptr;
    std::weak_ptr<char> life;
};

// The handle's target as a T, or an empty handle when the target is gone or is not a T.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace Engine
