// Shows a log line and an error line on screen for a few seconds each.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace Logs {

class LogWindow final : public Engine::Component {
public:
    static constexpr double TIME_SHOW_LOG = 3.0;

    Engine::Ref<Engine::UI::Text> logText;
    Engine::Ref<Engine::UI::Text> logErrorText;

    void Log(const std::string& text);
    void LogError(const std::string& text);

private:
    void Show(Engine::Ref<Engine::UI::Text> target, const std::string& text);
};

}  // namespace Logs
