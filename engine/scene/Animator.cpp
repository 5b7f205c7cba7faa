/*
 * Keeps each trigger as a pending flag and a running count of sets: consuming clears the flag but
 * leaves the count, and two sets before a consume still yield one.
 */
#include "engine/scene/Animator.h"

namespace Engine {

void Animator::SetTrigger(const std::string& name) {
    pending[name] = true;
    ++fired[name];
}

bool Animator::ConsumeTrigger(const std::string& name) {
    auto found = pending.find(name);
    if (found == pending.end() || !found->second) {
        return false;
    }
    found->second = false;
    return true;
}

int Animator::TriggerCount(const std::string& name) const {
    auto found = fired.find(name);
    return found == fired.end() ? 0 : found->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

}  // namespace Engine
