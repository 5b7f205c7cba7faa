#include "game/services/LogWindow.h"

#include "engine/core/Runtime.h"

namespace Logs {

void LogWindow::Log(const std::string& text) {
    Show(logText, text);
}

void LogWindow::LogError(const std::string& text) {
    Show(logErrorText, text);
}

void LogWindow::Show(Engine::Ref<Engine::UI::Text> target, const std::string& text) {
    if (!target) {
        return;
    }
    target->SetText(text);
    // Each line clears the text when its own time is up, whatever was shown since.
    GetRuntime()
        .GetTweens()
        .DelayedCall(TIME_SHOW_LOG,
                     [target] {
                         if (target) {
                             target->SetText("");
                         }
                     })
        .SetLink(*this);
}

}  // namespace Logs
