// The test panel: opened and closed by two buttons in test builds, with a line for error texts.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace Test {

class TestManager final : public Core::Singleton<TestManager> {
public:
    Engine::Ref<Engine::UI::Text> errorText;
    Engine::Ref<Engine::GameObject> panelTest;
    Engine::Ref<Engine::UI::Button> openPanelButton;
    Engine::Ref<Engine::UI::Button> closePanelButton;

    void Init(bool isTest);
    void ShowError(const std::string& error);
    void RestartScene();

private:
    void SetPanel(bool visible);
};

}  // namespace Test
