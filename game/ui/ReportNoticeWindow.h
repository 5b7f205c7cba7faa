// The line that says where a problem report went, or that it could not be written, for a few seconds over
// everything, the pause menu included. It takes no pointer hits, so it never changes what a click reaches.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class Text;
}

namespace UI::Windows {

class ReportNoticeWindow final : public Window {
public:
    // How long the line stays up, in seconds of the game's time.
    static constexpr double shownSeconds = 4.0;

    // Set by the scene.
    Engine::Ref<Engine::UI::Text> noticeText;

    void OnStart() override;
    // The report's folder as the player reads it, or an empty text when none was written.
    void Written(const std::string& folder);

protected:
    void Update() override;

private:
    double secondsLeft = 0.0;
    // The length of the last frame that moved the game's time, the game's fixed step until one has.
    double lastStep = 1.0 / 60.0;
};

}  // namespace UI::Windows
