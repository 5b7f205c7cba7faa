/*
 * Wires two buttons to show and hide one panel, but only when Init is told this is a test run;
 * otherwise it returns before joining either click.
 */
#include "game/services/TestManager.h"

#include "engine/core/Runtime.h"

namespace Test {

void TestManager::Init(bool isTest) {
    if (!isTest) {
        return;
    }
    // The handlers carry a handle and test it at each click, so once it is empty a click does
    // nothing.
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
