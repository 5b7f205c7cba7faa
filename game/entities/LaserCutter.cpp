#include "game/entities/LaserCutter.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/scene/MeshRenderer.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/entities/ResourceMine.h"
#include "game/services/AudioManager.h"

namespace Entities {
namespace {

// A beam of no length has no shape to draw.
constexpr float shortestBeam = 0.01f;

}  // namespace

void LaserCutter::Init() {
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    if (laserView) {
        Engine::Transform& beam = laserView->GetTransform();
        const glm::vec3 scale = beam.GetLocalScale();
        beam.SetLocalScale({scale.x, scale.y, sizeLaser});
    }
    beamAlphas.clear();
    for (const auto& part : beamParts) {
        beamAlphas.push_back(part && part->GetMaterial() ? part->GetMaterial()->color.a : 1.0f);
    }
    isInit = true;
}

void LaserCutter::EnableLaser() {
    if (!laserIsEnable) {
        Sound(TypeSound::LaserStart);
    }
    laserIsEnable = true;
    if (laserView) {
        laserView->SetActive(true);
    }
}

void LaserCutter::DisableLaser() {
    // Whether or not it was cutting, the laser winds down with its stop sound.
    if (laserIsEnable && !EndHum()) {
        Sound(TypeSound::LaserStop);
    }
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
        FollowCut();
    }
}

void LaserCutter::Sound(TypeSound typeSound) {
    if (auto* audio = Core::AudioManager::Find()) {
        audio->PlaySound(typeSound);
    }
}

void LaserCutter::FollowCut() {
    // The hum follows the cut, and stands still with the game as the cut does.
    ResourceSystem::ResourceMine* mine = resourceMine.Get();
    if (mine == nullptr || GetRuntime().IsPaused()) {
        EndHum();
    } else if (auto* audio = Core::AudioManager::Find()) {
        audio->Hum(mine->MinedShare());
    }
}

bool LaserCutter::EndHum() {
    auto* audio = Core::AudioManager::Find();
    if (audio == nullptr || !audio->IsHumming()) {
        return false;
    }
    audio->StopHum();
    return true;
}

void LaserCutter::CastRay() {
    if (!laserView) {
        return;
    }
    const Engine::Transform& beam = laserView->GetTransform();
    const glm::vec3 muzzle = beam.GetPosition();
    Engine::Physics& physics = Engine::Physics::Of(GetRuntime());
    // A ray that starts inside a box never hits it, and the muzzle is held well in front of the eye: the
    // stretch from the eye, which no deposit can hold, finds a deposit the muzzle is already in.
    hit.reset();
    if (castFrom) {
        const glm::vec3 eye = castFrom->GetTransform().GetPosition();
        hit = physics.Raycast(eye, muzzle - eye, glm::length(muzzle - eye), mineMask);
    }
    float length = 0.0f;
    if (!hit) {
        hit = physics.Raycast(muzzle, beam.Forward(), sizeLaser, mineMask);
        length = hit ? hit->distance : sizeLaser;
    }
    DrawBeam(length, hit.has_value());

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

void LaserCutter::DrawBeam(float length, bool touches) {
    Engine::Transform& beam = laserView->GetTransform();
    const glm::vec3 scale = beam.GetLocalScale();
    beam.SetLocalScale({scale.x, scale.y, std::max(length, shortestBeam)});
    const std::size_t pieces = std::min(beamParts.size(), beamAlphas.size());
    for (std::size_t i = 0; i < pieces; ++i) {
        Engine::MeshRenderer* part = beamParts[i].Get();
        if (part == nullptr || !part->GetMaterial()) {
            continue;
        }
        // Touching, the first piece stretches over the whole beam, which is one even ray up to the rock;
        // touching nothing, each piece is fainter than the one before it, so the beam runs out into the air.
        Engine::GameObject& piece = part->GetGameObject();
        if (i == 0) {
            const glm::vec3 own = piece.GetTransform().GetLocalScale();
            piece.GetTransform().SetLocalScale({own.x, touches ? static_cast<float>(pieces) : 1.0f, own.z});
        } else {
            piece.SetActive(!touches);
        }
        const float fade = touches ? 1.0f : 1.0f - static_cast<float>(i) / static_cast<float>(pieces);
        part->GetMaterial()->color.a = beamAlphas[i] * fade;
    }
}

}  // namespace Entities
