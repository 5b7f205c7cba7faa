// The building-placement tool: one live placer per runtime with a current mode, a preview it can turn and
// a confirm that carries out the mode's action.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;

class BuildingPlacer final : public Component {
public:
    enum class Mode { None = 0, Place = 1, Destroy = 2, Edit = 3 };

    // Degrees a rotation step turns the preview.
    float rotationStep = 90.0f;

    // The live placer of the runtime, or null.
    static BuildingPlacer* Instance(Runtime& runtime);

    Mode GetMode() const { return mode; }
    // With `clear`, a preview held is destroyed and the target forgotten.
    void ChangeMode(Mode next, bool clear);
    // The part being placed or edited.
    void SetPreview(GameObject* preview);
    GameObject* GetPreview() const { return preview.Get(); }
    // The part a destroy aims at.
    void SetTarget(GameObject* target);
    // One step about the vertical, the other way when reversed.
    void RotatePreview(bool reverse);
    // Place mode: leaves the preview where it stands; destroy mode: destroys the target; edit mode: keeps
    // the preview's changes. True when there was something to act on; mode none asks nothing and is false.
    bool Confirm();

protected:
    void Awake() override;

private:
    Mode mode = Mode::None;
    Ref<GameObject> preview;
    Ref<GameObject> target;
};

}  // namespace Engine
