// Scene singletons: the first live instance of a class stays; a later one removes its own scene object.
#pragma once

#include <string>

#include "engine/core/ClassId.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRuntime.h"
#include "engine/core/Runtime.h"

namespace Core {

template <class T>
class Singleton : public Engine::Component {
public:
    // The live instance, or empty after an error line naming the class.
    static T* Instance() {
        if (T* live = Slot(Engine::Runtime::Current()).Get()) {
            return live;
        }
        Engine::Log::Error(Engine::ClassId::Of<T>().FullName() + "  не найден!!!");
        return nullptr;
    }
    // The live instance or empty, in silence, for a caller that has a way without it.
    static T* Find() { return Slot(Engine::Runtime::Current()).Get(); }

protected:
    void Awake() final {
        Engine::Ref<T>& slot = Slot(GetRuntime());
        if (slot) {
            GetRuntime().Destroy(GetGameObject());
            return;
        }
        slot = static_cast<T*>(this);
        AfterAwake();
    }
    virtual void AfterAwake() {}

private:
    static Engine::Ref<T>& Slot(Engine::Runtime& runtime) {
        return Engine::PerRuntime<Singleton<T>, Engine::Ref<T>>(runtime);
    }
};

}  // namespace Core
