// Base of the controllers that live on scene objects; each registers itself on its first frame.
#pragma once

#include "engine/core/Component.h"
#include "game/core/IController.h"

namespace Core {

class MonoController : public Engine::Component, public IController {
public:
    void OnInitialize() override {}
    void OnStart() override {}
    void Save() override {}
    void SetPause(bool value) final {
        isPause = value;
        OnPause(value);
    }
    bool IsPaused() const { return isPause; }

protected:
    virtual void OnPause(bool) {}
    void Start() final;

    bool isPause = false;
};

}  // namespace Core
