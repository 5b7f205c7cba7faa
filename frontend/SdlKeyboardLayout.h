// What the player's keyboard prints on each key, as the window system reports its layout now: the game's
// key codes go by where a letter or digit key sits, so an AZERTY keyboard prints Z on the key that walks
// forward.
#pragma once

#include <string>

#include "engine/core/KeyboardLayout.h"

namespace Frontend {

class SdlKeyboardLayout final : public Engine::KeyboardLayout {
public:
    using Engine::KeyboardLayout::KeyboardLayout;

    std::string Printed(int key) const override;
};

}  // namespace Frontend
