// The save file: format and key order, reading what others wrote, and never losing the player's bytes.
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <limits>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/FolderLock.h"
#include "game/core/BoxControllers.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SaveDataJson.h"
#include "tests/support/LocaleVariables.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

using Core::LoadSaveManager;
using SaveSystem::SaveData;

// Checks the save's text form and the manager that carries it to and from SaveGame.json. The tests
// on plain strings call ToJsonText and FromJsonText directly, while those on this fixture go
// through LoadSaveManager's static calls against a manager set up on a temporary folder. Their
// usual path is LoadData, then setters on the record in memory, then Save, then Flush, and only
// then a look at the file, because the write is complete only after Flush. The captured log is
// part of most checks, so tests clear it before the step whose lines they count.
class SaveDataTest : public Testing::RuntimeTest {
protected:
    // The folder member is built before this body runs, so its path can be handed to the manager
    // as the data folder.
    SaveDataTest() {
        runtime.CreateObject("LoadSaveManager").AddComponent<LoadSaveManager>(folder.Path());
        runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    }

    Testing::TempFolder folder;
};

// The volumes, language, tutorial flag and quest number all differ from what a record read without
// their keys holds, so a key lost on the way shows as a wrong value. Each call builds its own
// lists, so a test may add to them freely.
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
    // Compact, with nothing between the values: a save read at the size limit is written back inside it.
    const char* keys[] = {"{\"MusicVolume\":0.3,",
                          "\"SoundsVolume\":0.8,",
                          "\"Language\":1,",
                          "\"TutorialIsComplete\":true,",
                          "\"NumberCurrentQuest\":3,",
                          "\"Resources\":[{\"TypeResource\":1,\"Count\":7},",
                          "\"BuildingsInInventory\":[{\"TypeBuilding\":0,\"Count\":1}],",
                          "\"FactoriesData\":[{\"Id\":3,\"CountResource\":4},"};
    // Each search starts where the last key was found, so a key that stands earlier in the text
    // than its predecessor is not found and fails the check. The first key opens the text and is
    // found at 0.
    std::size_t last = 0;
    for (const char* key : keys) {
        const std::size_t at = text.find(key, last);
        ASSERT_NE(at, std::string::npos) << key << " missing or out of order in\n" << text;
        last = at;
    }
}

TEST(SaveDataJsonTest, RoundTripGivesTheSameRecord) {
    const SaveData original = Sample();
    // FromJsonText gives an optional that is empty only for a JSON null, so a written record can
    // be dereferenced at once.
    const SaveData read = *SaveSystem::FromJsonText(SaveSystem::ToJsonText(original));
    EXPECT_EQ(read.MusicVolume, original.MusicVolume);
    EXPECT_EQ(read.SoundsVolume, original.SoundsVolume);
    EXPECT_EQ(read.Language, TypeLanguage::EN);
    EXPECT_TRUE(read.TutorialIsComplete);
    EXPECT_EQ(read.NumberCurrentQuest, 3);
    // The lists are held by shared pointers, and comparing those would compare addresses. The
    // contents are compared because reading builds new lists.
    EXPECT_EQ(*read.Resources, *original.Resources);
    EXPECT_EQ(*read.BuildingsInInventory, *original.BuildingsInInventory);
    EXPECT_EQ(*read.FactoriesData, *original.FactoriesData);

    const SaveData fresh = *SaveSystem::FromJsonText(SaveSystem::ToJsonText(SaveData{}));
    EXPECT_EQ(fresh.Resources, nullptr) << "a list the record does not hold stays absent";
}

TEST(SaveDataJsonTest, ReadsKeysByNameKeepsFreshValuesForMissingOnesAndIgnoresUnknownOnes) {
    // The factory entry gives CountResource before Id and must still read as Id 5 with count 9, so
    // the order of keys carries no meaning. Extra holds nested values to show that an unknown key
    // is skipped whole.
    const SaveData read = *SaveSystem::FromJsonText(
        R"({"FactoriesData":[{"CountResource":9,"Id":5}],"Extra":{"a":[1,2]},"NumberCurrentQuest":2,
            "Resources":[{"Count":4}]})");
    EXPECT_EQ(read.NumberCurrentQuest, 2);
    EXPECT_EQ(read.MusicVolume, Core::MainData::DEFAULT_MUSIC_VOLUME);
    EXPECT_EQ(read.SoundsVolume, Core::MainData::DEFAULT_SOUND_VOLUME);
    EXPECT_EQ(read.Language, TypeLanguage::RU);
    EXPECT_FALSE(read.TutorialIsComplete);
    EXPECT_EQ(*read.FactoriesData, (std::vector<SaveSystem::FactoryData>{{5, 9}}));
    // The entry has a count but no type, and the type left at its fresh value is Stone, the one
    // written as 0.
    EXPECT_EQ(*read.Resources, (std::vector<SaveSystem::ResourceData>{{TypeResource::Stone, 4}}));
    EXPECT_EQ(read.BuildingsInInventory, nullptr);
}

// The language the runtime was told, not the one the machine says now: what a replay relies on.
TEST(SaveDataJsonTest, AnUnknownLanguageIsTheOneTheReaderIsGiven) {
    // No language is written as 7, so the second argument decides: the same text gives Russian for
    // one reader and English for the other.
    const std::string text = R"({"Language": 7})";
    EXPECT_EQ(SaveSystem::FromJsonText(text, "ru")->Language, TypeLanguage::RU);
    EXPECT_EQ(SaveSystem::FromJsonText(text, "en")->Language, TypeLanguage::EN);
}

// A value of the wrong kind makes the whole text unusable, unlike a number that is merely out of
// range, which is repaired. That holds for a 1 in place of a boolean too: it is not taken as true.
TEST(SaveDataJsonTest, RejectsTextsThatAreNotASaveRecord) {
    const char* faults[] = {"",
                            "[1, 2]",
                            "\"text\"",
                            R"({"MusicVolume": "loud"})",
                            "{\"Resources\": {}}",
                            R"({"Resources": [3]})",
                            R"({"TutorialIsComplete": 1})",
                            "{\"MusicVolume\": 0.5"};
    for (const char* text : faults) {
        EXPECT_THROW(SaveSystem::FromJsonText(text), std::runtime_error) << text;
    }
    // The word null is well-formed JSON, so it does not throw; it gives an empty optional, and
    // callers have to tell that apart from a record.
    EXPECT_FALSE(SaveSystem::FromJsonText("null").has_value());
}

// A key given twice in one object keeps its last value, and one line names it; the same key in two objects is
// no repeat.
TEST(SaveDataJsonTest, RepeatedKeyIsNamedInOneLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const std::string line = "Save key given more than once, the last value is used: ";
    // In the second case Count is repeated inside two separate objects and Resources at the top,
    // yet one line names both and Count stands in it once. In the third, Count occurs in two
    // entries and Resources also inside Extra, but no single object holds a key twice, so nothing
    // is logged.
    const Case cases[] = {
        {R"({"FactoriesData":[{"Id":1,"CountResource":3}],"NumberCurrentQuest":2,"FactoriesData":[]})",
         {line + "FactoriesData"}},
        {R"({"Resources":[{"TypeResource":1,"Count":2,"Count":3}],"Resources":[{"Count":1,"Count":4}]})",
         {line + "Count, Resources"}},
        {R"({"Resources":[{"TypeResource":1,"Count":2},{"TypeResource":2,"Count":3}],"Extra":{"Resources":1}})",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the lines of one text out of the next one's
        // comparison.
        Engine::LogCapture log;
        SaveSystem::FromJsonText(c.text);
        std::vector<std::string> lines;
        for (const auto& logged : log.Lines()) {
            lines.push_back(logged.text);
        }
        // The whole list is compared, so a second line for the same text fails as surely as a
        // missing one.
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(SaveDataJsonTest, MalformedTextIsDescribedInOurWordsWithItsPlace) {
    // Lines and columns count from 1. On the second line two spaces, ten characters of quoted key,
    // a colon and a space fill columns 1 to 14, so the bad word starts at column 15. An empty text
    // fails at the very first place.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"MusicVolume\": 0.5,\n  \"Language\": oops}",
         "the save: not well-formed JSON at line 2, column 15"},
        {"", "the save: not well-formed JSON at line 1, column 1"},
    };
    for (const auto& [text, description] : cases) {
        try {
            SaveSystem::FromJsonText(text);
            // Reached only when nothing was thrown; without it an accepted text would pass the
            // test unnoticed.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), description);
        }
    }
}

// Every odd value is brought into its range with one line, and every other value of the file is kept.
TEST(SaveDataJsonTest, ValueOutOfRangeIsBroughtIntoRangeWithOneLine) {
    using SaveSystem::BuildingData;
    using SaveSystem::FactoryData;
    using SaveSystem::ResourceData;
    // One odd member, the language of the system while it is read, the log lines it must cause
    // without their common prefix, and the change it makes to the expected record.
    struct Case {
        const char* odd;  // put into a save that also holds a quest number of 3 and an iron count of 5,
                          // unless it gives them itself
        const char* systemLanguage;
        std::vector<std::string> lines;
        std::function<void(SaveData&)> yields;  // the change from the save without the odd value
    };
    // The list is captured by value because the parameter is gone by the time the returned
    // function runs.
    const auto resources = [](std::vector<ResourceData> list) {
        return [list](SaveData& d) { d.Resources = std::make_shared<std::vector<ResourceData>>(list); };
    };
    const int largest = std::numeric_limits<int>::max();
    // Numbers beyond a range go to its nearest end: a volume of -3 becomes 0 and 50 becomes 1,
    // while 2147483648, one past the largest int, becomes 2147483647. Fractions are cut, so quest
    // 2.9 becomes 2 with a line, but 4.0 is a whole number and passes silently. Language 1.5 is
    // cut to 1, which is English even on a Russian system; 7 and -1 name no language and fall back
    // to the system's.
    const Case cases[] = {
        {R"("MusicVolume": -3)", "", {"MusicVolume = -3"}, [](SaveData& d) { d.MusicVolume = 0.0f; }},
        {R"("SoundsVolume": 50)", "", {"SoundsVolume = 50"}, [](SaveData& d) { d.SoundsVolume = 1.0f; }},
        {R"("MusicVolume": 1e300)", "", {"MusicVolume = 1e+300"}, [](SaveData& d) { d.MusicVolume = 1.0f; }},
        {R"("SoundsVolume": 0.25)", "", {}, [](SaveData& d) { d.SoundsVolume = 0.25f; }},
        {R"("Language": 7)",
         "ru_RU.UTF-8",
         {"Language = 7"},
         [](SaveData& d) { d.Language = TypeLanguage::RU; }},
        {R"("Language": -1)",
         "en_US.UTF-8",
         {"Language = -1"},
         [](SaveData& d) { d.Language = TypeLanguage::EN; }},
        {R"("Language": 1.5)",
         "ru_RU.UTF-8",
         {"Language = 1.5"},
         [](SaveData& d) { d.Language = TypeLanguage::EN; }},
        {R"("NumberCurrentQuest": -2)",
         "",
         {"NumberCurrentQuest = -2"},
         [](SaveData& d) { d.NumberCurrentQuest = 0; }},
        {R"("NumberCurrentQuest": 18446744073709551615)",
         "",
         {"NumberCurrentQuest = 18446744073709551615"},
         [&](SaveData& d) { d.NumberCurrentQuest = largest; }},
        {R"("NumberCurrentQuest": 2147483648)",
         "",
         {"NumberCurrentQuest = 2147483648"},
         [&](SaveData& d) { d.NumberCurrentQuest = largest; }},
        {R"("NumberCurrentQuest": 1e300)",
         "",
         {"NumberCurrentQuest = 1e+300"},
         [&](SaveData& d) { d.NumberCurrentQuest = largest; }},
        {R"("NumberCurrentQuest": 2.9)",
         "",
         {"NumberCurrentQuest = 2.9"},
         [](SaveData& d) { d.NumberCurrentQuest = 2; }},
        {R"("NumberCurrentQuest": 4.0)", "", {}, [](SaveData& d) { d.NumberCurrentQuest = 4; }},
        {R"("Resources": [{"TypeResource": 1, "Count": -4}, {"TypeResource": 0, "Count": 2}])",
         "",
         {"Resources[0].Count = -4"},
         resources({{TypeResource::Iron, 0}, {TypeResource::Stone, 2}})},
        {R"("Resources": [{"TypeResource": 9, "Count": 3}, {"TypeResource": 2, "Count": 1}])",
         "",
         {"Resources[0].TypeResource = 9"},
         resources({{TypeResource::Gears, 1}})},
        {R"("Resources": [{"TypeResource": 1, "Count": 2.9}])",
         "",
         {"Resources[0].Count = 2.9"},
         resources({{TypeResource::Iron, 2}})},
        {R"("Resources": [{"TypeResource": 1, "Count": 18446744073709551615}])",
         "",
         {"Resources[0].Count = 18446744073709551615"},
         resources({{TypeResource::Iron, largest}})},
        {R"("BuildingsInInventory": [{"TypeBuilding": 4, "Count": 1}, {"TypeBuilding": 0, "Count": -1}])",
         "",
         {"BuildingsInInventory[0].TypeBuilding = 4", "BuildingsInInventory[1].Count = -1"},
         [](SaveData& d) {
             // An entry of unknown type is dropped, since no nearest type would make sense of its
             // count. The second entry is still logged as index 1, so the index is the place in
             // the file and not in the list that is kept.
             d.BuildingsInInventory = std::make_shared<std::vector<BuildingData>>(
                 std::vector<BuildingData>{{TypeBuilding::FactoryIron, 0}});
         }},
        {R"("FactoriesData": [{"Id": 18446744073709551615, "CountResource": -7}, {"Id": -3, "CountResource": 2}])",
         "",
         {"FactoriesData[0].Id = 18446744073709551615", "FactoriesData[0].CountResource = -7"},
         [&](SaveData& d) {
             // Only the upper end of an Id is brought in here: -3 fits an int and is kept without
             // a line, while a count below zero becomes 0.
             d.FactoriesData =
                 std::make_shared<std::vector<FactoryData>>(std::vector<FactoryData>{{largest, 0}, {-3, 2}});
         }},
    };
    Testing::LocaleVariables locale;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.odd);
        // FromJsonText is called below without a language, so an unknown one is settled by these
        // variables. They are set anew for each case and have to be in place before the read.
        locale.Set(c.systemLanguage, nullptr, nullptr);
        Engine::LogCapture log;
        // Looks for the key with its quotes in the odd member. If the usual value were added
        // beside one the case gives itself, the key would stand twice and the log would gain the
        // line about repeated keys.
        const auto replaces = [&](std::string_view key) {
            return std::string_view(c.odd).find(key) != std::string_view::npos;
        };
        // Each piece ends in a comma, so the odd member must come last. For a music volume of -3
        // the text is an object with quest 3, five iron and then the volume.
        const std::string kept =
            std::string("{") + (replaces("\"NumberCurrentQuest\"") ? "" : R"("NumberCurrentQuest": 3, )") +
            (replaces("\"Resources\"") ? "" : R"("Resources": [{"TypeResource": 1, "Count": 5}], )");
        const SaveData read = *SaveSystem::FromJsonText(kept + c.odd + "}");
        // The expected record starts from the same two kept values, so a repair that disturbed its
        // neighbours would show.
        SaveData expected;
        expected.NumberCurrentQuest = 3;
        expected.Resources =
            std::make_shared<std::vector<ResourceData>>(std::vector<ResourceData>{{TypeResource::Iron, 5}});
        c.yields(expected);
        // Comparing the written texts covers each key the writer puts out and compares the lists
        // by content in one step.
        EXPECT_EQ(SaveSystem::ToJsonText(read), SaveSystem::ToJsonText(expected));
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.level, Engine::LogLevel::Error);
            lines.push_back(line.text);
        }
        std::vector<std::string> expectedLines;
        for (const std::string& line : c.lines) {
            expectedLines.push_back("Save value out of range: " + line);
        }
        EXPECT_EQ(lines, expectedLines);
    }
}

TEST(SaveManagerMissingTest, LoadStillSignalsItsEndSoTheStartGoesOn) {
    // Declared before the runtime, so the capture outlives it and is still there while the runtime
    // is torn down.
    Engine::LogCapture log;
    Engine::Runtime runtime;
    int loads = 0;
    // The event is static and outlives a single runtime, so handlers joined earlier are removed
    // before counting.
    LoadSaveManager::OnLoad().Clear();
    LoadSaveManager::OnLoad().Join([&] { ++loads; });
    LoadSaveManager::LoadData();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(log.Contains("Core.LoadSaveManager  не найден!!!"));
    // The handler refers to the local counter, which ends with this test; left joined, a later
    // load would call it with a dangling reference.
    LoadSaveManager::OnLoad().Clear();
}

TEST_F(SaveDataTest, FirstRunLogsNotHaveSaveAndStartsFresh) {
    int loads = 0;
    LoadSaveManager::OnLoad().Join([&] { ++loads; });
    LoadSaveManager::LoadData();
    // This line counts as an error although a first run is normal, so tests that count errors
    // after a first load must clear the log or allow for it.
    EXPECT_EQ(log.Count("Not have save!"), 1);
    EXPECT_FALSE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    EXPECT_FALSE(LoadSaveManager::TutorialIsComplete());
    EXPECT_EQ(LoadSaveManager::MusicVolume(), 0.5f);
    EXPECT_EQ(LoadSaveManager::SoundsVolume(), 1.0f);
    EXPECT_EQ(loads, 1);
}

TEST_F(SaveDataTest, SaveAsksEveryControllerThenWritesTheWholeRecord) {
    // Raises the quest number when asked to save, which makes the order visible: the fresh record
    // holds 0, and the file holds 1 only if controllers are asked before the record is taken for
    // writing.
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
    // The manager reports a save as soon as Save returns, before Flush has made sure of the file.
    EXPECT_TRUE(LoadSaveManager::IsHaveSave());
    LoadSaveManager::Flush();
    const SaveData written = *SaveSystem::FromJsonText(folder.Read("SaveGame.json"));
    EXPECT_EQ(written.NumberCurrentQuest, 1) << "controllers save into the record before it is written";
    // An entry with a count of 0 is written and read like any other, not left out.
    EXPECT_EQ(*written.Resources, (std::vector<SaveSystem::ResourceData>{{TypeResource::Iron, 0}}));

    // A load replaces the record from the file without asking the controllers, so the number stays
    // 1 and does not rise to 2.
    LoadSaveManager::LoadData();
    EXPECT_TRUE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 1);
}

TEST_F(SaveDataTest, UnusableFileIsKeptAsideByteForByteAndPlayStartsFresh) {
    struct Case {
        const char* text;
        const char* kept;
    };
    // The order matters. Each case leaves its kept file behind, so the next finds that name taken
    // and moves on to the following number: first no number, then 1, then 2.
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
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(log.Lines()[0].text.rfind("Error load game - ", 0), 0u) << log.Lines()[0].text;
        EXPECT_FALSE(LoadSaveManager::IsHaveSave());
        EXPECT_FALSE(folder.Exists("SaveGame.json"));
        EXPECT_EQ(folder.Read(c.kept), c.text) << "an earlier kept file is never overwritten";
        EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    }
}

// Only a regular file of a save's size is read: nothing else blocks the start or fills the memory, and each
// is kept aside as it stands.
TEST_F(SaveDataTest, OnlyARegularFileOfASavesSizeIsRead) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& save)> make;
        const char* fault;  // what the error line says after the save's path
        fs::file_type kept;
    };
    // An ASSERT inside one of these functions leaves only that function, not the test, so the
    // checks after the load still run if the FIFO could not be made.
    const Case cases[] = {
        {"FIFO", [](const std::string& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); },
         " is not a regular file", fs::file_type::fifo},
        {"link to a device", [](const std::string& save) { fs::create_symlink("/dev/zero", save); },
         " is not a regular file", fs::file_type::symlink},
        {"folder", [](const std::string& save) { fs::create_directory(save); }, " is not a regular file",
         fs::file_type::directory},
        {"link to nothing", [](const std::string& save) { fs::create_symlink("gone.json", save); },
         ": No such file or directory", fs::file_type::symlink},
        {"larger than any save",
         [](const std::string& save) {
             // The filler alone is as long as the limit, and the 13 characters of JSON around it
             // take the file past 8388608 bytes. The text is otherwise well formed, so size is the
             // only reason to refuse it. The stream is a temporary and is closed at the end of the
             // statement, before the load.
             std::ofstream(save) << R"({"Extra": ")" << std::string(Core::MainData::MAX_SAVE_BYTES, 'x')
                                 << R"("})";
         },
         " is larger than 8388608 bytes", fs::file_type::regular},
    };
    const std::string save = folder.File("SaveGame.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // Frees the plain kept name, which would otherwise push this case's file to a numbered
        // one. The last case may have left a folder there, so the removal has to handle folders
        // too.
        fs::remove_all(folder.File("SaveGame.json.bad"));
        c.make(save);
        // Should the read wait on the FIFO after all, a writer hands it a save after a while: the fault then
        // shows as a loaded record instead of a test that never ends.
        std::promise<void> loaded;
        // The future moves into the thread, which sleeps on it for at most ten seconds. A load
        // that returns in time wakes it at once and nothing is written.
        std::thread unblock([&save, done = loaded.get_future()] {
            if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                std::ofstream(save) << R"({"NumberCurrentQuest": 9})";
            }
        });
        LoadSaveManager::LoadData();
        loaded.set_value();
        // The join comes before the first ASSERT below: a failed ASSERT returns from the test, and
        // destroying a thread that was not joined ends the whole process.
        unblock.join();
        ASSERT_EQ(log.CountErrors(), 1);
        const std::string prefix = "Error load game - ";
        // Two message shapes share one table. A fault that begins with a colon comes from opening
        // the file, so "cannot open " stands before the path; the others follow the path directly.
        EXPECT_EQ(log.Lines()[0].text, prefix + (c.fault[0] == ':' ? "cannot open " : "") + save + c.fault);
        EXPECT_FALSE(LoadSaveManager::IsHaveSave());
        EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
        // The status of the entry itself is asked for. Following links would report a link to
        // nothing as absent even if it still lay there.
        EXPECT_FALSE(fs::exists(fs::symlink_status(save)));
        // A link is kept as a link, so the entry moved aside must not have turned into what it
        // points at.
        EXPECT_EQ(fs::symlink_status(folder.File("SaveGame.json.bad")).type(), c.kept);
    }
}

TEST_F(SaveDataTest, SaveIntoAFileInPlaceOfTheFolderLogsAndPlayGoesOn) {
    Testing::TempFolder other;
    other.Write("blocked", "a file where the data folder should be");
    // The fixture's manager sits on a usable folder, so it is replaced by one whose data folder is
    // a plain file; nothing can be created beneath that path.
    runtime.Destroy(*runtime.Find("LoadSaveManager"));
    runtime.CreateObject("LoadSaveManager").AddComponent<LoadSaveManager>(other.File("blocked"));
    LoadSaveManager::LoadData();
    // Drops whatever the load had to say, so that the one error counted below belongs to the save.
    log.Clear();
    LoadSaveManager::Save();
    // The write runs apart from Save, so its error line can be relied on only after Flush.
    LoadSaveManager::Flush();
    ASSERT_EQ(log.CountErrors(), 1);
    EXPECT_EQ(log.Lines()[0].text.rfind("Error save game - ", 0), 0u);
}

// The reset starts a fresh record, but the player's bytes are kept under the reset name, an earlier kept copy
// never overwritten; with nothing to reset it says nothing.
TEST_F(SaveDataTest, DeleteAllSaveKeepsTheSaveAsideAndRemovesTheLogs) {
    // The two texts differ, so the kept copies can be told apart: had the second reset overwritten
    // the first copy or mixed up the names, the comparison by bytes would show it.
    const std::string texts[] = {SaveSystem::ToJsonText(Sample()),
                                 R"({"Resources":[{"TypeResource":1,"Count":50}]})"};
    const char* kept[] = {"SaveGame.json.reset", "SaveGame.json.reset.1"};
    for (int i = 0; i < 2; ++i) {
        log.Clear();
        folder.Write("SaveGame.json", texts[i]);
        folder.Write("Logs.json", "{}");
        LoadSaveManager::LoadData();
        // Makes sure the text was accepted as a save first; a file that could not be read would
        // have been moved to another name before the reset.
        EXPECT_TRUE(LoadSaveManager::IsHaveSave());
        LoadSaveManager::DeleteAllSave(false);
        EXPECT_FALSE(folder.Exists("SaveGame.json"));
        EXPECT_FALSE(folder.Exists("Logs.json"));
        EXPECT_EQ(folder.Read(kept[i]), texts[i]);
        EXPECT_EQ(log.Count("The save was reset; what it held was kept as " + folder.File(kept[i])), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(LoadSaveManager::IsHaveSave());
        // The first text holds quest 3, so nought here shows that the record in memory was
        // replaced along with the file.
        EXPECT_EQ(LoadSaveManager::NumberCurrentQuest(), 0);
    }
    log.Clear();
    LoadSaveManager::DeleteAllSave(false);
    EXPECT_EQ(log.Lines().size(), 0u);
}

// What the game writes it reads back: a save at the size limit is written and read, one byte more is refused
// with one line and the last save stays.
TEST_F(SaveDataTest, OnlyASaveTheStartCanReadIsWritten) {
    LoadSaveManager::LoadData();
    // Starting the ids at 1000000 keeps them all at seven digits for the roughly 254,000 records
    // used, and the count is a single digit. Every record then takes the same number of bytes,
    // which the sum below relies on.
    const auto sized = [](std::size_t count) {
        auto list = std::make_shared<std::vector<SaveSystem::FactoryData>>();
        for (std::size_t i = 0; i < count; ++i) {
            list->push_back({1000000 + static_cast<int>(i), 0});
        }
        return list;
    };
    // Measured, not written as a number, so a change to the other keys carries over into the sum.
    const std::size_t empty = SaveSystem::ToJsonText(SaveData{}).size();
    // The list's `null` becomes brackets round records of `{"Id":1234567,"CountResource":0}` and a comma
    // between each two: the text grows by 33 bytes a record, less 3.
    const std::size_t record = 33;
    // For n records the text takes empty + 33n - 3 bytes. Solved for n, the division rounds down
    // to the largest count that still fits.
    const std::size_t fits = (Core::MainData::MAX_SAVE_BYTES - empty + 3) / record;
    LoadSaveManager::SetFactoriesData(sized(fits));
    LoadSaveManager::Save();
    LoadSaveManager::Flush();
    ASSERT_LE(folder.Read("SaveGame.json").size(), Core::MainData::MAX_SAVE_BYTES);
    // Together with the check above this pins the size: within the limit, but with less than one
    // record of room left. If the sum were off, the test would no longer be testing the edge.
    ASSERT_GT(folder.Read("SaveGame.json").size() + record, Core::MainData::MAX_SAVE_BYTES);
    LoadSaveManager::LoadData();
    EXPECT_EQ(log.CountErrors(), 1) << "only the first run's line";
    ASSERT_TRUE(LoadSaveManager::IsHaveSave());
    EXPECT_EQ(LoadSaveManager::FactoriesData()->size(), fits);

    // The accepted file is remembered, so that the refused save can be shown to have left it byte
    // for byte.
    const std::string written = folder.Read("SaveGame.json");
    log.Clear();
    LoadSaveManager::SetFactoriesData(sized(fits + 1));
    LoadSaveManager::Save();
    LoadSaveManager::Flush();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text.rfind("Error save game - the save would take ", 0), 0u)
        << log.Lines()[0].text;
    EXPECT_EQ(folder.Read("SaveGame.json"), written);
}

// A folder whose lock could not be taken may be another game's too: nothing of it is written or removed. A
// held folder removed while the game runs is said once, and saving stops instead of making the folder again.
TEST_F(SaveDataTest, NothingIsWrittenInAFolderThatIsNotTheGames) {
    const std::string text = R"({"Resources":[{"TypeResource":1,"Count":50}]})";
    folder.Write("SaveGame.json", text);
    // A folder stands where the lock file belongs, so the lock can be neither held nor found held
    // by another; the outcome is Unusable.
    std::filesystem::create_directories(folder.File("Game.lock"));
    std::string error;
    {
        // The block ends this lock's life before the second one is taken on the same folder.
        Engine::FolderLock unusable;
        ASSERT_EQ(unusable.Take(folder.Path(), error), Engine::FolderLock::Outcome::Unusable);
        LoadSaveManager::LoadData();
        // A quest number the file does not have, so a write that slipped through would change the
        // text compared below.
        LoadSaveManager::SetNumberCurrentQuest(5);
        LoadSaveManager::Save();
        LoadSaveManager::Flush();
        LoadSaveManager::DeleteAllSave(false);
        LoadSaveManager::Save();
        LoadSaveManager::Flush();
        EXPECT_EQ(folder.Read("SaveGame.json"), text);
        EXPECT_FALSE(folder.Exists("SaveGame.json.reset"));
        // Both the saves and the reset are skipped silently; the refusal is not an error to be
        // logged each time.
        EXPECT_EQ(log.Lines().size(), 0u);
    }
    // Removes the obstacle, so the same folder can now really be locked.
    std::filesystem::remove(folder.File("Game.lock"));

    Engine::FolderLock held;
    ASSERT_EQ(held.Take(folder.Path(), error), Engine::FolderLock::Outcome::Held) << error;
    LoadSaveManager::Save();
    LoadSaveManager::Flush();
    // The quest is 0 and not the 5 set above: the reset in the block left the file alone but still
    // began a fresh record in memory.
    EXPECT_EQ(SaveSystem::FromJsonText(folder.Read("SaveGame.json"))->NumberCurrentQuest, 0);
    std::filesystem::remove_all(folder.Path());
    // Three saves are tried, each with a changed record, to show that the fault is reported once
    // and not once per save.
    for (int quest = 1; quest <= 3; ++quest) {
        LoadSaveManager::SetNumberCurrentQuest(quest);
        LoadSaveManager::Save();
        LoadSaveManager::Flush();
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path()));
    // The log has not been cleared in this test, so the single line is all that was said since the
    // start.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Error save game - the data folder " + folder.Path() +
                                       " was removed while the game ran, so progress is no longer saved");
}

// A process killed at any moment of a save leaves the old file or the new one, never a torn one.
TEST_F(SaveDataTest, KillingTheGameMidSaveNeverLeavesAnUnreadableFile) {
    SaveData big = Sample();
    // The extra factories make each save large, which gives the kill a wider stretch of writing to
    // land in. The remainder keeps counts between 0 and 20.
    for (int i = 0; i < 5000; ++i) {
        big.FactoriesData->push_back({i, i % 21});
    }
    // The file is put in place directly and then loaded, so the record that each child inherits
    // holds the long list.
    folder.Write("SaveGame.json", SaveSystem::ToJsonText(big));
    LoadSaveManager::LoadData();
    bool sawNewSave = false;
    for (int round = 0; round < 40; ++round) {
        // The child reports each finished save through this pipe: index 0 is the reading end,
        // index 1 the writing end.
        int saved[2];
        ASSERT_EQ(::pipe(saved), 0);
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            ::close(saved[0]);
            // The loop has no end, so the child leaves it only by being killed and never runs the
            // parent's code below. Counting from 100 sets its saves apart from the sample's quest
            // number of 3.
            for (int n = 100;; ++n) {
                LoadSaveManager::SetNumberCurrentQuest(n);
                LoadSaveManager::Save();
                LoadSaveManager::Flush();
                const char done = 1;
                [[maybe_unused]] const ssize_t told = ::write(saved[1], &done, 1);
            }
        }
        ::close(saved[1]);
        // The kill lands at a different moment of a later save each round, however fast this machine saves.
        char done = 0;
        // The parent has closed its own writing end, so if the child died before its first save
        // this would return 0 and fail, where an open end would leave it waiting for ever.
        ASSERT_EQ(::read(saved[0], &done, 1), 1) << "the child never finished a save";
        // The delay runs from 0 to 3014 microseconds in steps of 137; round 5, for example, waits
        // 685. After 23 rounds the series starts again.
        std::this_thread::sleep_for(std::chrono::microseconds(137 * (round % 23)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(saved[0]);
        // The child has been killed and waited for, so nothing is still writing when the file is
        // read.
        const std::string text = folder.Read("SaveGame.json");
        // Either save is acceptable, so only the number of factories is fixed. A quest number of
        // 100 or more proves that a child's save, and not the file laid down at the start, was
        // read in at least one round.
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
    // Run after the load, as that is what does the sweeping; checked earlier, the folder could
    // still hold leftovers of a killed save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
