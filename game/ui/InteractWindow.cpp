/*
 * Shows the stock of one factory and lets the player take it, with a "+N" that flies to where the
 * resource ends up. SetFactory has to come before Show, which joins the factory's change signal so
 * that UpdateInfo keeps the count current, and Hide leaves that signal again. TakeResource reads
 * the stock, lets the factory act and passes the amount to ShowCollected. That builds one tween
 * sequence between two canvas points, found by CentreOf and CollectedTarget and made local by
 * NoticePosition.
 */
#include "game/ui/InteractWindow.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/economy/IconsController.h"
#include "game/entities/Factory.h"
#include "game/services/AppManager.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/UIManager.h"

namespace UI::Interact {

using Localization::Localizator;

namespace {

// The "+N" starts on the stock it was taken from, waits there to be read, flies, then fades where it lands.
constexpr double readSeconds = 0.25;
constexpr double flightSeconds = 0.7;
constexpr double fadeSeconds = 0.35;

// A null part, or one without a widget, gives the canvas origin, so callers can pass a reference
// without checking it.
glm::vec2 CentreOf(const Engine::Component* part) {
    const auto* widget = part != nullptr ? part->GetComponent<Engine::UI::Widget>() : nullptr;
    return widget != nullptr ? widget->GetCanvasRect().Center() : glm::vec2(0.0f);
}

}  // namespace

// Hide leaves the signal of whichever factory is stored at that moment, so replace the factory
// while the window is hidden.
void InteractWindow::SetFactory(Entities::Building::Factory* value) {
    factory = value;
}

Entities::Building::Factory* InteractWindow::GetFactory() const {
    return factory.Get();
}

void InteractWindow::OnStart() {
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
    if (resourceLabelCountText) {
        resourceLabelCountText->SetText(Localizator::GetTextUI("ResourceCount"));
    }
    if (takeResourceButton) {
        if (auto* caption = takeResourceButton->GetGameObject().GetComponentInChildren<Engine::UI::Text>()) {
            caption->SetText(Localizator::GetTextUI("TakeResource"));
        }
        takeResourceButton->onClick.Join(Core::Bind(*this, &InteractWindow::TakeResource));
    }
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &InteractWindow::Close));
    }
}

void InteractWindow::Show() {
    // Without a factory the background stays as it was and EndShow is not raised.
    if (!factory) {
        return;
    }
    factory->ChangeResourceEvent.Join(Core::Bind(*this, &InteractWindow::UpdateInfo));
    if (iconsController) {
        if (factoryImage) {
            factoryImage->sprite = iconsController->GetBuildingIcon(factory->GetTypeBuilding());
        }
        if (resourceImage) {
            resourceImage->sprite = iconsController->GetResourceIcon(factory->GetTypeResourceMine());
        }
    }
    if (factoryNameText) {
        factoryNameText->SetText(Localizator::GetNameObject(NameOf(factory->GetTypeBuilding())));
    }
    if (factoryLevelText) {
        // The level is fixed text and is not read from the factory.
        factoryLevelText->SetText(Localizator::GetTextUI("Level") + " 1");
    }
    // The signal brings later changes only, so the first count is written here, before the
    // background appears.
    UpdateInfo();
    SetActive(background, true);
    if (EndShow.HasListeners()) {
        EndShow.Raise();
    }
}

void InteractWindow::Hide() {
    SetActive(background, false);
    if (factory) {
        factory->ChangeResourceEvent.Leave(Core::Bind(*this, &InteractWindow::UpdateInfo));
    }
}

void InteractWindow::UpdateInfo() {
    if (factory && resourceCountText) {
        resourceCountText->SetText(
            Engine::Format("{0}/{1}", factory->GetCountResourceMine(), factory->GetMaxResourceCount()));
    }
}

void InteractWindow::TakeResource() {
    if (!factory) {
        return;
    }
    // Both values are read before Interact, which can change the stock; afterwards the count would
    // be what is left, not what was taken.
    const int amount = factory->GetCountResourceMine();
    const TypeResource kind = factory->GetTypeResourceMine();
    factory->Interact();
    // An empty stock still reaches Interact but starts no notice.
    if (amount > 0) {
        ShowCollected(kind, amount);
    }
}

glm::vec2 InteractWindow::CollectedTarget(TypeResource typeResource) const {
    const auto* input = UIManager::GetWindow<InputWindow>();
    const Engine::UI::Button* inventory = input != nullptr ? input->openInventoryButton.Get() : nullptr;
    const auto* app = Core::AppManager::Find();
    if (app != nullptr && app->IsMobile()) {
        return CentreOf(inventory);
    }
    const auto* bar = UIManager::GetWindow<Inventory::FastInventoryWindow>();
    const Engine::GameObject* row = bar != nullptr ? bar->GetBackground() : nullptr;
    // A missing or hidden bar cannot be a target, so the notice heads for the inventory button
    // instead.
    if (row == nullptr || !row->ActiveInHierarchy()) {
        return CentreOf(inventory);
    }
    // The ledger has taken the units by now, so the bar already shows the kind if it has room for it.
    const auto* icons = iconsController.Get();
    for (const auto& slot : bar->inventoryButtons) {
        // Slots are matched by sprite because a slot now showing a building still returns its last
        // resource kind.
        if (slot && slot->IsFilled() && icons != nullptr && slot->itemImage &&
            slot->itemImage->sprite == icons->GetResourceIcon(typeResource)) {
            return CentreOf(slot.Get());
        }
    }
    return CentreOf(row->GetComponent<Engine::UI::Widget>());
}

glm::vec2 InteractWindow::NoticePosition(glm::vec2 canvasPoint) const {
    // The notice is pinned to the middle of the window's rect, which spans the canvas unscaled.
    const Engine::GameObject* parent = collected ? collected->GetParent() : nullptr;
    const auto* frame = parent != nullptr ? parent->GetComponent<Engine::UI::Widget>() : nullptr;
    // For a point at (300, 200) and a parent centred on (960, 540) the local position is (-660,
    // -340).
    return canvasPoint - (frame != nullptr ? frame->GetCanvasRect().Center() : glm::vec2(0.0f));
}

void InteractWindow::ShowCollected(TypeResource typeResource, int amount) {
    if (!collected || !collectedAmount) {
        return;
    }
    // The earlier sequence moves and fades the same object and switches it off at its end, so left
    // running it would cut the new notice short.
    flight.Kill();
    if (collectedIcon && iconsController) {
        collectedIcon->sprite = iconsController->GetResourceIcon(typeResource);
    }
    collectedAmount->SetText(Engine::Format("+{0}", amount));
    Engine::Transform& notice = collected->GetTransform();
    const float depth = notice.GetLocalPosition().z;
    notice.SetLocalPosition({NoticePosition(CentreOf(resourceCountText.Get())), depth});
    if (collectedGroup) {
        // The previous flight ended with the group faded to 0.
        collectedGroup->SetAlpha(1.0f);
    }
    collected->SetActive(true);

    Engine::Tweens& tweens = GetRuntime().GetTweens();
    Engine::SequenceHandle sequence = tweens.Sequence();
    // The steps run one after another: 0.25 + 0.7 + 0.35 = 1.3 seconds, or 0.95 without a group to
    // fade. The target is worked out once, here, and is not followed during the flight.
    sequence.AppendInterval(readSeconds);
    sequence.Append(
        tweens.MoveLocal(notice, {NoticePosition(CollectedTarget(typeResource)), depth}, flightSeconds)
            .SetEase(Engine::Ease::InOutQuad));
    if (collectedGroup) {
        sequence.Append(tweens.Fade(*collectedGroup, 0.0f, fadeSeconds));
    }
    // The callback holds its own reference to the notice and tests it, so it needs neither the
    // window nor a notice that still exists.
    const Engine::Ref<Engine::GameObject> self = collected;
    sequence.OnComplete([self] {
        if (self) {
            self->SetActive(false);
        }
    });
    sequence.SetLink(*collected);
    flight = sequence;
}

void InteractWindow::Close() {
    UIManager::HideWindow<InteractWindow>();
}

}  // namespace UI::Interact
