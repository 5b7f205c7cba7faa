// The init scene: the managers that live for the whole run, the loader screen and the test panel.
#include <string>
#include <utility>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "game/core/DontDestroy.h"
#include "game/scenes/Scenes.h"
#include "game/scenes/WidgetFactory.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AppManager.h"
#include "game/services/AudioManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/LoadSceneManager.h"
#include "game/services/Localizator.h"
#include "game/services/LogWindow.h"
#include "game/services/SettingsManager.h"
#include "game/services/SoundSynth.h"
#include "game/ui/TestManager.h"

namespace Scenes {
namespace {

// Every manager of the init scene lives for the whole run, on through the change of scene; `args` are what
// it is made with.
template <class T, class... Args>
T& MakeManager(Engine::Runtime& runtime, const std::string& name, Args&&... args) {
    // The object is made without a parent, and the manager goes on before the mark that keeps it.
    // Callers fill in the manager's fields through the returned reference, so whatever it needs at
    // the moment it is added has to come in through `args`.
    Engine::GameObject& object = runtime.CreateObject(name);
    T& manager = object.AddComponent<T>(std::forward<Args>(args)...);
    object.AddComponent<Core::DontDestroy>();
    return manager;
}

// The sources become children of the manager's own object, and they get no DontDestroy of their
// own: only the object above them carries one. Each source is created by the local `source`
// helper, so a new one belongs there too if it is to sit under the manager.
void BuildAudio(Engine::Runtime& runtime) {
    auto& audio = MakeManager<Core::AudioManager>(runtime, "AudioManager");
    Engine::GameObject& object = audio.GetGameObject();
    auto source = [&](const std::string& name) -> Engine::AudioSource& {
        return runtime.CreateObject(name, &object).AddComponent<Engine::AudioSource>();
    };
    audio.mainAudio = &source("Music");
    // The flag sets this source apart from the effect sources, and the channel count used below
    // does not include it.
    audio.mainAudio->music = true;
    audio.soundAudio1 = &source("Sound 1");
    audio.soundAudio2 = &source("Sound 2");
    audio.soundAudio3 = &source("Sound 3");
    // The device has a channel for each sound source: seven effects and the hum.
    for (int number = 4; number <= Engine::Audio::channelCount - 1; ++number) {
        // With eight channels the loop runs from 4 to 7. Together with the three named sources
        // that makes seven effects, and the eighth channel is left for the hum. A larger channel
        // count adds sources here without any other change.
        audio.moreSoundAudios.emplace_back(source("Sound " + std::to_string(number)));
    }
    audio.humAudio = &source("Hum");
    audio.musics = Core::SoundSynth::MusicTracks();
    audio.clickButton = Core::SoundSynth::ClickButton();
    audio.completeConvert = Core::SoundSynth::CompleteConvert();
    audio.hitPick = Core::SoundSynth::HitPick();
    audio.laserStart = Core::SoundSynth::LaserStart();
    audio.laserHum = Core::SoundSynth::LaserHum();
    audio.laserStop = Core::SoundSynth::LaserStop();
    audio.craft = Core::SoundSynth::Craft();
    audio.placed = Core::SoundSynth::Placed();
    audio.collected = Core::SoundSynth::Collected();
    audio.factoryFull = Core::SoundSynth::FactoryFull();
    audio.questComplete = Core::SoundSynth::QuestComplete();
    audio.windowOpen = Core::SoundSynth::WindowOpen();
    audio.windowClose = Core::SoundSynth::WindowClose();
    audio.refused = Core::SoundSynth::Refused();
}

void BuildLoader(Engine::Runtime& runtime, const LoaderLayout& layout) {
    auto& loader = MakeManager<LoadSceneManager>(runtime, "LoadSceneManager");
    // The canvas is an object of its own, not a child of the loader, so it needs its own
    // DontDestroy to outlive the change of scene with it.
    Engine::GameObject& canvas = MakeCanvas(runtime, "LoaderCanvas", 100);
    canvas.AddComponent<Core::DontDestroy>();
    auto& background = MakeWidget<Engine::UI::Image>(runtime, canvas, "Background", layout.background);
    MakeWidget<Engine::UI::Text>(runtime, background.GetGameObject(), "Title", layout.title);
    auto& slider = MakeWidget<Engine::UI::Slider>(runtime, canvas, "LoadSlider", layout.slider);
    // It shows the loading progress; the player does not drag it.
    slider.interactable = false;
    // The track copies the slider's layout to get the same size. Its position is zeroed because it
    // is a child of the slider, and keeping the offset would count it twice.
    WidgetLayout track = layout.slider;
    track.position = {0.0f, 0.0f};
    track.color = layout.sliderBackground;
    MakeWidget<Engine::UI::Image>(runtime, slider.GetGameObject(), "Track", track).raycastTarget = false;
    // The fill starts from the same layout as the track with only the colour changed; its anchors
    // and size are then replaced below.
    track.color = layout.sliderFill;
    auto& fill = MakeWidget<Engine::UI::Image>(runtime, slider.GetGameObject(), "Fill", track);
    fill.raycastTarget = false;
    fill.sprite = "slider_fill";
    // Both anchors have x at 0 while y spans 0 to 1, and the size adds nothing, so the fill begins
    // as a strip of no width along the left edge, as tall as the slider.
    fill.anchorMin = {0.0f, 0.0f};
    fill.anchorMax = {0.0f, 1.0f};
    fill.size = {0.0f, 0.0f};
    // The fill is attached before SetValue, so that the starting value already has a rectangle to
    // act on.
    slider.fillRect = &fill;
    slider.SetValue(layout.sliderValue);
    canvas.SetActive(false);
    loader.loaderCanvas = &canvas;
    loader.background = &background;
    loader.loadSlider = &slider;
}

// The panel, its buttons and the log lines are built in every build. What depends on `isTestBuild`
// is whether the open button is active and whether the convert button exists at all.
void BuildTestPanel(Engine::Runtime& runtime, const GameContent& content, Core::AppManager& app) {
    auto& test = MakeManager<Test::TestManager>(runtime, "TestManager");
    // Init is joined before the widgets are made and handed over, so the event must not be raised
    // until this function has finished.
    app.OnStartTestBuild.Join(test, &Test::TestManager::Init);
    Engine::GameObject& canvas = MakeCanvas(runtime, "TestCanvas", 200);
    // The panel and the log lines stay on screen over the game scene.
    canvas.AddComponent<Core::DontDestroy>();
    const TestPanelLayout& layout = content.testPanel;
    auto& open = MakeWidget<Engine::UI::Button>(runtime, canvas, "OpenPanel", layout.openButton);
    open.sprite = "button_test";
    auto& panel = MakeWidget<Engine::UI::Image>(runtime, canvas, "PanelTest", layout.panel);
    auto& close =
        MakeWidget<Engine::UI::Button>(runtime, panel.GetGameObject(), "ClosePanel", layout.closeButton);
    close.sprite = "button_close";
    auto& error = MakeWidget<Engine::UI::Text>(runtime, panel.GetGameObject(), "ErrorText", layout.errorText);
    // Hiding the panel's object also hides the close button and the error text under it, and the
    // convert button added to it later.
    panel.GetGameObject().SetActive(false);
    // The open button is only there to be pressed in test builds.
    open.GetGameObject().SetActive(content.flags.isTestBuild);
    test.panelTest = &panel.GetGameObject();
    test.openPanelButton = &open;
    test.closePanelButton = &close;
    test.errorText = &error;
    // Outside test builds `convertButton`, `convertPrice` and `timeConvert` keep their defaults,
    // so code that uses them has to allow for that.
    if (content.flags.isTestBuild) {
        auto& convert = MakeWidget<Engine::UI::Button>(runtime, panel.GetGameObject(), "ConvertButton",
                                                       layout.convertButton);
        convert.sprite = "button_convert";
        test.convertButton = &convert;
        // The price is the recipe of the level's converter box, so a change to that recipe in the
        // level content changes the test conversion too.
        test.convertPrice = content.level.converterBox.recipe;
        test.timeConvert = layout.convertSeconds;
    }

    // The log window sits on the canvas and not on the panel, so its lines do not depend on the
    // panel being open.
    auto& logs = canvas.AddComponent<Logs::LogWindow>();
    logs.logText = &MakeWidget<Engine::UI::Text>(runtime, canvas, "LogText", content.logWindow.logText);
    logs.logErrorText =
        &MakeWidget<Engine::UI::Text>(runtime, canvas, "LogErrorText", content.logWindow.logErrorText);
}

}  // namespace

// The app manager is made first because the test panel joins one of its events. Saves, settings
// and the analytics file all share `dataFolder`.
void BuildInitScene(Engine::Runtime& runtime, const GameContent& content, const std::string& dataFolder) {
    auto& app = MakeManager<Core::AppManager>(runtime, "AppManager");
    // The flags and the language are set after the component has been added, so they are not there
    // yet while it is being added.
    app.flags = content.flags;
    app.language = content.language;
    MakeManager<Core::LoadSaveManager>(runtime, "LoadSaveManager", dataFolder);
    MakeManager<Core::SettingsManager>(runtime, "SettingsManager", dataFolder);
    MakeManager<Localization::Localizator>(runtime, "Localizator", content.localization);
    BuildAudio(runtime);
    auto& analytics = MakeManager<Core::AnalyticsManager>(runtime, "AnalyticsManager");
    // The manager takes ownership of the client, which is given a file directly inside the data
    // folder.
    analytics.SetClient(std::make_unique<Core::AnalyticsClient>(dataFolder + "/analytics.jsonl"));
    MakeManager<Core::AdManager>(runtime, "AdManager");
    BuildLoader(runtime, content.loader);
    BuildTestPanel(runtime, content, app);
}

}  // namespace Scenes
