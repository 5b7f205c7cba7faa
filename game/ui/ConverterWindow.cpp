/*
 * Shows the converter's recipe, the stock held for it and whether it can run. A click on the
 * convert button goes through the recipe panel to the controller, whose event comes back to
 * AfterAddRequest; that closes the window if a conversion is now running and otherwise redraws it.
 * UpdateView does all the drawing: on Show, and while the window is shown, after a change of
 * language or resources.
 */
#include "game/ui/ConverterWindow.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/core/EventsController.h"
#include "game/economy/IconsController.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterController.h"
#include "game/services/Localizator.h"
#include "game/ui/Activate.h"
#include "game/ui/ConverterComponent.h"
#include "game/ui/PriceMark.h"
#include "game/ui/UIManager.h"

namespace UI::Converter {

using Localization::Localizator;

namespace {

// One key serves for both the name and the description text.
const std::string boxName = "ConverterBox";

}  // namespace

void ConverterWindow::OnStart() {
    // Both controllers are looked up once and kept, so they have to be registered before this
    // runs. With either handle empty, the parts that need it are skipped.
    converterController = Core::BoxControllers::GetController<Gameplay::ConverterController>();
    iconsController = Core::BoxControllers::GetController<Gameplay::IconsController>();
    // The recipe panel holds the add button: its click asks the controller, which starts what it can and
    // then tells this window. It sits on the window's own object, which is always active, so it joins the
    // click on its first frame and not on the first frame the window is shown, after that frame's clicks.
    auto& panel = GetGameObject().AddComponent<ConverterComponent>();
    // The panel gets handles to the same widgets the window fills in UpdateView; of these it uses
    // only the button. That one must be set before the panel's Start, which joins the click only
    // if the button is there.
    panel.resourceImage = resourceImage;
    panel.finalResourceImage = finalResourceImage;
    panel.countResourceText = countResourceText;
    panel.countFinalResourceText = countFinalResourceText;
    panel.addResourceButton = convertButton;
    if (converterController) {
        converterController->AddResourceEvent.Join(Core::Bind(*this, &ConverterWindow::AfterAddRequest));
    }
    if (closeButton) {
        closeButton->onClick.Join(Core::Bind(*this, &ConverterWindow::Close));
    }
    if (auto* events = Core::BoxControllers::GetController<Core::EventsController>()) {
        events->SubscribeOnChangeResource(Core::Bind(*this, &ConverterWindow::RefreshResource));
    }
}

// The view is filled before the background is switched on, so old texts are not shown first, and
// listeners are told last, when the window is already up.
void ConverterWindow::Show() {
    UpdateView();
    SetActive(background, true);
    if (EndShow.HasListeners()) {
        EndShow.Raise();
    }
}

void ConverterWindow::Hide() {
    SetActive(background, false);
}

void ConverterWindow::ChangeLanguage() {
    if (IsShown()) {
        UpdateView();
    }
}

// Both arguments are ignored: whatever changed, the whole view is drawn again from the controller.
void ConverterWindow::RefreshResource(TypeResource, int) {
    if (IsShown()) {
        UpdateView();
    }
}

void ConverterWindow::UpdateView() {
    if (nameText) {
        nameText->SetText(Localizator::GetNameObject(boxName));
    }
    if (descriptionText) {
        descriptionText->SetText(Localizator::GetDescriptionObject(boxName));
    }
    // The name and description above need no controller, so they are set even when this returns
    // early.
    const Gameplay::ConverterController* controller = converterController.Get();
    if (controller == nullptr) {
        return;
    }
    const Data::Convert::BuildingPrice& price = controller->GetBuildingPrice();
    const auto output = controller->GetOutput();
    if (iconsController) {
        if (resourceImage) {
            resourceImage->sprite = iconsController->GetResourceIcon(price.TypeNeedResource);
        }
        if (finalResourceImage && output) {
            finalResourceImage->sprite = iconsController->GetResourceIcon(output->kind);
        }
    }
    if (countResourceText) {
        countResourceText->SetText(std::to_string(price.CountNeedResource));
    }
    if (countFinalResourceText) {
        // A recipe without an output gets a blank count instead of a zero.
        countFinalResourceText->SetText(output ? std::to_string(output->count) : std::string());
    }
    const int held = controller->GetCountHeld();
    PriceMark::Show(heldText.Get(), heldMark.Get(), held, price.CountNeedResource);

    const Entities::Converters::ConverterBox* box = controller->GetConverterBox();
    std::string status;
    // A running conversion is reported ahead of a shortage. Otherwise, with a price of 10 and 7
    // held, the text asks for the missing 3; with 10 or more held the status stays empty and its
    // object is switched off below.
    if (box != nullptr && box->IsConvertNow()) {
        status = Localizator::GetTextUI("ConverterBusy");
    } else if (held < price.CountNeedResource) {
        status = Engine::Format(Localizator::GetTextUI("ConverterMissing"), price.CountNeedResource - held,
                                Localizator::GetNameObject(NameOf(price.TypeNeedResource)));
    }
    if (statusText) {
        statusText->SetText(status);
    }
    SetActive(statusText, !status.empty());
    if (convertButton) {
        // The button follows the controller's own answer and not the status text, so the rule for
        // starting stays in one place.
        convertButton->interactable = controller->CanConvert();
    }
}

// Tells the outcome of the request by looking at the box: if it is converting, the request has
// nothing more to show and the window closes. Without a box, or with an idle one, the window stays
// and is redrawn, so a shortage can be read. A hidden window does nothing.
void ConverterWindow::AfterAddRequest() {
    const Gameplay::ConverterController* controller = converterController.Get();
    const Entities::Converters::ConverterBox* box = controller ? controller->GetConverterBox() : nullptr;
    if (IsShown() && box != nullptr && box->IsConvertNow()) {
        Close();
        return;
    }
    if (IsShown()) {
        UpdateView();
    }
}

void ConverterWindow::Close() {
    UIManager::HideWindow<ConverterWindow>();
}

}  // namespace UI::Converter
