// The analytics wrapper: reports named events to the client, only once analytics has been started.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Callbacks.h"
#include "game/core/Singleton.h"
#include "game/services/AnalyticsClient.h"

namespace Core {

class AnalyticsManager final : public Singleton<AnalyticsManager> {
public:
    // Raised when analytics has started.
    Engine::Callbacks<> OnInit;

    void Init();
    bool IsActive() const { return isActive; }

    static void LogEvent(const std::string& nameEvent);
    static void LogEvent(const std::string& nameEvent, const AnalyticsParams& data);

    // The scene gives the wrapper its client; without one, events go nowhere.
    void SetClient(std::unique_ptr<AnalyticsClient> value) { client = std::move(value); }

private:
    bool isActive = false;
    std::unique_ptr<AnalyticsClient> client;
};

}  // namespace Core
