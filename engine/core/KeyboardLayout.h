// What the player's keyboard prints on each key, for prompts that name keys: the key codes go by where a
// key sits, and an AZERTY keyboard prints Z where a QWERTY one prints W. Without a front end to ask, the
// keys print what a US keyboard does; a front end installs its own.
#pragma once

#include <string>

#include "engine/core/Runtime.h"

namespace Engine {

class KeyboardLayout : public RuntimeService {
public:
    explicit KeyboardLayout(Runtime&) {}

    static KeyboardLayout& Of(Runtime& runtime) { return runtime.GetService<KeyboardLayout>(); }

    // The character on the key, in UTF-8 and upper case where it has one; empty for a key that prints no
    // character (Space, Escape, the arrows, the function keys).
    virtual std::string Printed(int key) const;
};

}  // namespace Engine
