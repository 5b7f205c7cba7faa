// The factory window: the factory's icon, name, level and stock over its capacity, kept current while it
// is open, and a button that hands the stock to the player; what was taken flies off as "+N" with the
// resource's icon towards where the inventory shows it.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/core/Types.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI
namespace Entities::Building {
class Factory;
}
namespace Gameplay {
class IconsController;
}

namespace UI::Interact {

class InteractWindow final : public Windows::Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::GameObject> factoryInfo;
    Engine::Ref<Engine::UI::Image> factoryImage;
    Engine::Ref<Engine::UI::Image> resourceImage;
    Engine::Ref<Engine::UI::Text> factoryNameText;
    Engine::Ref<Engine::UI::Text> factoryLevelText;
    Engine::Ref<Engine::UI::Text> resourceLabelCountText;
    Engine::Ref<Engine::UI::Text> resourceCountText;
    Engine::Ref<Engine::UI::Button> takeResourceButton;
    Engine::Ref<Engine::UI::Button> closeButton;

    // The "+N" of a collection: beside the background, so it flies on when the window closes.
    Engine::Ref<Engine::GameObject> collected;
    Engine::Ref<Engine::UI::CanvasGroup> collectedGroup;
    Engine::Ref<Engine::UI::Image> collectedIcon;
    Engine::Ref<Engine::UI::Text> collectedAmount;

    void SetFactory(Entities::Building::Factory* value);
    Entities::Building::Factory* GetFactory() const;

    void OnStart() override;
    void Show() override;
    // Hides the background, then leaves the shown factory's change signal; before any factory, only the
    // first.
    void Hide() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }

private:
    void UpdateInfo();
    void TakeResource();
    void Close();
    // Starts the "+N" on the stock's count, in place of one still flying.
    void ShowCollected(TypeResource typeResource, int amount);
    // Where the "+N" of the kind flies to, in canvas units: the phone's inventory button; on a desktop the
    // quick bar's slot that shows the kind, else the bar, else the inventory's key prompt.
    glm::vec2 CollectedTarget(TypeResource typeResource) const;
    // The canvas point as the notice's local position.
    glm::vec2 NoticePosition(glm::vec2 canvasPoint) const;

    Engine::Ref<Gameplay::IconsController> iconsController;
    Engine::Ref<Entities::Building::Factory> factory;
    Engine::TweenHandle flight;
};

}  // namespace UI::Interact
