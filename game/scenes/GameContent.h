// Designer data the scenes are built from, read and checked once at start.
#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/RenderSettings.h"
#include "game/core/Types.h"
#include "game/scenes/LevelContent.h"
#include "game/scenes/WidgetTree.h"
#include "game/services/AppManager.h"
#include "game/services/Localizator.h"

namespace Scenes {

// Where a widget sits and how it looks.
struct WidgetLayout {
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec4 color{1.0f};
    float fontSize = 36.0f;
    std::string text;
    std::string sprite;
};

struct LoaderLayout {
    WidgetLayout background;
    WidgetLayout title;
    WidgetLayout slider;
    float sliderValue = 0.0f;
    glm::vec4 sliderBackground{1.0f};
    glm::vec4 sliderFill{1.0f};
};

struct TestPanelLayout {
    WidgetLayout openButton;
    WidgetLayout panel;
    WidgetLayout closeButton;
    WidgetLayout errorText;
    // Test builds only: runs a conversion in the level's converter box for this long.
    WidgetLayout convertButton;
    float convertSeconds = 3.0f;
};

struct LogWindowLayout {
    WidgetLayout logText;
    WidgetLayout logErrorText;
};

// The game scene's view of the level before the player has one, its sun and its sky.
struct SceneLook {
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraLookAt{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    glm::vec3 sunDirection{0.0f, -1.0f, 0.0f};
    glm::vec3 sunColor{1.0f};
    float sunIntensity = 1.0f;
    bool sunCastsShadows = true;
    Engine::RenderSettings renderSettings;
};

struct GameContent {
    Core::AppFlags flags;
    LoaderLayout loader;
    TestPanelLayout testPanel;
    LogWindowLayout logWindow;
    SceneLook look;
    LevelData level;
    TemplateValues templates;
    Tables tables;
    // The game scene's windows, in the order they are drawn.
    std::vector<WidgetFile> windows;
    // The game scene's controllers by class name, in registration order.
    std::vector<std::string> controllers;
    // The localization's texts, handed to the service when the init scene makes it.
    Localization::Localizator::Texts localization;
    // Chosen on the command line in place of the device's language.
    std::optional<TypeLanguage> language;
};

// Throws ContentError naming the file, the place and the fault.
GameContent LoadGameContent(const std::string& contentFolder);
// The localization files there are, by resource name ("UI"); a missing one is left out, and the service
// says so when it loads. Any other fault throws ContentError.
Localization::Localizator::Texts LoadLocalizationTexts(const std::string& contentFolder);

}  // namespace Scenes
