/*
 * Runs the cycle of one converter station. Interact opens the lid and, after a delay, enables the
 * collider of the resource inside. StartConvert stores the recipe and leaves the timing to the
 * display, which calls CompleteConvert when its marks are done. That moves the resource out,
 * announces it and reports to the converter controller, which closes the box through
 * CancelInteract if it had started the conversion.
 */
#include "game/entities/ConverterBox.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/entities/ConverterBoxUI.h"
#include "game/entities/ConverterController.h"
#include "game/services/AudioManager.h"

namespace Entities::Converters {

void ConverterBox::Init() {
    animator = GetGameObject().GetComponentInChildren<Engine::Animator>();
    ui = GetGameObject().GetComponentInChildren<UI::Converter::ConverterBoxUI>();
    if (ui) {
        ui->Init();
    }
    _buildingData.reset();
    if (_resourceMineInBox) {
        resourceHome = _resourceMineInBox->GetTransform().GetPosition();
    }
}

void ConverterBox::Interact() {
    if (isConvertNow) {
        return;
    }
    if (animator) {
        animator->SetBool("Open", true);
    }
    // Whether there is a resource is asked when the delay ends, not now; a close in between does not
    // cancel it.
    Engine::SequenceHandle opening = GetRuntime().GetTweens().Sequence();
    opening.AppendInterval(openDelay);
    opening.AppendCallback([this] { SetResourceCollider(true); });
    // The callback captures this, so the sequence is linked to the box and must not outlive it.
    opening.SetLink(*this);
}

void ConverterBox::CancelInteract() {
    if (animator) {
        animator->SetBool("Open", false);
    }
    // Takes effect at once, unlike the delayed enabling in Interact.
    SetResourceCollider(false);
    if (auto* controller = Core::BoxControllers::GetController<Gameplay::ConverterController>()) {
        controller->CloseConverterBox();
    }
}

void ConverterBox::StartConvert(const Data::Convert::BuildingPrice& buildingData, float timeConvert) {
    _buildingData = buildingData;
    // Set before the display starts, because a display without marks calls CompleteConvert inside
    // ShowSlider. Set afterwards, the flag would stay true and block every later Interact.
    isConvertNow = true;
    if (ui) {
        ui->ShowSlider(timeConvert);
    }
}

void ConverterBox::CompleteConvert() {
    // Cleared before the announcement, so a listener that asks IsConvertNow already sees an idle
    // box.
    isConvertNow = false;
    ResourceSystem::ResourceMine* resource = _resourceMineInBox.Get();
    if (resource != nullptr) {
        if (resourcePosition) {
            resource->GetTransform().SetPosition(resourcePosition->GetTransform().GetPosition());
        }
        SetResourceCollider(false);
    }
    _buildingData.reset();
    // An emptied box has nothing to announce: the announcement carries the resource object.
    if (resource != nullptr) {
        if (auto* events = Core::BoxControllers::GetController<Core::EventsController>()) {
            events->CompleteConvertResource(resource);
        }
        if (auto* audio = Core::AudioManager::Find()) {
            audio->PlaySound(TypeSound::CompleteConvert);
        }
    }
    // Last, so that what the conversion gives follows its announcement.
    if (auto* controller = Core::BoxControllers::GetController<Gameplay::ConverterController>()) {
        controller->CompleteConvert(*this);
    }
}

void ConverterBox::DeleteResourceInBox() {
    // Dropped before closing, so SetResourceCollider finds no resource and the removed object's
    // collider is left as it was.
    _resourceMineInBox = nullptr;
    CancelInteract();
}

void ConverterBox::ReloadResource() {
    if (_resourceMineInBox) {
        _resourceMineInBox->GetTransform().SetPosition(resourceHome);
    }
}

void ConverterBox::SetResourceCollider(bool enabled) {
    if (!_resourceMineInBox) {
        return;
    }
    if (auto* collider = _resourceMineInBox->GetComponent<Engine::BoxCollider>()) {
        collider->SetEnabled(enabled);
    }
}

}  // namespace Entities::Converters
