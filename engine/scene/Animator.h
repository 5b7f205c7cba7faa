// An animator's parameters: triggers that fire once and bools that hold, read by whatever plays the
// animation.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class Animator final : public Component {
public:
    void SetTrigger(const std::string& name);
    // Takes a trigger that was set, once; the player of the animation calls it.
    bool ConsumeTrigger(const std::string& name);
    int TriggerCount(const std::string& name) const;

    void SetBool(const std::string& name, bool value) { bools[name] = value; }
    bool GetBool(const std::string& name) const;

private:
    std::map<std::string, bool> pending;
    std::map<std::string, int> fired;
    std::map<std::string, bool> bools;
};

}  // namespace Engine
