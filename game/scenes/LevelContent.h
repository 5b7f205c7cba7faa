// The level, the templates' values and the tables, as read from content.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/core/BuildingPrice.h"
#include "game/core/Quest.h"
#include "game/core/Types.h"
#include "game/economy/IconsController.h"

namespace Scenes {

struct BoxLook {
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec4 color{1.0f};
};

struct DepositData {
    int id = 0;
    TypeResource kind = TypeResource::Iron;
    int count = 0;
    float maxPowerMine = 1.0f;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    bool hasFactorySpot = false;
    glm::vec3 factorySpot{0.0f};
};

// The most step marks the converter's display takes: its row stands above the box, and the shipped level's
// four marks already span most of it.
constexpr int maxDisplayMarks = 16;

// The converter's display: a row of step marks above the box, in interface units scaled into the world.
struct ConverterDisplayData {
    glm::vec3 position{0.0f};
    float scale = 0.01f;
    int marks = 0;
    glm::vec2 markSize{40.0f};
    float spacing = 0.0f;
    std::string markSprite;
    std::string litSprite;
};

// The converter station's lid: hinged at the back, turned up by this many degrees in this time when open.
struct ConverterLidData {
    glm::vec4 color{1.0f};
    glm::vec4 trimColor{1.0f};
    // The glowing pad the resource rests on inside.
    glm::vec4 padColor{1.0f};
    float openAngle = 100.0f;
    float openSeconds = 0.2f;
};

struct ConverterData {
    int id = 0;
    BoxLook box;
    ConverterLidData lid;
    DepositData resource;
    glm::vec3 outputSpot{0.0f};
    ConverterDisplayData display;
    // What the player pays for a conversion (the test panel's runs with it too), how long one takes and how
    // many units of the resource inside it gives.
    Data::Convert::BuildingPrice recipe;
    float convertSeconds = 1.0f;
    int outputCount = 1;
};

struct AreaData {
    int id = 0;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
};

// A flat patch on the ground (a path, bare earth, darker grass), turned about the vertical.
struct PatchData {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};
    float angle = 0.0f;
    // An ellipse, else a strip.
    bool round = true;
    glm::vec4 color{1.0f};
};

struct TreeData {
    glm::vec3 position{0.0f};
    float height = 4.0f;
    // A pine of stacked tiers, else a round crown.
    bool pine = false;
};

// What makes the level look lived in: shapes only, with colliders where a player would bump into them.
struct DecorationData {
    glm::vec4 trunkColor{1.0f};
    glm::vec4 leavesColor{1.0f};
    glm::vec4 pineColor{1.0f};
    glm::vec4 rockColor{1.0f};
    glm::vec4 fenceColor{1.0f};
    std::vector<TreeData> trees;
    // Bushes in the leaves' colour and boulders in the rock colour, each filling its box.
    std::vector<BoxLook> bushes;
    std::vector<BoxLook> rocks;
    std::vector<PatchData> patches;
    // The fence runs round the rectangle between these corners on the ground.
    glm::vec2 fenceFrom{0.0f};
    glm::vec2 fenceTo{0.0f};
    float fenceHeight = 1.0f;
    float postSpacing = 3.0f;
    // How high the fence stops a character: above the rails, so that no jump clears it.
    float fenceWallHeight = 1.0f;
};

struct LevelData {
    BoxLook ground;
    DecorationData decoration;
    glm::vec4 buildingAreaColor{1.0f};
    std::vector<DepositData> deposits;
    int tutorialIronDeposit = 0;
    ConverterData converterBox;
    std::vector<AreaData> buildingAreas;
};

// The player's template: its capsule and walk, its first-person camera and look, its rays, the holding
// spot for a building it carries, and the laser held in view.
struct PlayerValues {
    float radius = 0.4f;
    float height = 1.8f;
    float stepOffset = 0.35f;
    float speed = 4.5f;
    float jumpSpeed = 5.0f;
    float eyeHeight = 1.6f;
    float fieldOfView = 70.0f;
    float nearPlane = 0.05f;
    float farPlane = 300.0f;
    float lookSensitivity = 2.0f;
    // Look units a pixel of mouse motion makes; the sticks give theirs directly.
    float mousePerPixel = 0.1f;
    // Look units a frame of the gamepad's right stick at full tilt, and the share of a stick's travel that
    // reads as nothing.
    float stickPerTilt = 1.0f;
    float stickDeadZone = 0.2f;
    bool invertY = false;
    float maxPitch = 80.0f;
    float directionRaycast = 5.0f;
    std::uint32_t interactMask = 0;
    glm::vec3 holdingSpot{0.0f, 0.0f, 3.0f};
    float sizeLaser = 4.0f;
    std::uint32_t mineMask = 0;
    glm::vec3 laserPosition{0.3f, -0.3f, 0.5f};
    glm::vec3 laserAimAt{0.0f, 0.0f, 3.0f};
    glm::vec4 laserBodyColor{1.0f};
    glm::vec4 laserTipColor{1.0f};
    glm::vec4 beamColor{1.0f};
    // How much the beam and its spark glow.
    float beamGlow = 1.0f;
};

// A deposit: rocks in the rock colour with crystals of the ore's colour growing out of them.
struct DepositLook {
    glm::vec4 rock{1.0f};
    glm::vec4 crystal{1.0f};
};

struct TemplateValues {
    std::map<std::string, int> layers;
    int groundLayer = 0;
    int interactLayer = 0;
    int factoryLayer = 0;
    int maxResourceCount = 20;
    float timeMine = 2.5f;
    std::uint32_t buildingMask = 0;
    glm::vec3 factorySize{1.0f};
    glm::vec4 factoryColor{1.0f};
    glm::vec4 factoryRoofColor{1.0f};
    glm::vec4 factoryTrimColor{1.0f};
    // Lit windows: they glow a little.
    glm::vec4 factoryWindowColor{1.0f};
    glm::vec4 beamColor{1.0f};
    float beamGlow = 1.0f;
    int depositLayer = 0;
    std::map<TypeResource, DepositLook> depositLooks;
    float crystalGlow = 0.0f;
    DepositData gearsDeposit;
    int playerLayer = 0;
    PlayerValues player;
    // Layer to the mask of layers a character on it collides with.
    std::map<int, std::uint32_t> layerCollisions;
};

struct Tables {
    std::vector<Data::Convert::BuildingPrice> prices;
    std::string defaultIcon;
    std::string laserIcon;
    std::string cursorIcon;
    std::string buildMaterialName;
    glm::vec4 buildMaterialColor{1.0f};
    std::vector<Gameplay::ResourceIcon> resourceIcons;
    std::vector<Gameplay::BuildingIcon> buildingIcons;
    std::vector<std::shared_ptr<const QuestSystem::Quest>> quests;
};

LevelData LoadLevel(const std::string& contentFolder);
TemplateValues LoadTemplateValues(const std::string& contentFolder);
Tables LoadTables(const std::string& contentFolder);

}  // namespace Scenes
