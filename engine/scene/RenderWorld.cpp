/*
 * Holds unordered lists of the renderers, lights, cameras and switched-on outlines that enter and
 * leave through Add and Remove, and answers which camera is the main one and which outline applies
 * to a mesh. Removal reorders a list, so neither answer relies on list position: cameras compare
 * registration numbers, and outlines on one object compare their place among its components.
 */
#include "engine/scene/RenderWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"

namespace Engine {

namespace {

// Of two components on one object, whether `a` was added first: it comes first in the object's list.
bool AddedBefore(const Component& a, const Component& b) {
    for (const auto& component : a.GetGameObject().GetComponents()) {
        if (component.get() == &a || component.get() == &b) {
            return component.get() == &a;
        }
    }
    return false;
}

}  // namespace

RenderWorld::RenderWorld(Runtime&) {}

// Each member knows its slot, so leaving costs the same at any size: the last one takes the freed slot.
template <class T>
void RenderWorld::Enlist(std::vector<T*>& list, T& member) {
    member.renderSlot = list.size();
    list.push_back(&member);
}

template <class T>
void RenderWorld::Dismiss(std::vector<T*>& list, T& member) {
    // The member must be in this list. Removing A from A, B, C moves C to slot 0 and drops the
    // last place; removing C just writes it over itself first.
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
    // Numbers only grow, so a camera added again counts as the latest.
    camera.registrationOrder = ++camerasAdded;
    Enlist(cameras, camera);
}

void RenderWorld::Remove(Camera& camera) {
    Dismiss(cameras, camera);
}

void RenderWorld::Add(Outline& outline) {
    Enlist(outlinesOn, outline);
}

void RenderWorld::Remove(Outline& outline) {
    Dismiss(outlinesOn, outline);
}

void RenderWorld::SetResolutionScale(float scale) {
    // The automatic value is let through before the clamp, which could otherwise change it.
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
    // Spares the walk up the parents when no outline is on.
    if (outlinesOn.empty()) {
        return nullptr;
    }
    // The nearest object with a drawn outline wins; one whose outlines are all disabled is passed
    // over and its parent is tried.
    for (const GameObject* object = &renderer.GetGameObject(); object != nullptr;
         object = object->GetParent()) {
        Outline* found = nullptr;
        for (Outline* outline : outlinesOn) {
            if (&outline->GetGameObject() == object && outline->IsDrawn() &&
                (found == nullptr || AddedBefore(*outline, *found))) {
                found = outline;
            }
        }
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Engine
