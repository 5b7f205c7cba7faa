/*
 * Pins the panel's open button to a corner in every build and, when Init is told it is a test
 * build, joins the click handlers that show the panel, hide it and start a conversion. A
 * conversion goes straight to the level's box, with its price and duration taken from the public
 * fields.
 */
#include "game/ui/TestManager.h"

#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterController.h"
#include "game/entities/SceneObjects.h"

namespace Test {

void TestManager::Init(bool isTest) {
    // From the top right corner, its offset putting it beside the phone's pause button: tied to the corner
    // they share, the two stay apart and clear of the quest panel whatever the screen's shape.
    if (openPanelButton) {
        openPanelButton->anchorMin = openPanelButton->anchorMax = openPanelButton->pivot = {1.0f, 1.0f};
    }
    if (!isTest) {
        return;
    }
    // Each handler tests this reference at the click rather than using a bare pointer, so a click
    // after the manager is gone does nothing.
    const Engine::Ref<TestManager> self(this);
    if (openPanelButton) {
        openPanelButton->onClick.Join([self] {
            if (self) {
                self->SetPanel(true);
            }
        });
    }
    if (closePanelButton) {
        closePanelButton->onClick.Join([self] {
            if (self) {
                self->SetPanel(false);
            }
        });
    }
    if (convertButton) {
        convertButton->onClick.Join([self] {
            if (self) {
                self->ConvertInBox();
            }
        });
    }
}

void TestManager::ConvertInBox() {
    Core::SceneObjects* level = Core::SceneObjects::Instance();
    // Without a level or a box there is nothing to run, and a press during a conversion must not
    // start a second one over it.
    if (level == nullptr || !level->converterBox || level->converterBox->IsConvertNow()) {
        return;
    }
    Entities::Converters::ConverterBox& box = *level->converterBox;
    box.Interact();
    // The controller is optional here: without one, only its opening step is skipped and the
    // conversion still starts.
    if (auto* controller = Core::BoxControllers::GetController<Gameplay::ConverterController>()) {
        controller->OpenConverterBox(convertPrice, box);
    }
    box.StartConvert(convertPrice, timeConvert);
}

void TestManager::SetPanel(bool visible) {
    if (panelTest) {
        panelTest->SetActive(visible);
    }
}

void TestManager::ShowError(const std::string& error) {
    if (errorText) {
        errorText->SetText(error);
    }
}

void TestManager::RestartScene() {
    GetRuntime().Quit();
}

}  // namespace Test
