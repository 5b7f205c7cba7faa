#include "game/services/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Core {

void AnalyticsClient::Report(const std::string& nameEvent, double gameTime, const AnalyticsParams& params) {
    nlohmann::ordered_json line;
    line["event"] = nameEvent;
    line["time"] = gameTime;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) {
        // Clang 14 cannot capture a structured binding, so the key is captured under a name of its own.
        std::visit([&values, &name = key](const auto& v) { values[name] = v; }, value);
    }
    line["params"] = values;

    const std::string error = Engine::Files::AppendToFile(
        path, line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n');
    // The game goes on without its events: they are for us, not for the player.
    if (!error.empty() && !failureReported) {
        failureReported = true;
        Engine::Log::Error("Analytics events cannot be written: " + error);
    }
}

}  // namespace Core
