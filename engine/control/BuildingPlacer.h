// The building-placement tool: one live placer per runtime with a current mode, a preview it can turn and
// say whether it can be placed where it stands, and a confirm that carries out the mode's action.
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
    // The part being placed or edited; a new one is not placeable until told so.
    void SetPreview(GameObject* preview);
    GameObject* GetPreview() const { return preview.Get(); }
    // Whether the preview can be placed where it stands, as its holder finds. A front end draws its outline
    // solid when it can and dashed when it cannot, so the two never differ by colour alone.
    void SetPreviewValid(bool valid) { previewValid = valid; }
    bool IsPreviewValid() const { return previewValid; }
    // The part a destroy aims at.
    void SetTarget(GameObject* target);
    // One step about the vertical, the other way when reversed.
    void RotatePreview(bool reverse);
    // Place mode: leaves the preview where it stands and forgets it; destroy mode: destroys the target; edit
    // mode: keeps the preview's changes. True when there was something to act on; mode none asks nothing
    // and is false. Whether a preview may be placed is its holder's to decide before confirming.
    bool Confirm();

protected:
    void Awake() override;

private:
    Mode mode = Mode::None;
    Ref<GameObject> preview;
    bool previewValid = false;
    Ref<GameObject> target;
};

}  // namespace Engine
