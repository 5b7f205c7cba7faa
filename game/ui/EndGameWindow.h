// The end-of-game window: the game is finished, and a button to close the window and go on playing.
#pragma once

#include "engine/core/Object.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace UI::Windows {

class EndGameWindow final : public Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::Text> finishGameText_1;
    Engine::Ref<Engine::UI::Text> finishGameText_2;
    Engine::Ref<Engine::UI::Text> closeText;
    Engine::Ref<Engine::UI::Button> closeButton;

    void Show() override;
    void Hide() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }

protected:
    void Start() override;
};

}  // namespace UI::Windows
