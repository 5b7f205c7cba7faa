// The class of the windows' close buttons.
#pragma once

#include "game/ui/MyButton.h"

namespace UI::Buttons {

class CloseButton final : public MyButton {};

}  // namespace UI::Buttons
