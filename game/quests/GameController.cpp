#include "game/quests/GameController.h"

#include "game/core/BoxControllers.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/player/CreatorController.h"
#include "game/player/Player.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialController.h"
#include "game/services/AudioManager.h"

namespace Gameplay {

// The music first, then the player, then the level's objects get their full power; then the tutorial, or
// when it declines, the quest chain.
void GameController::StartGame() {
    gameStarted = true;
    if (auto* audio = Core::AudioManager::Instance()) {
        audio->PlayMusic();
    }
    if (auto* creator = Core::BoxControllers::GetController<CreatorController>()) {
        player = creator->CreatePlayer();
    }
    if (auto* level = Core::BoxControllers::GetController<InitSceneObjectsController>()) {
        level->InitObjects();
    }
    auto* tutorial = Core::BoxControllers::GetController<Tutorial::TutorialController>();
    if (tutorial == nullptr || !tutorial->TryStartTutorial()) {
        if (auto* quests = Core::BoxControllers::GetController<QuestSystem::QuestController>()) {
            quests->StartQuests();
        }
    }
}

}  // namespace Gameplay
