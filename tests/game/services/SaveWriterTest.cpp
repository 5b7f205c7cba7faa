// Saves written off the frame: the record is copied when Save() is called, the newest copy reaches the file,
// the file is always one whole save, and the manager's end waits for the last write.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "game/core/BoxControllers.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Core::LoadSaveManager;
using SaveSystem::SaveData;

// Enough factories that a write takes a while, so saves pile up behind it.
constexpr int factoryCount = 5000;

class SaveWriterTest : public Testing::RuntimeTest {
protected:
    SaveWriterTest() {
        runtime.CreateObject("LoadSaveManager").AddComponent<LoadSaveManager>(folder.Path());
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
        LoadSaveManager::LoadData();
        factories = std::make_shared<std::vector<SaveSystem::FactoryData>>();
        for (int id = 0; id < factoryCount; ++id) {
            factories->push_back({id, id % 21});
        }
        LoadSaveManager::SetFactoriesData(factories);
        // The first run's "Not have save!" line.
        log.Clear();
    }

    SaveData Written() const { return *SaveSystem::FromJsonText(folder.Read("SaveGame.json")); }

    Testing::TempFolder folder;
    SaveSystem::SharedList<SaveSystem::FactoryData> factories;
};

TEST_F(SaveWriterTest, ABurstOfSavesLeavesTheNewestOnDiskAfterFlush) {
    for (int quest = 1; quest <= 200; ++quest) {
        LoadSaveManager::SetNumberCurrentQuest(quest);
        LoadSaveManager::Save();
    }
    LoadSaveManager::Flush();
    const SaveData written = Written();
    EXPECT_EQ(written.NumberCurrentQuest, 200);
    EXPECT_EQ(written.FactoriesData->size(), static_cast<std::size_t>(factoryCount));
    EXPECT_EQ(log.CountErrors(), 0);
}

// The lists are shared with their owners and change in place after the save: the file holds them as they
// were when Save() was called.
TEST_F(SaveWriterTest, WhatIsWrittenIsTheRecordAsItStoodAtSave) {
    LoadSaveManager::SetNumberCurrentQuest(4);
    LoadSaveManager::Save();
    (*factories)[0].CountResource = 99;
    factories->push_back({factoryCount, 1});
    LoadSaveManager::SetNumberCurrentQuest(5);
    LoadSaveManager::Flush();
    const SaveData written = Written();
    EXPECT_EQ(written.NumberCurrentQuest, 4);
    ASSERT_EQ(written.FactoriesData->size(), static_cast<std::size_t>(factoryCount));
    EXPECT_EQ(written.FactoriesData->front(), (SaveSystem::FactoryData{0, 0}));
}

TEST_F(SaveWriterTest, TheFileIsAlwaysOneWholeSaveWhileSavesRun) {
    LoadSaveManager::Save();
    LoadSaveManager::Flush();
    std::atomic<bool> saving{true};
    std::vector<std::string> faults;
    int reads = 0;
    std::thread reader([&] {
        while (saving.load()) {
            const std::string text = folder.Read("SaveGame.json");
            try {
                const std::optional<SaveData> read = SaveSystem::FromJsonText(text);
                if (!read || read->FactoriesData->size() != static_cast<std::size_t>(factoryCount)) {
                    faults.push_back("a save with a part of the factories");
                }
            } catch (const std::exception& error) {
                faults.push_back(error.what());
            }
            ++reads;
        }
    });
    for (int quest = 1; quest <= 300; ++quest) {
        LoadSaveManager::SetNumberCurrentQuest(quest);
        LoadSaveManager::Save();
        if (quest % 50 == 0) {
            LoadSaveManager::Flush();
        }
    }
    LoadSaveManager::Flush();
    saving = false;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(faults.empty()) << faults.front();
    EXPECT_EQ(Written().NumberCurrentQuest, 300);
}

// However the game ends, the manager goes with it, and its last save is on disk first.
TEST_F(SaveWriterTest, TheManagersEndWaitsForTheLastWrite) {
    for (int quest = 1; quest <= 20; ++quest) {
        LoadSaveManager::SetNumberCurrentQuest(quest);
        LoadSaveManager::Save();
    }
    runtime.Destroy(*runtime.Find("LoadSaveManager"));
    Step();
    EXPECT_EQ(Written().NumberCurrentQuest, 20);
}

}  // namespace
