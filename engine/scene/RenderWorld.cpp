#include "engine/scene/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"

namespace Engine {

RenderWorld::RenderWorld(Runtime&) {}

// Each member knows its slot, so leaving costs the same at any size: the last one takes the freed slot.
template <class T>
void RenderWorld::Enlist(std::vector<T*>& list, T& member) {
    member.renderSlot = list.size();
    list.push_back(&member);
}

template <class T>
void RenderWorld::Dismiss(std::vector<T*>& list, T& member) {
    T* last = list.back();
    list[member.renderSlot] = last;
    last->renderSlot = member.renderSlot;
    list.pop_back();
}

void RenderWorld::Add(MeshRenderer& renderer) {
    Enlist(renderers, renderer);
}

void RenderWorld::Remove(MeshRenderer& renderer) {
    Dismiss(renderers, renderer);
}

void RenderWorld::Add(Light& light) {
    Enlist(lights, light);
}

void RenderWorld::Remove(Light& light) {
    Dismiss(lights, light);
}

void RenderWorld::Add(Camera& camera) {
    camera.registrationOrder = ++camerasAdded;
    Enlist(cameras, camera);
}

void RenderWorld::Remove(Camera& camera) {
    Dismiss(cameras, camera);
}

void RenderWorld::SetResolutionScale(float scale) {
    resolutionScale = scale == automaticResolution
                          ? automaticResolution
                          : std::clamp(scale, minResolutionScale, maxResolutionScale);
}

Camera* RenderWorld::MainCamera() const {
    Camera* main = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsActiveAndEnabled()) {
            continue;
        }
        if (main == nullptr || camera->depth > main->depth ||
            (camera->depth == main->depth && camera->registrationOrder > main->registrationOrder)) {
            main = camera;
        }
    }
    return main;
}

Outline* RenderWorld::OutlineOf(const MeshRenderer& renderer) const {
    for (const GameObject* object = &renderer.GetGameObject(); object != nullptr;
         object = object->GetParent()) {
        for (const auto& component : object->GetComponents()) {
            auto* outline = dynamic_cast<Outline*>(component.get());
            if (outline != nullptr && outline->IsDrawn()) {
                return outline;
            }
        }
    }
    return nullptr;
}

}  // namespace Engine
