// A call into a component that may throw: a failure is one error line naming the class and the hook, and
// the caller goes on, so one bad component never stops the frame.
#pragma once

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace Engine {

template <class Call>
void Guard(const Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(component.GetClass().FullName() + "." + hook + " failed: " + error.what());
    }
}

}  // namespace Engine
