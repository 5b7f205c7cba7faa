#include "game/entities/Factory.h"

#include <algorithm>
#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/economy/ResourceController.h"
#include "game/services/AudioManager.h"

namespace Entities::Building {

void Factory::Init() {
    eventsController = Core::BoxControllers::GetController<Core::EventsController>();
    animator = GetComponent<Engine::Animator>();
    if (model) {
        defaultMaterial = model->GetMaterial();
    }
}

void Factory::SetMaterial(Engine::SharedMaterial material) {
    if (model) {
        model->SetMaterial(std::move(material));
        ++materialChanges;
    }
}

void Factory::ChangeColorMaterial(glm::vec4 color) {
    colorMaterial = glm::vec4(color.r, color.g, color.b, previewOpacity);
    if (!model) {
        return;
    }
    // The preview gets a material of its own, so the shared one it was given keeps its colour.
    const Engine::SharedMaterial& current = model->GetMaterial();
    model->SetMaterial(Engine::MakeMaterial(current ? current->name : "preview", colorMaterial));
    ++materialChanges;
}

TypeResource Factory::GetTypeResourceMine() const {
    return resourceMine ? resourceMine->GetTypeResource() : typeResourceMine;
}

void Factory::StartMine(ResourceSystem::ResourceMine& mine, int count) {
    // A second cycle beside the running one would add two units each interval.
    if (IsExtracting()) {
        Engine::Log::Error(Engine::Format("The factory on deposit {0} is already extracting", Id));
        return;
    }
    SetMaterial(defaultMaterial);
    if (auto* collider = GetComponent<Engine::BoxCollider>()) {
        collider->SetEnabled(true);
    }
    resourceMine = &mine;
    currentResourceCount = count;
    Id = mine.GetId();
    mine.StartMine();
    CheckState();
}

void Factory::CheckState() {
    if (!IsFull()) {
        Mine();
    } else {
        // A factory that stands idle shows it: no beam on its deposit until room is made.
        ShowBeam(false);
        Engine::Log::Info("Max count resource in factory");
    }
}

void Factory::ShowBeam(bool shown) {
    if (laserView) {
        laserView->SetActive(shown);
    }
    if (lasserEffect) {
        lasserEffect->SetActive(shown);
    }
}

void Factory::Mine() {
    ShowBeam(true);
    if (animator) {
        animator->SetTrigger("Mine");
    }
    Engine::SequenceHandle wait = GetRuntime().GetTweens().Sequence();
    wait.AppendInterval(timeMine);
    wait.OnComplete([this] { CompleteMine(); });
    wait.SetLink(*this);
    cycle = wait;
}

void Factory::CompleteMine() {
    ++currentResourceCount;
    if (resourceMine) {
        resourceMine->MineResource();
    }
    ChangeResourceEvent.Raise();
    // Only the unit that fills it sounds: a factory loaded full has nothing new to say.
    if (IsFull()) {
        if (auto* audio = Core::AudioManager::Find()) {
            audio->PlaySound(TypeSound::FactoryFull);
        }
    }
    CheckState();
}

void Factory::Interact() {
    // A preview has nothing to hand over. A drained deposit does not hold back the units already extracted.
    if (!resourceMine) {
        return;
    }
    // The stock is emptied before the ledger saves, or the file would hold the units twice: in the ledger
    // and still in this factory's record.
    const int collected = std::exchange(currentResourceCount, 0);
    if (auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>()) {
        ledger->AddResource(resourceMine->GetTypeResource(), collected);
    }
    // The louder the fuller the stock was; an empty one has nothing to sound.
    if (auto* audio = Core::AudioManager::Find(); audio != nullptr && collected > 0) {
        const float share = static_cast<float>(collected) / static_cast<float>(std::max(maxResourceCount, 1));
        audio->PlaySound(TypeSound::Collected, std::min(share, 1.0f));
    }
    ChangeResourceEvent.Raise();
    if (eventsController) {
        eventsController->GetResourceFromFactoryIron();
    }
    // A factory stopped at capacity has room again.
    if (!IsExtracting()) {
        CheckState();
    }
}

}  // namespace Entities::Building
