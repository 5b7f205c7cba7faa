// What the controller registry asks of every controller.
#pragma once

#include "game/core/IInitialize.h"

namespace Core {

class IController : public IInitialize {
public:
    virtual void SetPause(bool value) = 0;
    virtual void Save() = 0;
};

}  // namespace Core
