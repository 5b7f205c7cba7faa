#include "game/services/AnalyticsClient.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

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

    std::error_code code;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), code);
    std::ofstream file(path, std::ios::app | std::ios::binary);
    file << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    file.flush();
    if (!file && !failureReported) {
        failureReported = true;
        Engine::Log::Error("Analytics events cannot be written to " + path + ": " + std::strerror(errno));
    }
}

}  // namespace Core
