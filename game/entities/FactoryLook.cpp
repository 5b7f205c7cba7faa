#include "game/entities/FactoryLook.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Physics.h"

namespace Entities::Building {

void FactoryLook::Start() {
    for (const auto& part : parts) {
        ownMaterials.push_back(part ? part->GetMaterial() : nullptr);
    }
}

void FactoryLook::LateUpdate() {
    if (!factory) {
        return;
    }
    FollowModel();
    ResourceSystem::ResourceMine* deposit = factory->GetResourceMine();
    if (deposit != nullptr && faced != deposit) {
        Face(*deposit);
    }
}

void FactoryLook::FollowModel() {
    const Engine::MeshRenderer* model = factory->model.Get();
    const Engine::SharedMaterial* modelMaterial = model != nullptr ? &model->GetMaterial() : nullptr;
    const bool preview = modelMaterial != nullptr && *modelMaterial && (*modelMaterial)->color.a < 1.0f;
    for (std::size_t i = 0; i < parts.size() && i < ownMaterials.size(); ++i) {
        Engine::MeshRenderer* part = parts[i].Get();
        const Engine::SharedMaterial& wanted = preview ? *modelMaterial : ownMaterials[i];
        if (part != nullptr && part->GetMaterial() != wanted) {
            part->SetMaterial(wanted);
        }
    }
}

void FactoryLook::Face(ResourceSystem::ResourceMine& deposit) {
    faced = &deposit;
    const glm::vec3 target = deposit.GetTransform().GetPosition();
    glm::vec3 across = target - GetTransform().GetPosition();
    across.y = 0.0f;
    if (building && glm::length(across) > 1e-3f) {
        // Quarter turns keep the square building on its square footing.
        const float quarter = glm::half_pi<float>();
        const float yaw = std::round(std::atan2(across.x, across.z) / quarter) * quarter;
        building->GetTransform().SetLocalRotation(glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    if (!beam) {
        return;
    }
    // The beam ends where it meets the deposit's box, a little short of its centre.
    const auto* box = deposit.GetComponent<Engine::BoxCollider>();
    const float reach = box != nullptr ? 0.35f * std::min(box->size.x, box->size.z) : 0.0f;
    Engine::Transform& ray = beam->GetTransform();
    const glm::vec3 from = ray.GetPosition();
    const glm::vec3 toward = target - from;
    const float length = std::max(glm::length(toward) - reach, 0.1f);
    ray.LookAt(target);
    const glm::vec3 scale = ray.GetLocalScale();
    ray.SetLocalScale({scale.x, scale.y, length});
    if (spark) {
        spark->GetTransform().SetPosition(from + glm::normalize(toward) * length);
    }
}

}  // namespace Entities::Building
