// The analytics client: appends each reported event to a JSON-lines file in the data folder.
#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Core {

using AnalyticsValue = std::variant<bool, long long, double, std::string>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsClient {
public:
    // `path` is the file the events go to, one JSON object a line.
    explicit AnalyticsClient(std::string path) : path(std::move(path)) {}

    void Report(const std::string& nameEvent, double gameTime, const AnalyticsParams& params);
    const std::string& GetPath() const { return path; }

private:
    std::string path;
    // A file that cannot be written is reported once, not at every event.
    bool failureReported = false;
};

}  // namespace Core
