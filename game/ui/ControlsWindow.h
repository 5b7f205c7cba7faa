// The controls page of the pause menu: each action beside the keys that do it (on a phone, the controls on
// the screen); every text is its tree's, so the page has nothing of its own but its class.
#pragma once

#include "game/ui/PauseWindow.h"

namespace UI::Windows {

class ControlsWindow final : public PausePage {};

}  // namespace UI::Windows
