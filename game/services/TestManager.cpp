#include "game/services/TestManager.h"

#include "engine/core/Platform.h"

namespace Test {

void TestManager::Init(bool isTest) {
    if (!isTest) {
        return;
    }
    if (openPanelButton) {
        openPanelButton->onClick.Join([this] { SetPanel(true); });
    }
    if (closePanelButton) {
        closePanelButton->onClick.Join([this] { SetPanel(false); });
    }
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

void TestManager::RestartScene() { Engine::Platform::Quit(); }

}  // namespace Test
