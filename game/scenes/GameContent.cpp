/*
 * Reads the content folder into one GameContent, file by file, and stops at the first fault. Small
 * readers each turn one node into a plain struct and check ranges on the way, so a bad value is
 * reported with its place instead of showing up while a scene is built. Since a member no reader
 * asks for is a fault, a new field in a file needs a reader here too. The tables must be loaded
 * before the window layouts, which are read with them.
 */
#include "game/scenes/GameContent.h"

#include <optional>
#include <string_view>

#include <glm/geometric.hpp>

#include "game/core/MainData.h"
#include "game/scenes/Content.h"
#include "game/scenes/ControllerTable.h"
#include "game/scenes/WindowLayouts.h"

namespace Scenes {
namespace {

// Distances must make sense as a camera's planes and as fog; sizes and font sizes as something to draw.
float Positive(const ContentNode& node) {
    const float value = node.Float();
    if (value <= 0.0f) {
        node.Fail("expected a number above 0");
    }
    return value;
}

// Optional look fields keep their defaults; where the widget sits is always required.
WidgetLayout ReadWidget(const ContentNode& node) {
    // Has comes before each optional read because [] treats an absent member as a fault. A widget
    // with only a position keeps the struct's values, such as a size of 100 by 100 and a font size
    // of 36.
    WidgetLayout layout;
    layout.position = node["position"].Vec2();
    if (node.Has("size")) {
        const ContentNode size = node["size"];
        layout.size = size.Vec2();
        if (layout.size.x <= 0.0f || layout.size.y <= 0.0f) {
            size.Fail("expected a size above 0 on every axis");
        }
    }
    if (node.Has("color")) {
        layout.color = node["color"].Color4();
    }
    if (node.Has("fontSize")) {
        layout.fontSize = Positive(node["fontSize"]);
    }
    if (node.Has("text")) {
        layout.text = node["text"].String();
    }
    if (node.Has("sprite")) {
        layout.sprite = node["sprite"].String();
    }
    return layout;
}

Core::AppFlags ReadFlags(const ContentNode& app) {
    // All five flags are required, so the struct's own defaults never stand in for a missing one.
    Core::AppFlags flags;
    flags.analyticIsActive = app["analyticIsActive"].Bool();
    flags.isTestBuild = app["isTestBuild"].Bool();
    flags.isNeedTutorial = app["isNeedTutorial"].Bool();
    flags.isTestAd = app["isTestAd"].Bool();
    flags.isMobile = app["isMobile"].Bool();
    return flags;
}

LoaderLayout ReadLoader(const ContentNode& node) {
    LoaderLayout loader;
    // ReadWidget is not used here because it would demand a position. Only the colour and sprite
    // are asked for and the size is fixed, so a "size" in the file's background is reported as
    // unknown.
    const ContentNode background = node["background"];
    loader.background.size = {1920.0f, 1080.0f};
    loader.background.color = background["color"].Color4();
    loader.background.sprite = background["sprite"].String();
    loader.title = ReadWidget(node["title"]);
    const ContentNode slider = node["slider"];
    // ReadWidget and the lines below read the same node. Reads add up across readers, so the
    // slider's extra members do not count as unknown.
    loader.slider = ReadWidget(slider);
    loader.sliderValue = slider["value"].Float();
    if (loader.sliderValue < 0.0f || loader.sliderValue > 1.0f) {
        slider["value"].Fail("expected a value from 0 to 1");
    }
    loader.sliderBackground = slider["background"].Color4();
    loader.sliderFill = slider["fill"].Color4();
    return loader;
}

SceneLook ReadLook(const ContentNode& scene) {
    SceneLook look;
    const ContentNode camera = scene["camera"];
    look.cameraPosition = camera["position"].Position();
    look.cameraLookAt = camera["lookAt"].Position();
    // A perspective view uses the tangent of half this angle, which is 0 at 0 degrees and has no
    // bound at 180, so both ends are kept out.
    look.fieldOfView = camera["fieldOfView"].Within(1.0f, 179.0f, "a field of view in degrees");
    look.nearPlane = Positive(camera["near"]);
    look.farPlane = Positive(camera["far"]);
    // Equal planes are refused too, as a perspective projection divides by the distance between
    // them.
    if (look.farPlane <= look.nearPlane) {
        camera["far"].Fail("expected a far plane beyond the near one");
    }
    const ContentNode sun = scene["sun"];
    look.sunDirection = sun["direction"].Vec3();
    // BuildLook normalizes this vector, which divides by its length. It need not have length 1:
    // {0, -2, 0} passes and gives the same light as {0, -1, 0}.
    if (glm::length(look.sunDirection) < 1e-3f) {
        sun["direction"].Fail("expected a direction, not a zero vector");
    }
    look.sunColor = sun["color"].Color3();
    look.sunIntensity = sun["intensity"].Float();
    if (look.sunIntensity < 0.0f) {
        sun["intensity"].Fail("expected an intensity of 0 or more");
    }
    look.sunCastsShadows = sun["castsShadows"].Bool();
    const ContentNode sky = scene["renderSettings"];
    Engine::RenderSettings& settings = look.renderSettings;
    settings.ambientColor = sky["ambient"].Color3();
    settings.skyTopColor = sky["skyTop"].Color3();
    settings.skyHorizonColor = sky["skyHorizon"].Color3();
    settings.fog = sky["fog"].Bool();
    settings.fogColor = sky["fogColor"].Color3();
    // The start may be 0 or negative, and may equal the end; only the end must lie above 0.
    settings.fogStart = sky["fogStart"].Float();
    settings.fogEnd = Positive(sky["fogEnd"]);
    // The fog thickens from its start to its end; the other way round it would thin out with distance.
    if (settings.fogStart > settings.fogEnd) {
        sky["fogStart"].Fail("expected a fog start no further than the fog's end");
    }
    return look;
}

// The loader screen, the test panel and the log window's lines.
void ReadInit(const ContentNode& init, GameContent& content) {
    content.loader = ReadLoader(init["loader"]);
    const ContentNode test = init["testPanel"];
    content.testPanel.openButton = ReadWidget(test["openButton"]);
    content.testPanel.panel = ReadWidget(test["panel"]);
    content.testPanel.closeButton = ReadWidget(test["closeButton"]);
    content.testPanel.errorText = ReadWidget(test["errorText"]);
    const ContentNode convert = test["convertButton"];
    content.testPanel.convertButton = ReadWidget(convert);
    content.testPanel.convertSeconds = Positive(convert["seconds"]);
    const ContentNode logs = init["logWindow"];
    content.logWindow = {ReadWidget(logs["logText"]), ReadWidget(logs["logErrorText"])};
}

}  // namespace

Localization::Localizator::Texts LoadLocalizationTexts(const std::string& contentFolder) {
    Localization::Localizator::Texts texts;
    for (const std::string_view name :
         {Localization::Localizator::FILE_UI_TEXTS, Localization::Localizator::FILE_TUTORIAL,
          Localization::Localizator::NAME_OJECTS}) {
        const std::string path =
            std::string(Core::MainData::PATH_LOCALIZATION_FILES) + std::string(name) + ".txt";
        // The test is for presence, not for length, so an empty text would still be kept. The key
        // is the bare name, without folder or extension.
        if (std::optional<std::string> text = ReadContentText(contentFolder, path)) {
            texts.emplace(name, std::move(*text));
        }
    }
    return texts;
}

GameContent LoadGameContent(const std::string& contentFolder) {
    GameContent content;
    ReadContentFile(contentFolder, "app.json",
                    [&](const ContentNode& app) { content.flags = ReadFlags(app); });
    ReadContentFile(contentFolder, "scenes/init.json",
                    [&](const ContentNode& init) { ReadInit(init, content); });
    // The scene's look and its controllers share the file.
    ReadContentFile(contentFolder, "scenes/game.json", [&](const ContentNode& scene) {
        // Both parts must be read within this one callback: the check for unread members runs
        // after it returns and would report the part left out as unknown.
        content.look = ReadLook(scene);
        content.controllers = ReadControllerList(scene["controllers"]);
    });
    content.level = LoadLevel(contentFolder);
    content.templates = LoadTemplateValues(contentFolder);
    content.tables = LoadTables(contentFolder);
    content.windows = LoadWindowLayouts(contentFolder, content.tables);
    content.localization = LoadLocalizationTexts(contentFolder);
    return content;
}

}  // namespace Scenes
