// The factory window: the factory's icon, name, level and stock over its capacity, kept current while it
// is open, and a button that hands the stock to the player.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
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

    Engine::Ref<Gameplay::IconsController> iconsController;
    Engine::Ref<Entities::Building::Factory> factory;
};

}  // namespace UI::Interact
