// The player's settings: the file's keys, defaults and ranges, a damaged file kept aside, the save's volumes,
// and what the settings change while the game runs.
#include <gmock/gmock.h>

#include <string>

#include "engine/core/Input.h"
#include "engine/scene/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/core/BoxControllers.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/Localizator.h"
#include "game/services/SettingsManager.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/UIManager.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks the player's settings first as text and then in the running game. The tests on plain
// strings put odd, absent and ordinary values through SettingsFromJson and SettingsToJson and read
// the log. The rest boot the whole game on a temporary folder and look at what SettingsManager
// passed on to sound, picture, interface, language and input. Files a test needs must be written
// before Boot, since the start reads them; later edits go through SettingsManager's Change, which
// applies them and writes Settings.json.
TEST(SettingsJsonTest, AbsentKeysKeepDefaultsAndOddValuesAreBroughtIntoRangeWithALineEach) {
    Engine::LogCapture log;
    const Core::Settings defaults;
    const Core::Settings one = Core::SettingsFromJson(R"({"soundVolume": 0.25})");
    EXPECT_FLOAT_EQ(one.soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(one.musicVolume, defaults.musicVolume);
    EXPECT_FALSE(one.language.has_value());
    EXPECT_EQ(log.CountErrors(), 0);

    const Core::Settings odd = Core::SettingsFromJson(
        R"({"musicVolume": 3, "interfaceScale": 0.1, "sceneResolution": 0.2, "mouseSensitivity": "fast", "invertY": 1,
            "language": "de", "keyPrompts": false, "bindings": {"jump": "J", "use": 5, "laser": "Tab", "inventory": "Nope", "walk": "W"},
            "sky": 1})");
    EXPECT_FLOAT_EQ(odd.musicVolume, 1.0f);
    EXPECT_FLOAT_EQ(odd.interfaceScale, Core::Settings::minInterfaceScale);
    EXPECT_FLOAT_EQ(odd.sceneResolution, Engine::RenderWorld::minResolutionScale);
    EXPECT_FLOAT_EQ(odd.mouseSensitivity, defaults.mouseSensitivity);
    EXPECT_EQ(odd.invertY, defaults.invertY);
    EXPECT_FALSE(odd.language.has_value());
    EXPECT_FALSE(odd.keyPrompts);
    EXPECT_THAT(odd.bindings, testing::ElementsAre(testing::Pair("jump", "J")));
    for (const char* line :
         {"Settings value out of range: musicVolume = 3", "Settings value out of range: interfaceScale = 0.1",
          "Settings value out of range: sceneResolution = 0.2",
          R"(Settings value out of range: mouseSensitivity = "fast")",
          "Settings value out of range: invertY = 1", R"(Settings value out of range: language = "de")",
          "Settings value out of range: bindings/use = 5",
          R"(Settings value out of range: bindings/laser = "Tab")",
          R"(Settings value out of range: bindings/inventory = "Nope")",
          "Settings key 'bindings/walk' is not known; it is dropped",
          "Settings key 'sky' is not known; it is dropped"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
}

TEST(SettingsJsonTest, WhatIsWrittenReadsBackTheSame) {
    // Sound is set to nought on purpose: it must be written and read as a value, not taken for an
    // absent key that falls back to its default.
    Core::Settings settings;
    settings.musicVolume = 0.3f;
    settings.soundVolume = 0.0f;
    settings.language = TypeLanguage::RU;
    settings.interfaceScale = 1.25f;
    settings.sceneResolution = 0.7f;
    settings.mouseSensitivity = 2.0f;
    settings.invertY = true;
    settings.fullscreen = true;
    settings.keyPrompts = false;
    // The key name with a space in it must come back unchanged, as bindings are stored by name.
    settings.bindings = {{"forward", "Z"}, {"laser", "Mouse Right"}};
    const Core::Settings back = Core::SettingsFromJson(Core::SettingsToJson(settings));
    EXPECT_FLOAT_EQ(back.musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(back.soundVolume, 0.0f);
    EXPECT_EQ(back.language, TypeLanguage::RU);
    EXPECT_FLOAT_EQ(back.interfaceScale, 1.25f);
    EXPECT_FLOAT_EQ(back.sceneResolution, 0.7f);
    EXPECT_FLOAT_EQ(back.mouseSensitivity, 2.0f);
    EXPECT_TRUE(back.invertY);
    EXPECT_TRUE(back.fullscreen);
    EXPECT_FALSE(back.keyPrompts);
    EXPECT_EQ(back.bindings, settings.bindings);
}

// Nought is automatic and reads back as such; any other number is a share held in the render world's range,
// and one between the page's steps is kept as it is.
TEST(SettingsJsonTest, TheSceneResolutionIsAutomaticOrAShareInItsRange) {
    constexpr float automatic = Engine::RenderWorld::automaticResolution;
    struct Case {
        const char* file;
        float read;
        const char* line;
    };
    // Nought lies below the range but is read without a line, while -1 is a number out of range
    // and goes to the lower end, 0.5, with one. A word cannot be brought to a nearest end, so it
    // gives the automatic value and a line. 0.73 is neither rounded nor reported.
    const Case cases[] = {
        {R"({})", automatic, nullptr},
        {R"({"sceneResolution": 0})", automatic, nullptr},
        {R"({"sceneResolution": 0.5})", 0.5f, nullptr},
        {R"({"sceneResolution": 0.73})", 0.73f, nullptr},
        {R"({"sceneResolution": 1})", 1.0f, nullptr},
        {R"({"sceneResolution": 0.25})", 0.5f, "Settings value out of range: sceneResolution = 0.25"},
        {R"({"sceneResolution": -1})", 0.5f, "Settings value out of range: sceneResolution = -1"},
        {R"({"sceneResolution": 2})", 1.0f, "Settings value out of range: sceneResolution = 2"},
        {R"({"sceneResolution": "auto"})", automatic,
         R"(Settings value out of range: sceneResolution = "auto")"},
    };
    for (const Case& c : cases) {
        Engine::LogCapture log;
        const Core::Settings read = Core::SettingsFromJson(c.file);
        // Exact equality is meant here: a share within the range must not be moved even slightly.
        EXPECT_EQ(read.sceneResolution, c.read) << c.file;
        EXPECT_EQ(log.CountErrors(), c.line != nullptr ? 1 : 0) << c.file;
        if (c.line != nullptr) {
            EXPECT_EQ(log.Count(c.line), 1) << c.file;
        }
        // The repaired value is written and read once more, so 0.25, once raised to 0.5, has to
        // stay at 0.5, and automatic must not turn into a share.
        EXPECT_EQ(Core::SettingsFromJson(Core::SettingsToJson(read)).sceneResolution, c.read) << c.file;
    }
}

// Holds the data folder for a whole game. Nothing is started by the fixture itself, which leaves
// each test room to lay down a save or settings first.
class SettingsGameTest : public Testing::RuntimeTest {
protected:
    // Starts the game on the temporary folder and runs frames until it reports that it has
    // started. The ASSERT at the end leaves only this method, so a failed start is recorded but
    // the calling test goes on.
    void Boot() {
        Scenes::StartGame(runtime, Scenes::ReadContent({.folder = IRONWORKS_CONTENT_DIR, .isMobile = false}),
                          folder.Path());
        // The limit of 600 frames turns a start that never finishes into a failure instead of an
        // endless test.
        for (int i = 0; i < 600 && !Started(); ++i) {
            Step();
        }
        ASSERT_TRUE(Started());
    }
    // The controller may not exist yet in the first frames, so its absence counts as not started.
    static bool Started() {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    Testing::TempFolder folder;
};

TEST_F(SettingsGameTest, ADamagedFileIsKeptAsideByteForByteAndTheDefaultsPlay) {
    // The text breaks off after the colon, so it is not JSON at all and no single value can be
    // saved from it.
    folder.Write("Settings.json", R"({"musicVolume": )");
    Boot();
    EXPECT_EQ(folder.Read("Settings.json.bad"), R"({"musicVolume": )");
    // The damaged file is moved, and the start does not put a file of defaults in its place.
    EXPECT_FALSE(folder.Exists("Settings.json"));
    EXPECT_FLOAT_EQ(Core::SettingsManager::Instance()->Get().musicVolume, Core::Settings().musicVolume);
}

TEST_F(SettingsGameTest, TheFileWinsOverTheSavesVolumesAndTheSaveIsWrittenWithThem) {
    folder.Write("SaveGame.json", R"({"MusicVolume":0.2,"SoundsVolume":0.7,"TutorialIsComplete":true})");
    // Both values differ from the save's 0.2 and 0.7, so it is plain which file won. The sound
    // volume of nought also shows that silence counts as a choice and does not let the save's
    // value through.
    folder.Write("Settings.json", R"({"musicVolume": 0.5, "soundVolume": 0.0})");
    Boot();
    EXPECT_FLOAT_EQ(Core::AudioManager::Instance()->GetVolumeSound(), 0.0f);
    // The audio manager answers with its own maximum for a setting of 0.5, while the save's record
    // checked below keeps 0.5 as it was chosen.
    EXPECT_FLOAT_EQ(Core::AudioManager::Instance()->GetVolumeMusic(), Core::AudioManager::maxMusicVolume);
    EXPECT_FLOAT_EQ(Core::LoadSaveManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(Core::LoadSaveManager::SoundsVolume(), 0.0f);
}

TEST_F(SettingsGameTest, TheFilesSceneResolutionIsTheRenderWorldsFromTheStart) {
    folder.Write("Settings.json", R"({"sceneResolution": 0.8})");
    Boot();
    // 0.8 lies within the range, so it must arrive unchanged.
    EXPECT_FLOAT_EQ(Engine::RenderWorld::Of(runtime).ResolutionScale(), 0.8f);
}

TEST_F(SettingsGameTest, WithoutAFileTheSavesVolumesAreTheSettings) {
    folder.Write("SaveGame.json", R"({"MusicVolume":0.2,"SoundsVolume":0.7,"TutorialIsComplete":true})");
    Boot();
    EXPECT_FLOAT_EQ(Core::SettingsManager::Instance()->Get().soundVolume, 0.7f);
    EXPECT_FLOAT_EQ(Core::AudioManager::Instance()->GetVolumeMusic(), 0.2f);
    // Taking the volumes over from the save does not by itself create a settings file.
    EXPECT_FALSE(folder.Exists("Settings.json"));
}

TEST_F(SettingsGameTest, AChangeIsWrittenAndAppliedLive) {
    Boot();
    // The edit may leave values out of range. They are brought in before they are applied or
    // written: the interface scale of 9 becomes the maximum, and the resolution of 0.3 is raised
    // to the minimum.
    Core::SettingsManager::Instance()->Change([](Core::Settings& settings) {
        settings.soundVolume = 0.4f;
        settings.interfaceScale = 9.0f;
        settings.sceneResolution = 0.3f;
        settings.language = TypeLanguage::RU;
    });
    EXPECT_FLOAT_EQ(Core::AudioManager::Instance()->GetVolumeSound(), 0.4f);
    EXPECT_FLOAT_EQ(Engine::UI::CanvasScaler::Of(runtime).InterfaceScale(),
                    Core::Settings::maxInterfaceScale);
    EXPECT_FLOAT_EQ(Engine::RenderWorld::Of(runtime).ResolutionScale(),
                    Engine::RenderWorld::minResolutionScale);
    EXPECT_EQ(Localization::Localizator::Instance()->GetLanguage(), TypeLanguage::RU);
    // No frame and no flush lies between the change and this read, so the file must be complete
    // when Change returns.
    const Core::Settings written = Core::SettingsFromJson(folder.Read("Settings.json"));
    EXPECT_FLOAT_EQ(written.soundVolume, 0.4f);
    EXPECT_FLOAT_EQ(written.interfaceScale, Core::Settings::maxInterfaceScale);
    EXPECT_FLOAT_EQ(written.sceneResolution, Engine::RenderWorld::minResolutionScale);
    EXPECT_EQ(written.language, TypeLanguage::RU);
}

TEST_F(SettingsGameTest, ALanguageChosenLiveSaysEveryWindowsCaptionsAgain) {
    Boot();
    const auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    ASSERT_NE(inventory, nullptr);
    // The first caption is read next, and front() on an empty list is undefined, so the test has
    // to stop here if there is none.
    ASSERT_FALSE(inventory->captions.empty());
    const std::string before = inventory->captions.front().text->GetText();
    // Picks whichever language is not in use; choosing a fixed one could be no change at all on
    // some machines, and the text would rightly stay the same.
    const TypeLanguage other = Localization::Localizator::Instance()->GetLanguage() == TypeLanguage::RU
                                   ? TypeLanguage::EN
                                   : TypeLanguage::RU;
    Core::SettingsManager::Instance()->Change(
        [other](Core::Settings& settings) { settings.language = other; });
    EXPECT_NE(inventory->captions.front().text->GetText(), before);
    // The casts give both windows the common base type, which the braced list needs to have a
    // single element type.
    for (const UI::Windows::Window* window :
         {static_cast<const UI::Windows::Window*>(inventory),
          static_cast<const UI::Windows::Window*>(UI::UIManager::GetWindow<UI::InputWindow>())}) {
        for (const UI::Windows::Caption& caption : window->captions) {
            // Each caption is looked up again by its key, so one that was missed by the change
            // keeps its old text and is named.
            EXPECT_EQ(caption.text->GetText(), Localization::Localizator::GetTextUI(caption.key))
                << caption.key;
        }
    }
}

TEST_F(SettingsGameTest, KeyPromptsOffHideThePromptsFromSightButTheirKeysStillAct) {
    Boot();
    Step();
    UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>();
    ASSERT_NE(panel, nullptr);
    int jumps = 0;
    panel->JumpClickEvent.Join([&jumps] { ++jumps; });
    Core::SettingsManager::Instance()->Change([](Core::Settings& settings) { settings.keyPrompts = false; });
    // The prompts are hidden by their opacity, not removed, which is what lets their keys go on
    // working.
    EXPECT_FLOAT_EQ(panel->jumpButton->GroupAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel->laserButton->GroupAlpha(), 0.0f);
    // Press and release are given a frame each, and the count of exactly 1 shows that the press
    // acts once and the release adds nothing.
    Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyDown(Engine::KeyCode::Space));
    Step();
    Engine::Input::Of(runtime).Push(Engine::InputEvent::KeyUp(Engine::KeyCode::Space));
    Step();
    EXPECT_EQ(jumps, 1);
    Core::SettingsManager::Instance()->Change([](Core::Settings& settings) { settings.keyPrompts = true; });
    // Turning the setting on again must bring the prompt back in the same session.
    EXPECT_FLOAT_EQ(panel->jumpButton->GroupAlpha(), 1.0f);
}

TEST_F(SettingsGameTest, MouseSensitivityAndInvertYReachTheMouseAxes) {
    Boot();
    Engine::Input& input = Engine::Input::Of(runtime);
    // The same movement is sent before and after the change, so a difference in the axes can come
    // only from the settings.
    input.Push(Engine::InputEvent::MouseMotion({100.0f, 100.0f}, {10.0f, 10.0f}));
    Step();
    const float x = input.GetAxisRaw(Engine::Input::mouseX);
    const float y = input.GetAxisRaw(Engine::Input::mouseY);
    Core::SettingsManager::Instance()->Change([](Core::Settings& settings) {
        settings.mouseSensitivity = 2.0f;
        settings.invertY = true;
    });
    input.Push(Engine::InputEvent::MouseMotion({100.0f, 100.0f}, {10.0f, 10.0f}));
    Step();
    // With an x of 0 the doubled value would be 0 as well, and the next check would pass whatever
    // the sensitivity did.
    EXPECT_NE(x, 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Engine::Input::mouseX), 2.0f * x);
    // Both settings meet on this axis: the sensitivity doubles it and the inversion turns its
    // sign. The horizontal axis above is doubled but keeps its sign.
    EXPECT_FLOAT_EQ(input.GetAxisRaw(Engine::Input::mouseY), -2.0f * y);
}

TEST_F(SettingsGameTest, TheTutorialsResetOfTheSaveKeepsTheSettings) {
    // The save's tutorial is unfinished here, unlike in the other tests that write a save, and its
    // sound volume of 0.7 differs from the 0.25 in the settings.
    folder.Write("SaveGame.json", R"({"MusicVolume":0.2,"SoundsVolume":0.7,"TutorialIsComplete":false})");
    folder.Write("Settings.json", R"({"soundVolume": 0.25})");
    Boot();
    // The file on disk is read again after the start, to show that it survived; the check after it
    // shows that the volume in use is also the settings' own.
    EXPECT_FLOAT_EQ(Core::SettingsFromJson(folder.Read("Settings.json")).soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(Core::AudioManager::Instance()->GetVolumeSound(), 0.25f);
}

}  // namespace
