// The converter's window, opened by using the converter box: what its recipe takes and what it gives, what
// the player holds of the price, what is missing, and the recipe panel's button that starts a conversion.
#pragma once

#include "engine/core/Object.h"
#include "game/core/Types.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI
namespace Gameplay {
class ConverterController;
class IconsController;
}  // namespace Gameplay

namespace UI::Converter {

class ConverterWindow final : public Windows::Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Text> descriptionText;
    // The recipe panel's parts: what goes in and how many, what comes out and how many, and its button.
    Engine::Ref<Engine::UI::Image> resourceImage;
    Engine::Ref<Engine::UI::Text> countResourceText;
    Engine::Ref<Engine::UI::Image> finalResourceImage;
    Engine::Ref<Engine::UI::Text> countFinalResourceText;
    Engine::Ref<Engine::UI::Button> convertButton;
    // What the player holds against the price, and its mark.
    Engine::Ref<Engine::UI::Text> heldText;
    Engine::Ref<Engine::UI::Image> heldMark;
    // What stands in the way: the units missing, or a conversion already running.
    Engine::Ref<Engine::UI::Text> statusText;
    Engine::Ref<Engine::UI::Button> closeButton;

    void OnStart() override;
    // Shows the box and the recipe last handed to the converter controller.
    void Show() override;
    void Hide() override;
    void ChangeLanguage() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }

private:
    void UpdateView();
    // After the recipe panel's request: a started conversion closes the window, to be watched on the box.
    void AfterAddRequest();
    void Close();
    void RefreshResource(TypeResource, int);

    Engine::Ref<Gameplay::ConverterController> converterController;
    Engine::Ref<Gameplay::IconsController> iconsController;
};

}  // namespace UI::Converter
