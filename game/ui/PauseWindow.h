// The pause menu and what its pages share. While the menu or one of its pages is open the game's time stands
// still; the pages are shown and hidden at once, since tweens stand still with it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Callbacks.h"
#include "engine/core/Object.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace UI::Windows {

class PausePage : public Window {
public:
    // Set by the scene. Resume on the menu, Back on its pages; Escape stands for it.
    Engine::Ref<Engine::UI::Button> closeButton;

    void OnStart() override;
    void Show() override;
    void Hide() override;
    void ChangeLanguage() override;
    Engine::UI::Button* GetCloseButton() const override { return closeButton.Get(); }

protected:
    // The texts that show values, brought up to date whenever the page is shown or the language changes.
    virtual void Refresh() {}
    // What the close button does: back to the menu.
    virtual void Back();
};

class PauseWindow final : public PausePage {
public:
    // Set by the scene; the resume button is the close button.
    Engine::Ref<Engine::UI::Button> settingsButton;
    Engine::Ref<Engine::UI::Button> controlsButton;
    Engine::Ref<Engine::UI::Button> quitButton;
    // Asks for a problem report; the menu stays as it is.
    Engine::Ref<Engine::UI::Button> reportButton;
    // Skips the tutorial while it runs and replays it once it is done; asks by a second press.
    Engine::Ref<Engine::UI::Button> tutorialButton;
    Engine::Ref<Engine::UI::Text> tutorialCaption;

    // Raised on the confirmed press, the game going on first; the tutorial, a floor above, joins them.
    Engine::Callbacks<> OnSkipTutorial;
    Engine::Callbacks<> OnReplayTutorial;

    // The pause menu over the game, whatever asks for it (Escape with nothing to close, the phone's pause
    // button, the window losing focus); nothing when it or one of its pages is open already.
    static void Open();
    // Whether the menu or one of its pages is shown.
    static bool IsOpen();
    // Closes whichever page is open and lets the game go on.
    static void Resume();
    // From one page of the menu to another, the game staying paused.
    static void Turn(PausePage& to);

    void OnStart() override;

protected:
    void Back() override { Resume(); }
    void Refresh() override;

private:
    friend class PausePage;

    // Pauses the runtime while a page is shown and lets it go when the last one hides; a pause it did not
    // make is not its to end.
    static void FollowPages();
    static std::vector<PausePage*> Pages();
    void Quit();
    void Report();
    void TutorialPressed();
    static bool TutorialRuns();

    // A window the menu opened over (the game window lost focus with the inventory open): closing the menu
    // returns to it as it was, without the control panel coming back.
    Engine::Ref<Window> underneath;
    bool holdsPause = false;
    // The tutorial button has asked and waits for the second press.
    bool askingTutorial = false;
};

}  // namespace UI::Windows
