#include "game/entities/LaserCutter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/entities/ResourceMine.h"

namespace Entities {

void LaserCutter::Init() {
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (laserView) {
        Engine::Transform& beam = laserView->GetTransform();
        const glm::vec3 scale = beam.GetLocalScale();
        beam.SetLocalScale({scale.x, scale.y, sizeLaser});
    }
    isInit = true;
}

void LaserCutter::EnableLaser() {
    laserIsEnable = true;
    if (laserView) {
        laserView->SetActive(true);
    }
}

void LaserCutter::DisableLaser() {
    laserIsEnable = false;
    if (laserView) {
        laserView->SetActive(false);
    }
    if (laserEffect) {
        laserEffect->SetActive(false);
    }
    if (eventsController) {
        eventsController->StopMineEvent(resourceMine.Get());
    }
    resourceMine = nullptr;
}

void LaserCutter::Update() {
    if (isInit && laserIsEnable) {
        CastRay();
    }
}

void LaserCutter::CastRay() {
    if (!laserView) {
        return;
    }
    const Engine::Transform& beam = laserView->GetTransform();
    hit = Engine::Physics::Of(GetRuntime()).Raycast(beam.GetPosition(), beam.Forward(), sizeLaser, mineMask);
    if (!resourceMine && hit) {
        if (laserEffect) {
            laserEffect->SetActive(true);
            laserEffect->GetTransform().SetPosition(hit->point);
        }
        resourceMine = hit->gameObject->GetComponent<ResourceSystem::ResourceMine>();
        if (resourceMine && eventsController) {
            eventsController->StartMineEvent(resourceMine.Get());
        }
    } else if (resourceMine && !hit) {
        if (laserEffect) {
            laserEffect->SetActive(false);
        }
        if (eventsController) {
            eventsController->StopMineEvent(resourceMine.Get());
        }
        resourceMine = nullptr;
    }
}

}  // namespace Entities
