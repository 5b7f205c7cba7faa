// State that a class keeps for the whole run (a singleton's instance, a start signal that outlives scenes)
// lives in the runtime, once per runtime, never in the process.
#pragma once

#include "engine/core/Runtime.h"

namespace Engine {

template <class Owner, class T>
class PerRuntimeValue final : public RuntimeService {
public:
    explicit PerRuntimeValue(Runtime&) {}
    T value{};
};

// The runtime's one T for `Owner`, made empty on first use.
template <class Owner, class T>
T& PerRuntime(Runtime& runtime) {
    return runtime.GetService<PerRuntimeValue<Owner, T>>().value;
}

}  // namespace Engine
