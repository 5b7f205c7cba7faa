// The game's button: every click sounds first, before the listeners that windows add.
#pragma once

#include "engine/ui/Button.h"

namespace UI::Buttons {

class MyButton : public Engine::UI::Button {
public:
    MyButton();

protected:
    virtual void OtherAction() {}

private:
    void Click();
};

}  // namespace UI::Buttons
