// Test fixture: a game scene's registry with the economy's controllers, a level of deposits and a save
// folder.
#pragma once

#include <string>
#include <vector>

#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/economy/BuildController.h"
#include "game/economy/DataController.h"
#include "game/economy/IconsController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/Templates.h"
#include "game/services/LoadSaveManager.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace Testing {

// Counts the registry's save calls, which come once before every write of the file.
class SaveCounter final : public Core::MonoController {
public:
    void Save() override { ++saves; }
    int saves = 0;
};

class EconomyScene : public RuntimeTest {
protected:
    EconomyScene() : values(Scenes::LoadTemplateValues(IRONWORKS_CONTENT_DIR)) {
        runtime.CreateObject("LoadSaveManager").AddComponent<Core::LoadSaveManager>(folder.Path());
        creator.playerTemplate = Scenes::MakePlayerTemplate(values);
        creator.gearsResourceMineTemplate = Scenes::MakeGearsDepositTemplate(values);
        creator.factoryTemplate = Scenes::MakeFactoryTemplate(values);
        data.buildingPrices = {{TypeBuilding::FactoryIron, 1, TypeResource::Iron, 5}};
    }

    // A deposit of the level, listed for start-up; `spot` is its factory spot.
    Entities::ResourceSystem::ResourceMine& AddDeposit(int id, TypeResource kind, int count,
                                                       glm::vec3 at = {},
                                                       glm::vec3 spot = {0.0f, 0.0f, 3.0f}) {
        Engine::GameObject& object = runtime.CreateObject("Deposit " + std::to_string(id));
        object.GetTransform().SetPosition(at);
        Scenes::DepositData deposit;
        deposit.id = id;
        deposit.kind = kind;
        deposit.count = count;
        deposit.maxPowerMine = 1.0f;
        deposit.hasFactorySpot = true;
        deposit.factorySpot = at + spot;
        auto& mine = Scenes::DressDeposit(object, deposit, values);
        deposits.push_back(&mine);
        return mine;
    }

    // Reads the save (a fresh record without a file), then runs the registry's passes as the start-up does.
    void StartScene() {
        Core::LoadSaveManager::LoadData();
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        auto& level =
            runtime.CreateObject("Level objects").AddComponent<Gameplay::InitSceneObjectsController>();
        for (auto* deposit : deposits) {
            level.interactObjects.emplace_back(*deposit);
        }
        counter = &runtime.CreateObject("Save counter").AddComponent<SaveCounter>();
        Step();
        Core::BoxControllers::InitControllers(
            {&events, &data, &icons, &resources, &creator, &factories, &build});
        Step(2);
        Core::BoxControllers::StartControllers();
        Step();
        level.InitObjects();
    }

    template <class T>
    static T& Get() {
        return *Core::BoxControllers::GetController<T>();
    }

    // Starts a factory on a deposit as placing one does, and registers it.
    Entities::Building::Factory& Place(Entities::ResourceSystem::ResourceMine& mine, int stock = 0) {
        Entities::Building::Factory* factory =
            Get<Gameplay::CreatorController>().CreateBuilding(TypeBuilding::FactoryIron);
        factory->StartMine(mine, stock);
        Get<Gameplay::FactoriesController>().AddFactory(*factory);
        return *factory;
    }

    std::string SaveText() const {
        Core::LoadSaveManager::Flush();
        return folder.Read("SaveGame.json");
    }

    TempFolder folder;
    Scenes::TemplateValues values;
    Core::EventsController events;
    Gameplay::DataController data;
    Gameplay::IconsController icons;
    Gameplay::ResourceController resources;
    Gameplay::CreatorController creator;
    Gameplay::FactoriesController factories;
    Gameplay::BuildController build;
    std::vector<Entities::ResourceSystem::ResourceMine*> deposits;
    SaveCounter* counter = nullptr;
};

}  // namespace Testing
