// Base of the controllers configured as data; the registry runs a copy of each.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "game/core/IController.h"

namespace Core {

class Controller : public Engine::Object, public IController {
public:
    void OnInitialize() override {}
    void OnStart() override {}
    void Save() override {}
    void SetPause(bool value) final {
        pause = value;
        OnPause(value);
    }
    bool IsPaused() const { return pause; }

    // The registry's run-time copy: same class, same configured values.
    virtual std::unique_ptr<Controller> Clone() const = 0;

protected:
    virtual void OnPause(bool) {}

    bool pause = true;
};

}  // namespace Core
