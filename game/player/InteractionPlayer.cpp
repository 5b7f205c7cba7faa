/*
 * Turns the mining events into a countdown that yields resources, and routes a used object to its
 * window. StartMine and StopMine set the state that Update works from each frame, while
 * InteractWithObject is independent of it. Init must run first, as it finds the windows and joins
 * the events.
 */
#include "game/player/InteractionPlayer.h"

#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterController.h"
#include "game/entities/Factory.h"
#include "game/entities/ResourceMine.h"
#include "game/ui/ConverterWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/SliderInteractWindow.h"
#include "game/ui/UIManager.h"

namespace Entities::PlayerSystem {

void InteractionPlayer::Init() {
    sliderInteractWindow = UI::UIManager::GetWindow<UI::Windows::SliderInteractWindow>();
    interactWindow = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    if (auto* events = Core::BoxControllers::GetController<Core::EventsController>()) {
        events->SubscribeOnStartMineEvent(Core::Bind(*this, &InteractionPlayer::StartMine));
        events->SubscribeOnStopMineEvent(Core::Bind(*this, &InteractionPlayer::StopMine));
    }
}

void InteractionPlayer::StartMine(ResourceSystem::ResourceMine* mine) {
    // A start during mining is ignored, so changing deposits takes a stop first.
    if (isMine || mine == nullptr) {
        return;
    }
    resourceMine = mine;
    isMine = true;
    if (sliderInteractWindow) {
        sliderInteractWindow->ShowResourceSlider();
    }
}

// The argument is unused: whichever deposit is named, the current mining ends.
void InteractionPlayer::StopMine(ResourceSystem::ResourceMine*) {
    if (!isMine) {
        return;
    }
    resourceMine = nullptr;
    isMine = false;
    if (sliderInteractWindow) {
        sliderInteractWindow->HideResourceSlider();
    }
}

void InteractionPlayer::Update() {
    if (!isMine) {
        return;
    }
    ResourceSystem::ResourceMine* mine = resourceMine.Get();
    // The deposit can vanish while it is being mined; stopping here also hides the slider without
    // waiting for an event.
    if (mine == nullptr) {
        StopMine(nullptr);
        return;
    }
    // The remaining time lives in the deposit, not here. With 0.01 left and a frame of 0.016 it
    // falls to -0.006, so this frame extracts; with 0.5 left it only moves the slider to 0.484.
    const float left = mine->CurrentPowerMine() - static_cast<float>(GetRuntime().DeltaTime());
    mine->SetCurrentPowerMine(left);
    if (left <= 0.0f) {
        mine->Extract();
        if (sliderInteractWindow) {
            sliderInteractWindow->ShowExtractResource(mine->GetTypeResource(), 1);
        }
    } else if (sliderInteractWindow) {
        sliderInteractWindow->ChangeValueResourceSlider(mine->GetMaxPowerMine(), left);
    }
}

void InteractionPlayer::InteractWithObject(InteractObject& interactObject) {
    // A converter box is handled first and needs no interactWindow; the factory path does nothing
    // without one.
    if (auto* box = dynamic_cast<Converters::ConverterBox*>(&interactObject)) {
        OpenConverter(*box);
        return;
    }
    auto* factory = dynamic_cast<Building::Factory*>(&interactObject);
    if (factory == nullptr || !interactWindow) {
        return;
    }
    interactWindow->SetFactory(factory);
    interactWindow->Show();
}

void InteractionPlayer::OpenConverter(Converters::ConverterBox& box) {
    auto* controller = Core::BoxControllers::GetController<Gameplay::ConverterController>();
    if (controller == nullptr) {
        return;
    }
    // The controller receives the box and its recipe before the window is shown. With no
    // controller, the window stays closed.
    controller->OpenConverterBox(box.recipe, box);
    // Through the window manager, unlike the factory's: the recipe is chosen with the game's controls put
    // away.
    UI::UIManager::ShowWindow<UI::Converter::ConverterWindow>();
}

}  // namespace Entities::PlayerSystem
