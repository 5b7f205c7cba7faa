// How a factory looks: its building's parts take on the model's see-through colour while it is a preview,
// once started the building turns to face its deposit with the beam on it, and a gauge over its roof shows
// the stock: a ring that fills round the resource's icon, and at capacity a "full" badge with its word.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tweens.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/Types.h"
#include "game/entities/Factory.h"

namespace Engine {
class RenderWorld;
}  // namespace Engine

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Entities::Building {

class FactoryLook final : public Engine::Component {
public:
    // Enough that a capacity of 20 lights one for each unit.
    static constexpr int gaugeSegments = 20;
    static constexpr glm::vec4 litColor{1.0f, 0.72f, 0.26f, 1.0f};
    static constexpr glm::vec4 dimColor{0.5f, 0.55f, 0.63f, 0.85f};

    // Set by the template.
    Engine::Ref<Factory> factory;
    // Turned about the vertical, in quarter turns, so its front (+z) faces the deposit.
    Engine::Ref<Engine::GameObject> building;
    // The building's meshes besides the model.
    std::vector<Engine::Ref<Engine::MeshRenderer>> parts;
    // One unit long along its +z; aimed at the deposit and stretched to reach it.
    Engine::Ref<Engine::GameObject> beam;
    Engine::Ref<Engine::GameObject> spark;

    // The gauge's parts, made at the start; the gauge shows once the factory is started.
    Engine::GameObject* GetGauge() const { return gauge.Get(); }
    Engine::GameObject* GetRing() const { return ring.Get(); }
    // Clockwise from the top.
    const std::vector<Engine::Ref<Engine::UI::Image>>& GetSegments() const { return segments; }
    Engine::UI::Image* GetResourceIcon() const { return resourceIcon.Get(); }
    Engine::GameObject* GetFullMark() const { return fullMark.Get(); }
    Engine::UI::Text* GetFullText() const { return fullText.Get(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void FollowModel();
    void Face(ResourceSystem::ResourceMine& deposit);
    void BuildGauge();
    void ShowStock();
    void ShowFull(bool full);
    // Scales the gauge with its distance from the camera, within bounds, so it reads from across the field.
    void KeepReadable();

    // The runtime's, which outlives its objects; found once rather than looked up every frame.
    Engine::RenderWorld* world = nullptr;
    std::vector<Engine::SharedMaterial> ownMaterials;
    // The model's see-through material the parts wear now; empty while they wear their own. Held, so a new
    // material is never taken for this one.
    Engine::SharedMaterial shownPreview;
    // The factory's count of its model's changes when the look last followed it.
    int followedChanges = 0;
    Engine::Ref<ResourceSystem::ResourceMine> faced;

    Engine::Ref<Engine::GameObject> gauge;
    Engine::Ref<Engine::GameObject> ring;
    std::vector<Engine::Ref<Engine::UI::Image>> segments;
    Engine::Ref<Engine::UI::Image> resourceIcon;
    Engine::Ref<Engine::GameObject> fullMark;
    Engine::Ref<Engine::UI::Text> fullText;
    // The badge's slow pulse while full.
    Engine::TweenHandle pulse;
    // What the gauge shows now, so it is redrawn only on a change; -1 before it first shows.
    int shownStock = -1;
    int shownCapacity = -1;
    // The language the badge's word was said in.
    TypeLanguage saidIn = TypeLanguage::RU;
};

}  // namespace Entities::Building
