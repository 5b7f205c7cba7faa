// The test panel: opened and closed by two buttons in test builds, with a line for error texts and a
// button that runs a conversion in the level's converter box.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BuildingPrice.h"
#include "game/core/Singleton.h"

namespace Test {

class TestManager final : public Core::Singleton<TestManager> {
public:
    Engine::Ref<Engine::UI::Text> errorText;
    Engine::Ref<Engine::GameObject> panelTest;
    Engine::Ref<Engine::UI::Button> openPanelButton;
    Engine::Ref<Engine::UI::Button> closePanelButton;
    // Test builds only; nothing in the game starts a conversion, so this shows the station working.
    Engine::Ref<Engine::UI::Button> convertButton;
    Data::Convert::BuildingPrice convertPrice;
    float timeConvert = 3.0f;

    // Places the open button from the top right corner, and in test builds wires the panel's buttons.
    void Init(bool isTest);
    void ShowError(const std::string& error);
    void RestartScene();
    // Opens the level's converter box and starts a conversion, unless one is running.
    void ConvertInBox();

private:
    void SetPanel(bool visible);
};

}  // namespace Test
