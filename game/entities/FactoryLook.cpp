#include "game/entities/FactoryLook.h"

#include <algorithm>
#include <cmath>

#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/economy/IconsController.h"
#include "game/services/Localizator.h"

namespace Entities::Building {
namespace {

// The gauge in its own units: this many to a metre, laid out round its centre.
constexpr float unitsPerMetre = 100.0f;
// Above the chimney's cap, clear of the roof from any side.
constexpr float heightOverRoof = 1.1f;
constexpr float gaugeSize = 150.0f;
constexpr float ringRadius = 60.0f;
constexpr glm::vec2 segmentSize{16.0f, 10.0f};
constexpr float iconSize = 66.0f;
constexpr float badgeSize = 136.0f;
constexpr glm::vec2 labelSize{190.0f, 46.0f};
constexpr float labelFontSize = 30.0f;
constexpr glm::vec4 badgeColor{1.0f, 0.66f, 0.2f, 1.0f};
// How far the full badge swells at its pulse's peak, and how long a swell takes.
constexpr float pulseScale = 1.08f;
constexpr double pulseSeconds = 0.6;
// The gauge has its own size at this distance, and keeps the size it shows there on screen from half as far
// to three times as far: readable across the field, and not in the way close by.
constexpr float designDistance = 12.0f;
constexpr float leastGrowth = 0.5f;
constexpr float mostGrowth = 3.0f;

Engine::UI::Image& AddImage(Engine::GameObject& parent, const std::string& name, const std::string& sprite,
                            glm::vec2 size, glm::vec2 at = glm::vec2(0.0f),
                            glm::vec4 color = glm::vec4(1.0f)) {
    Engine::GameObject& object = parent.GetRuntime().CreateObject(name, &parent);
    object.GetTransform().SetLocalPosition({at, 0.0f});
    auto& image = object.AddComponent<Engine::UI::Image>();
    image.sprite = sprite;
    image.size = size;
    image.color = color;
    image.raycastTarget = false;
    return image;
}

}  // namespace

void FactoryLook::Start() {
    world = &Engine::RenderWorld::Of(GetRuntime());
    for (const auto& part : parts) {
        ownMaterials.push_back(part ? part->GetMaterial() : nullptr);
    }
    BuildGauge();
}

void FactoryLook::LateUpdate() {
    if (!factory) {
        return;
    }
    ResourceSystem::ResourceMine* deposit = factory->GetResourceMine();
    // A preview's model is recoloured from outside as the player aims, so it is looked at each frame; once
    // placed, the factory's model changes only through the factory, which counts its changes. The gauge
    // shows or hides only as the factory is placed.
    if (deposit == nullptr || deposit != faced.Get() || factory->GetMaterialChanges() != followedChanges) {
        followedChanges = factory->GetMaterialChanges();
        FollowModel();
        if (deposit != nullptr) {
            Face(*deposit);
        }
        // A preview has no stock to show.
        if (gauge && gauge->ActiveSelf() != (deposit != nullptr)) {
            gauge->SetActive(deposit != nullptr);
        }
    }
    if (deposit != nullptr) {
        ShowStock();
        KeepReadable();
    }
}

void FactoryLook::KeepReadable() {
    const Engine::Camera* camera = world->MainCamera();
    if (camera == nullptr || !gauge) {
        return;
    }
    const float distance =
        glm::distance(camera->GetTransform().GetPosition(), gauge->GetTransform().GetPosition());
    const float growth = std::clamp(distance / designDistance, leastGrowth, mostGrowth);
    // Setting it marks the gauge's whole tree moved; while the camera stands still nothing needs working out.
    Engine::Transform& scaled = gauge->GetTransform();
    const glm::vec3 scale(growth / unitsPerMetre);
    if (scaled.GetLocalScale() != scale) {
        scaled.SetLocalScale(scale);
    }
}

void FactoryLook::BuildGauge() {
    Engine::Runtime& runtime = GetRuntime();
    // The gauge hangs from an object of no widget of its own, so it is drawn where that point is seen.
    Engine::GameObject& root = runtime.CreateObject("Gauge", &GetGameObject());
    const auto* box = factory ? factory->GetComponent<Engine::BoxCollider>() : nullptr;
    const float roof = box != nullptr ? box->center.y + box->size.y * 0.5f : 0.0f;
    root.GetTransform().SetLocalPosition({0.0f, roof + heightOverRoof, 0.0f});
    root.GetTransform().SetLocalScale(glm::vec3(1.0f / unitsPerMetre));
    root.SetActive(false);
    gauge = &root;

    Engine::GameObject& dial = runtime.CreateObject("Ring", &root);
    ring = &dial;
    AddImage(dial, "Backing", "gauge_disc", glm::vec2(gaugeSize), glm::vec2(0.0f),
             glm::vec4(0.08f, 0.1f, 0.14f, 0.8f));
    for (int i = 0; i < gaugeSegments; ++i) {
        // Clockwise from the top, each lying along the circle.
        const float angle =
            glm::half_pi<float>() - glm::two_pi<float>() * (static_cast<float>(i) + 0.5f) / gaugeSegments;
        auto& segment = AddImage(dial, "Segment " + std::to_string(i), "gauge_segment", segmentSize,
                                 ringRadius * glm::vec2(std::cos(angle), std::sin(angle)), dimColor);
        segment.GetTransform().SetLocalRotation(
            glm::angleAxis(angle + glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)));
        segments.emplace_back(segment);
    }
    resourceIcon = &AddImage(dial, "Icon", "", glm::vec2(iconSize));

    Engine::GameObject& badge = runtime.CreateObject("Full", &root);
    badge.SetActive(false);
    fullMark = &badge;
    AddImage(badge, "Badge", "gauge_full", glm::vec2(badgeSize), glm::vec2(0.0f), badgeColor);
    auto& plate =
        AddImage(badge, "Label", "panel_round", labelSize, {0.0f, -(badgeSize + labelSize.y) * 0.5f - 4.0f},
                 glm::vec4(0.08f, 0.1f, 0.14f, 0.88f));
    auto& word = plate.GetGameObject().AddComponent<Engine::UI::Text>();
    word.size = labelSize;
    word.fontSize = labelFontSize;
    word.color = glm::vec4(1.0f, 0.9f, 0.62f, 1.0f);
    fullText = &word;
}

void FactoryLook::ShowStock() {
    const int stock = factory->GetCountResourceMine();
    const int capacity = factory->GetMaxResourceCount();
    // Only the full badge says a word, so the language is asked for only while it shows.
    TypeLanguage language = saidIn;
    if (factory->IsFull()) {
        if (const auto* localizator = Localization::Localizator::Find()) {
            language = localizator->GetLanguage();
        }
    }
    if (stock == shownStock && capacity == shownCapacity && language == saidIn) {
        return;
    }
    if (shownStock < 0 && resourceIcon) {
        if (const auto* icons = Core::BoxControllers::GetController<Gameplay::IconsController>()) {
            resourceIcon->sprite = icons->GetResourceIcon(factory->GetTypeResourceMine());
        }
    }
    shownStock = stock;
    shownCapacity = capacity;
    saidIn = language;
    // A segment lights only once its whole share is in, so the last lights with the unit that fills it.
    const float fill = capacity > 0
                           ? std::clamp(static_cast<float>(stock) / static_cast<float>(capacity), 0.0f, 1.0f)
                           : 0.0f;
    const int lit = static_cast<int>(std::floor(fill * gaugeSegments + 1e-4f));
    for (int i = 0; i < static_cast<int>(segments.size()); ++i) {
        if (Engine::UI::Image* segment = segments[static_cast<std::size_t>(i)].Get()) {
            segment->color = i < lit ? litColor : dimColor;
        }
    }
    ShowFull(factory->IsFull());
}

void FactoryLook::ShowFull(bool full) {
    if (ring) {
        ring->SetActive(!full);
    }
    if (!fullMark) {
        return;
    }
    // A scene without texts leaves the badge's word out rather than logging the lookup's fault each time.
    if (full && fullText && Localization::Localizator::Find() != nullptr) {
        fullText->SetText(Localization::Localizator::GetTextUI("FactoryFull"));
    }
    if (full == fullMark->ActiveSelf()) {
        return;
    }
    fullMark->SetActive(full);
    pulse.Kill();
    Engine::Transform& swell = fullMark->GetTransform();
    swell.SetLocalScale(glm::vec3(1.0f));
    if (full) {
        // Endless and even, so the badge breathes rather than bounces.
        const Engine::Ref<Engine::GameObject> badge(*fullMark);
        pulse = GetRuntime()
                    .GetTweens()
                    .To([badge] { return badge ? badge->GetTransform().GetLocalScale() : glm::vec3(1.0f); },
                        [badge](glm::vec3 value) {
                            if (badge) {
                                badge->GetTransform().SetLocalScale(value);
                            }
                        },
                        glm::vec3(pulseScale), pulseSeconds)
                    .SetEase(Engine::Ease::Linear)
                    .SetLoops(-1, Engine::LoopType::Yoyo)
                    .SetLink(*this);
    }
}

void FactoryLook::FollowModel() {
    const Engine::MeshRenderer* model = factory->model.Get();
    const Engine::SharedMaterial* modelMaterial = model != nullptr ? &model->GetMaterial() : nullptr;
    const bool preview = modelMaterial != nullptr && *modelMaterial && (*modelMaterial)->color.a < 1.0f;
    // The parts change only when the model's material does, or its opacity: walking every part of every
    // factory each frame to find them as they were was most of a frame on a full field.
    if (shownPreview.get() == (preview ? modelMaterial->get() : nullptr)) {
        return;
    }
    shownPreview = preview ? *modelMaterial : nullptr;
    for (std::size_t i = 0; i < parts.size() && i < ownMaterials.size(); ++i) {
        Engine::MeshRenderer* part = parts[i].Get();
        const Engine::SharedMaterial& shown = preview ? *modelMaterial : ownMaterials[i];
        if (part != nullptr && part->GetMaterial() != shown) {
            part->SetMaterial(shown);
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
