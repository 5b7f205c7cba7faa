/*
 * Shows the areas that are still free, or hides them all; empty references in the list are
 * skipped.
 */
#include "game/economy/AreasHolder.h"

namespace BuildingSystem {

void AreasHolder::EnableAreas() {
    for (auto& area : areas) {
        if (area && area->IsActive) {
            area->GetGameObject().SetActive(true);
        }
    }
}

void AreasHolder::DisableAreas() {
    for (auto& area : areas) {
        if (area) {
            area->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace BuildingSystem
