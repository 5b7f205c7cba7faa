// Base of every level object the game deals with: an id, a start-up hook and an outline.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Entities {

class SceneObject : public Engine::Component {
public:
    int Id = 0;
    // Where a factory built on this object stands; set on deposits only.
    Engine::Ref<Engine::GameObject> positionForFactory;

    // Called once for each level object listed for start-up.
    virtual void Init() {}

    int GetId() const { return Id; }
    Engine::GameObject* GetPositionForFactoty() const { return positionForFactory.Get(); }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    void EnableOutline();
    void DisableOutline();

protected:
    bool isActive = true;
};

// A level object the player can use.
class InteractObject : public SceneObject {
public:
    virtual void Interact() = 0;
    virtual void CancelInteract() = 0;
};

}  // namespace Entities
