/*
 * Passes events to the client stamped with the runtime's time, dropping them while there is no
 * manager, start or client.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Runtime.h"

namespace Core {

void AnalyticsManager::Init() {
    // Set first, or LogEvent would drop the start event.
    isActive = true;
    LogEvent("Start app");
    OnInit.Raise();
}

void AnalyticsManager::LogEvent(const std::string& nameEvent) {
    LogEvent(nameEvent, {});
}

void AnalyticsManager::LogEvent(const std::string& nameEvent, const AnalyticsParams& data) {
    AnalyticsManager* manager = Instance();
    if (manager != nullptr && manager->isActive && manager->client) {
        manager->client->Report(nameEvent, manager->GetRuntime().Time(), data);
    }
}

}  // namespace Core
