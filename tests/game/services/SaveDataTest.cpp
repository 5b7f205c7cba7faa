// The save file: format and key order, reading what others wrote, and never losing the player's bytes.
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "game/core/BoxControllers.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Core::LoadSaveManager;
using SaveSystem::SaveData;

class SaveDataTest : public Testing::RuntimeTest {
protected:
    SaveDataTest() {
        runtime.CreateObject("LoadSaveManager").AddComponent<LoadSaveManager>();
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    }

    Testing::TempFolder folder{runtime};
};

SaveData Sample() {
    SaveData data;
    data.MusicVolume = 0.3f;
    data.SoundsVolume = 0.8f;
    data.Language = TypeLanguage::EN;
    data.TutorialIsComplete = true;
    data.NumberCurrentQuest = 3;
    data.Resources = std::make_shared<std::vector<SaveSystem::ResourceData>>(
        std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 7}, {TypeResource::Stone, 2}});
    data.BuildingsInInventory = std::make_shared<std::vector<SaveSystem::BuildingData>>(
        std::vector<SaveSystem::BuildingData>{{TypeBuilding::FactoryIron, 1}});
    data.FactoriesData = std::make_shared<std::vector<SaveSystem::FactoryData>>(
        std::vector<SaveSystem::FactoryData>{{3, 4}, {7, 20}});
    return data;
}

TEST(SaveDataJsonTest, WritesKeysInRecordOrderWithEnumerationsAsIntegers) {
    const std::string text = SaveSystem::ToJsonText(Sample());
    const char* keys[] = {"\"MusicVolume\": 0.3",      "\"SoundsVolume\": 0.8",
                          "\"Language\": 1",           "\"TutorialIsComplete\": true",
                          "\"NumberCurrentQuest\": 3", "\"Resources\"",
                          "\"TypeResource\": 1",       "\"Count\": 7",
                          "\"BuildingsInInventory\"",  "\"TypeBuilding\": 0",
                          "\"FactoriesData\"",         "\"Id\": 3",
                          "\"CountResource\": 4"};
    std::size_t last = 0;
    for (const char* key : keys) {
        const std::size_t at = text.find(key, last);
        ASSERT_NE(at, std::string::npos) << key << " missing or out of order in\n" << text;
        last = at;
    }
}

TEST(SaveDataJsonTest, RoundTripGivesTheSameRecord) {
    const SaveData original = Sample();
    const SaveData read = *SaveSystem::FromJsonText(SaveSystem::ToJsonText(original));
    EXPECT_EQ(read.MusicVolume, original.MusicVolume);
    EXPECT_EQ(read.SoundsVolume, original.SoundsVolume);
    EXPECT_EQ(read.Language, TypeLanguage::EN);
    EXPECT_TRUE(read.TutorialIsComplete);
    EXPECT_EQ(read.NumberCurrentQuest, 3);
    EXPECT_EQ(*read.Resources, *original.Resources);
    EXPECT_EQ(*read.BuildingsInInventory, *original.BuildingsInInventory);
    EXPECT_EQ(*read.FactoriesData, *original.FactoriesData);

    const SaveData fresh = *SaveSystem::FromJsonText(SaveSystem::ToJsonText(SaveData{}));
    EXPECT_EQ(fresh.Resources, nullptr) << "a list the record does not hold stays absent";
}

TEST(SaveDataJsonTest, ReadsKeysByNameKeepsFreshValuesForMissingOnesAndIgnoresUnknownOnes) {
    const SaveData read = *SaveSystem::FromJsonText(
        R"({"FactoriesData":[{"CountResource":9,"Id":5}],"Extra":{"a":[1,2]},"NumberCurrentQuest":2,
            "Resources":[{"Count":4}]})");
    EXPECT_EQ(read.NumberCurrentQuest, 2);
    EXPECT_EQ(read.MusicVolume, Core::MainData::DEFAULT_MUSIC_VOLUME);
    EXPECT_EQ(read.SoundsVolume, Core::MainData::DEFAULT_SOUND_VOLUME);
    EXPECT_EQ(read.Language, TypeLanguage::RU);
    EXPECT_FALSE(read.TutorialIsComplete);
    EXPECT_EQ(*read.FactoriesData, (std::vector<SaveSystem::FactoryData>{{5, 9}}));
    EXPECT_EQ(*read.Resources, (std::vector<SaveSystem::ResourceData>{{TypeResource::Stone, 4}}));
    EXPECT_EQ(read.BuildingsInInventory, nullptr);
}

TEST(SaveDataJsonTest, RejectsTextsThatAreNotASaveRecord) {
    const char* faults[] = {"",
                            "[1, 2]",
                            "\"text\"",
                            R"({"MusicVolume": "loud"})",
                            "{\"Resources\": {}}",
                            R"({"Resources": [3]})",
                            R"({"NumberCurrentQuest": 1e300})",
                            R"({"TutorialIsComplete": 1})",
                            "{\"MusicVolume\": 0.5"};
    for (const char* text : faults) {
        EXPECT_THROW(SaveSystem::FromJsonText(text), std::runtime_error) << text;
    }
    EXPECT_FALSE(SaveSystem::FromJsonText("null").has_value());
}

TEST(SaveManagerMissingTest, LoadStillSignalsItsEndSoTheStartGoesOn) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    int loads = 0;
    LoadSaveManager::OnLoad().Clear();
    LoadSaveManager::OnLoad().Join([&] { ++loads; });
    LoadSaveManager::LoadData();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains("Core.LoadSaveManager  не найден!!!"));
    LoadSaveManager::OnLoad().Clear();
}

TEST_F(SaveDataTest, FirstRunLogsNotHaveSaveAndStartsFresh) {
    int loads = 0;
    LoadSaveManager::OnLoad().Join([&] { ++loads; });
    LoadSaveManager::LoadData();
    EXPECT_EQ(log.Count("Not have save!"), 1);
    EXPECT_FALSE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    EXPECT_FALSE(LoadSaveManager::TutorialIsComplete());
    EXPECT_EQ(LoadSaveManager::MusicVolume(), 0.5f);
    EXPECT_EQ(LoadSaveManager::SoundsVolume(), 1.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveDataTest, SaveAsksEveryControllerThenWritesTheWholeRecord) {
    struct Saving final : Core::MonoController {
        void Save() override {
            LoadSaveManager::SetNumberCurrentQuest(LoadSaveManager::NumberCurrentQuest() + 1);
        }
    };
    runtime.CreateObject("Saving").AddComponent<Saving>();
    Step();
    LoadSaveManager::LoadData();
    LoadSaveManager::SetResources(std::make_shared<std::vector<SaveSystem::ResourceData>>(
        std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 0}}));
    LoadSaveManager::Save();
    EXPECT_TRUE(LoadSaveManager::IsHaveSave());
    const SaveData written = *SaveSystem::FromJsonText(folder.Read("SaveGame.json"));
    EXPECT_EQ(written.NumberCurrentQuest, 1) << "controllers save into the record before it is written";
    EXPECT_EQ(*written.Resources, (std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 0}}));

    LoadSaveManager::LoadData();
    EXPECT_TRUE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 1);
}

TEST_F(SaveDataTest, UnusableFileIsKeptAsideByteForByteAndPlayStartsFresh) {
    struct Case {
        const char* text;
        const char* kept;
    };
    const Case cases[] = {
        {"{\"MusicVolume\": 0.5, \"Resources\": [ {\"TypeResource\": 1, \"Cou", "SaveGame.json.bad"},
        {"", "SaveGame.json.bad.1"},
        {"null", "SaveGame.json.bad.2"},
    };
    for (const Case& c : cases) {
        log.Clear();
        folder.Write("SaveGame.json", c.text);
        LoadSaveManager::LoadData();
        EXPECT_EQ(log.CountErrors(), 1) << c.text;
        EXPECT_EQ(log.Lines()[0].text.rfind("Error load game - ", 0), 0u) << log.Lines()[0].text;
        EXPECT_FALSE(LoadSaveManager::IsHaveSave());
        EXPECT_FALSE(folder.Exists("SaveGame.json"));
        EXPECT_EQ(folder.Read(c.kept), c.text) << "an earlier kept file is never overwritten";
        EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    }
}

TEST_F(SaveDataTest, SaveIntoAFileInPlaceOfTheFolderLogsAndPlayGoesOn) {
    Testing::TempFolder other;
    other.Write("blocked", "a file where the data folder should be");
    Engine::Platform::Of(runtime).SetPersistentDataPath(other.File("blocked"));
    LoadSaveManager::LoadData();
    log.Clear();
    LoadSaveManager::Save();
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(log.Lines()[0].text.rfind("Error save game - ", 0), 0u);
}

TEST_F(SaveDataTest, DeleteAllSaveRemovesBothFilesSilently) {
    folder.Write("SaveGame.json", SaveSystem::ToJsonText(Sample()));
    folder.Write("Logs.json", "{}");
    LoadSaveManager::LoadData();
    EXPECT_TRUE(LoadSaveManager::IsHaveSave());
    LoadSaveManager::DeleteAllSave(false);
    EXPECT_FALSE(folder.Exists("SaveGame.json"));
    EXPECT_FALSE(folder.Exists("Logs.json"));
    EXPECT_FALSE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    LoadSaveManager::DeleteAllSave(false);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// A process killed at any moment of a save leaves the old file or the new one, never a torn one.
TEST_F(SaveDataTest, KillingTheGameMidSaveNeverLeavesAnUnreadableFile) {
    SaveData big = Sample();
    for (int i = 0; i < 5000; ++i) {
        big.FactoriesData->push_back({i, i % 21});
    }
    folder.Write("SaveGame.json", SaveSystem::ToJsonText(big));
    LoadSaveManager::LoadData();
    bool sawNewSave = false;
    for (int round = 0; round < 40; ++round) {
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(saved[0]);
            for (int n = 100;; ++n) {
                LoadSaveManager::SetNumberCurrentQuest(n);
                LoadSaveManager::Save();
                const char done = 1;
                [[maybe_unused]] const ssize_t told = ::write(saved[1], &done, 1);
            }
        }
        ::close(saved[1]);
        // The kill lands at a different moment of a later save each round, however fast this machine saves.
        char done = 0;
        ASSERT_EQ(::read(saved[0], &done, 1), 1) << "the child never finished a save";
        std::this_thread::sleep_for(std::chrono::microseconds(137 * (round % 23)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(saved[0]);
        const std::string text = folder.Read("SaveGame.json");
        ASSERT_NO_THROW({
            const SaveData read = *SaveSystem::FromJsonText(text);
            EXPECT_EQ(read.FactoriesData->size(), big.FactoriesData->size());
            sawNewSave = sawNewSave || read.NumberCurrentQuest >= 100;
        }) << "round "
           << round;
    }
    EXPECT_TRUE(sawNewSave) << "the killed processes never got a save through, so nothing was tested";

    // The next start sweeps the temporary files that the killed saves left.
    LoadSaveManager::LoadData();
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
