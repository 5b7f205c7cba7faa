/*
 * Turns the JSON content of a folder into typed, checked data: the level, the template values, and
 * the tables of prices, icons and quests. Each public loader hands ReadContentFile a callback,
 * which walks the nodes through small readers that convert a value and check its range. A bad
 * value ends in Fail, called on the node at fault, and the readers count on Fail not returning,
 * since they go on to use the value or simply end after it. Checks between values, such as unique
 * ids or known layer names, need the earlier value first, so the order of reading matters.
 */
#include "game/scenes/LevelContent.h"

#include <algorithm>

#include "game/scenes/Content.h"

namespace Scenes {
namespace {

// The match is exact, case included: "stone" fails with "unknown resource kind 'stone'". The
// function ends on Fail without a return value, so it works only because Fail does not return. A
// new enum value can be read from content only after its name is added to the caller's list.
template <class Enum>
Enum ReadKind(const ContentNode& node, const std::vector<std::pair<const char*, Enum>>& names,
              const char* what) {
    const std::string name = node.String();
    for (const auto& [known, value] : names) {
        if (name == known) {
            return value;
        }
    }
    node.Fail(std::string("unknown ") + what + " '" + name + "'");
}

TypeResource ReadResource(const ContentNode& node) {
    return ReadKind<TypeResource>(
        node, {{"Stone", TypeResource::Stone}, {"Iron", TypeResource::Iron}, {"Gears", TypeResource::Gears}},
        "resource kind");
}

// With a single entry in the list, any other building name in the content stops the load.
TypeBuilding ReadBuilding(const ContentNode& node) {
    return ReadKind<TypeBuilding>(node, {{"FactoryIron", TypeBuilding::FactoryIron}}, "building kind");
}

// Counts, amounts and capacities: nothing of the game works with none.
int ReadCount(const ContentNode& node, const char* what) {
    // `what` carries its own article, so a count of 0 reads "expected a count of at least 1".
    const int value = node.Int();
    if (value < 1) {
        node.Fail(std::string("expected ") + what + " of at least 1");
    }
    return value;
}

// The bound itself is refused: with a bound of 0, a value of 0 fails. The test is written as a
// negated "greater than" so that a NaN, which compares false with everything, fails as well.
float ReadAbove(const ContentNode& node, float bound, const char* what) {
    const float value = node.Float();
    if (!(value > bound)) {
        node.Fail(std::string("expected ") + what + " above " + Shown(bound));
    }
    return value;
}

// A length of the world: above `bound`, and no further than the world reaches.
float ReadLength(const ContentNode& node, float bound, const char* what) {
    // The lower end is exclusive and the upper end inclusive. Callers may pass a value they have
    // just read as the bound, which ties two lengths together, as with the capsule's height and
    // radius.
    const float value = ReadAbove(node, bound, what);
    if (value > maxWorldDistance) {
        node.Fail(std::string("expected ") + what + " of at most " + Shown(maxWorldDistance));
    }
    return value;
}

// The caller has already read the vector, and `node` is only used to report a fault. One body
// serves flat sizes with two axes and box sizes with three, and the first axis out of range ends
// the check.
template <int axes>
glm::vec<axes, float> ReadExtent(const ContentNode& node, glm::vec<axes, float> extent) {
    for (int axis = 0; axis < axes; ++axis) {
        if (extent[axis] <= 0.0f) {
            node.Fail(axes == 3 ? "expected a size above 0 on every axis"
                                : "expected a size above 0 on both axes");
        }
        if (extent[axis] > maxWorldDistance) {
            node.Fail("expected a size of at most " + Shown(maxWorldDistance) + " on every axis");
        }
    }
    return extent;
}

glm::vec3 ReadSize(const ContentNode& node) {
    return ReadExtent<3>(node, node.Vec3());
}

// Used both for the deposits listed in the level and for the converter's own resource. It does not
// check that the id is unique, so each caller has to pass the id on to CheckUnique.
DepositData ReadDeposit(const ContentNode& node) {
    DepositData deposit;
    deposit.id = node["id"].Int();
    deposit.kind = ReadResource(node["kind"]);
    deposit.count = ReadCount(node["count"], "a count");
    deposit.maxPowerMine = ReadAbove(node["maxPowerMine"], 0.0f, "a mining power");
    deposit.position = node["position"].Position();
    deposit.size = ReadSize(node["size"]);
    // The spot is optional. The flag records that it was given, because a position alone could not
    // tell a missing spot from one placed at the origin.
    if (node.Has("factorySpot")) {
        deposit.hasFactorySpot = true;
        deposit.factorySpot = node["factorySpot"].Position();
    }
    return deposit;
}

// Shared by the price table and the converter's recipe, so a new field or a stricter check here
// applies to both files.
Data::Convert::BuildingPrice ReadPrice(const ContentNode& node) {
    Data::Convert::BuildingPrice price;
    price.TypeBuilding = ReadBuilding(node["TypeBuilding"]);
    price.LevelBuilding = node["LevelBuilding"].Int();
    price.TypeNeedResource = ReadResource(node["TypeNeedResource"]);
    price.CountNeedResource = ReadCount(node["CountNeedResource"], "an amount");
    return price;
}

// Both ends are allowed: 0 and 1 pass, 1.1 fails.
float ReadGlow(const ContentNode& node) {
    const float value = node.Float();
    if (value < 0.0f || value > 1.0f) {
        node.Fail("expected a glow from 0 to 1");
    }
    return value;
}

ConverterLidData ReadLid(const ContentNode& node) {
    ConverterLidData lid;
    lid.color = node["color"].Color4();
    lid.trimColor = node["trimColor"].Color4();
    lid.padColor = node["padColor"].Color4();
    // The angle is taken as written, so it may have either sign; only the time has to be above 0.
    lid.openAngle = node["openAngle"].Float();
    lid.openSeconds = ReadAbove(node["openSeconds"], 0.0f, "a time");
    return lid;
}

DecorationData ReadDecoration(const ContentNode& node) {
    DecorationData decoration;
    // The colours are read before the lists because each bush copies the leaves colour and each
    // rock the rock colour as it is added. Moving this below the loops would give them the
    // defaults instead.
    const ContentNode colors = node["colors"];
    decoration.trunkColor = colors["trunk"].Color4();
    decoration.leavesColor = colors["leaves"].Color4();
    decoration.pineColor = colors["pine"].Color4();
    decoration.rockColor = colors["rock"].Color4();
    decoration.fenceColor = colors["fence"].Color4();
    for (const ContentNode& tree : node["trees"].Items()) {
        decoration.trees.push_back(
            {tree["position"].Position(), ReadLength(tree["height"], 0.0f, "a height"), tree["pine"].Bool()});
    }
    for (const ContentNode& bush : node["bushes"].Items()) {
        decoration.bushes.push_back(
            {bush["position"].Position(), ReadSize(bush["size"]), decoration.leavesColor});
    }
    for (const ContentNode& rock : node["rocks"].Items()) {
        decoration.rocks.push_back(
            {rock["position"].Position(), ReadSize(rock["size"]), decoration.rockColor});
    }
    for (const ContentNode& patch : node["patches"].Items()) {
        // Patches are flat, so their size has two axes and goes to ReadExtent directly, since
        // ReadSize expects three.
        const glm::vec2 size = ReadExtent<2>(patch["size"], patch["size"].Vec2());
        decoration.patches.push_back({patch["position"].Position(), size, patch["angle"].Float(),
                                      patch["round"].Bool(), patch["color"].Color4()});
    }
    const ContentNode fence = node["fence"];
    decoration.fenceFrom = fence["from"].GroundPoint();
    decoration.fenceTo = fence["to"].GroundPoint();
    decoration.fenceHeight = ReadLength(fence["height"], 0.0f, "a height");
    // The spacing must be above 0.5, which also limits how many posts a fence can need: a run of
    // 20 units has fewer than 40 gaps.
    decoration.postSpacing = ReadLength(fence["postSpacing"], 0.5f, "a spacing");
    // The bound is the fence height read two lines earlier, so the wall must be strictly higher
    // than the fence: with a fence of 1.2, a wall of 1.2 is refused.
    decoration.fenceWallHeight = ReadLength(fence["wallHeight"], decoration.fenceHeight, "a wall height");
    return decoration;
}

ConverterDisplayData ReadDisplay(const ContentNode& node) {
    ConverterDisplayData display;
    display.position = node["position"].Position();
    display.scale = ReadAbove(node["scale"], 0.0f, "a scale");
    display.marks = node["marks"].Int();
    // Zero marks is a valid choice and so is exactly `maxDisplayMarks`. The failure is raised on
    // the "marks" node, so the message points at the number and not at the whole display.
    if (display.marks < 0 || display.marks > maxDisplayMarks) {
        node["marks"].Fail("expected a number of marks from 0 to " + std::to_string(maxDisplayMarks));
    }
    display.markSize = node["markSize"].Vec2();
    if (display.markSize.x <= 0.0f || display.markSize.y <= 0.0f) {
        node["markSize"].Fail("expected a size above 0 on both axes");
    }
    display.spacing = node["spacing"].Float();
    display.markSprite = node["markSprite"].String();
    display.litSprite = node["litSprite"].String();
    return display;
}

// Level ids key the saved factories, so two objects may never share one.
void CheckUnique(std::map<int, std::string>& seen, int id, const ContentNode& node) {
    // emplace leaves an existing entry alone, so on a duplicate `found` still holds the place of
    // the first object with that id, and the message can name both places.
    auto [found, added] = seen.emplace(id, node.Place());
    if (!added) {
        node.Fail("duplicate id " + std::to_string(id) + " (also at " + found->second + ")");
    }
}

// Turns a layer name into its number. The map must already hold the layers, so nothing that names
// a layer can be read before them.
int ReadLayer(const ContentNode& node, const std::map<std::string, int>& layers) {
    const std::string name = node.String();
    auto found = layers.find(name);
    if (found == layers.end()) {
        node.Fail("unknown layer '" + name + "'");
    }
    return found->second;
}

// Sets one bit for each listed layer: layers 3 and 5 give 8 + 32 = 40. An empty list gives 0, and
// a name listed twice changes nothing. The shift is on an unsigned value, so layer 31, the highest
// that the layer table accepts, still has a bit.
std::uint32_t ReadMask(const ContentNode& node, const std::map<std::string, int>& layers) {
    std::uint32_t mask = 0;
    for (const ContentNode& layer : node.Items()) {
        mask |= 1u << static_cast<unsigned>(ReadLayer(layer, layers));
    }
    return mask;
}

PlayerValues ReadPlayer(const ContentNode& node, const std::map<std::string, int>& layers) {
    PlayerValues player;
    const ContentNode capsule = node["capsule"];
    player.radius = ReadLength(capsule["radius"], 0.0f, "a radius");
    // The height must be more than twice the radius, so that some straight part is left between
    // the two round ends: a radius of 0.4 needs a height above 0.8. The radius therefore has to be
    // read first.
    player.height = ReadLength(capsule["height"], 2.0f * player.radius, "a height");
    player.stepOffset = ReadLength(capsule["stepOffset"], 0.0f, "a step height");
    player.speed = ReadAbove(node["speed"], 0.0f, "a speed");
    player.jumpSpeed = ReadAbove(node["jumpSpeed"], 0.0f, "a speed");
    const ContentNode camera = node["camera"];
    player.eyeHeight = ReadLength(camera["eyeHeight"], 0.0f, "a height");
    player.fieldOfView = camera["fieldOfView"].Within(1.0f, 179.0f, "a field of view in degrees");
    player.nearPlane = ReadAbove(camera["near"], 0.0f, "a distance");
    // The near plane just read is the lower bound, so the far plane always lies beyond it.
    player.farPlane = ReadAbove(camera["far"], player.nearPlane, "a far plane");
    const ContentNode look = node["look"];
    player.lookSensitivity = ReadAbove(look["sensitivity"], 0.0f, "a sensitivity");
    player.mousePerPixel = ReadAbove(look["mousePerPixel"], 0.0f, "a sensitivity");
    player.stickPerTilt = ReadAbove(look["stickPerTilt"], 0.0f, "a sensitivity");
    player.stickDeadZone = look["stickDeadZone"].Float();
    // Zero turns the dead zone off. A value of 1 is refused because it would swallow the whole
    // travel of the stick.
    if (player.stickDeadZone < 0.0f || player.stickDeadZone >= 1.0f) {
        look["stickDeadZone"].Fail("expected a dead zone from 0 to below 1");
    }
    player.invertY = look["invertY"].Bool();
    player.maxPitch = ReadAbove(look["maxPitch"], 0.0f, "an angle");
    // With the check above, the pitch limit lies above 0 and goes up to 89 degrees inclusive,
    // which keeps the view short of straight up or down.
    if (player.maxPitch > 89.0f) {
        look["maxPitch"].Fail("expected an angle up to 89 degrees");
    }
    player.directionRaycast = ReadLength(node["directionRaycast"], 0.0f, "a distance");
    player.interactMask = ReadMask(node["interactMask"], layers);
    player.holdingSpot = node["holdingSpot"].Position();
    const ContentNode laser = node["laser"];
    player.sizeLaser = ReadLength(laser["sizeLaser"], 0.0f, "a reach");
    player.mineMask = ReadMask(laser["mineMask"], layers);
    player.laserPosition = laser["position"].Position();
    player.laserAimAt = laser["aimAt"].Position();
    player.laserBodyColor = laser["bodyColor"].Color4();
    player.laserTipColor = laser["tipColor"].Color4();
    player.beamColor = laser["beamColor"].Color4();
    player.beamGlow = ReadGlow(laser["glow"]);
    return player;
}

// TypeQuest decides which other fields are read, so each kind needs only its own, and fields
// belonging to another kind are not looked at. The quests are returned as shared pointers to
// const, so holders can share one but not change it through them.
std::shared_ptr<const QuestSystem::Quest> ReadQuest(const ContentNode& node) {
    const TypeQuest type =
        ReadKind<TypeQuest>(node["TypeQuest"],
                            {{"MineResource", TypeQuest::MineResource},
                             {"CraftQuest", TypeQuest::CraftQuest},
                             {"BuildQuest", TypeQuest::BuildQuest},
                             {"ConvertResource", TypeQuest::ConvertResource},
                             {"GetResourceFromFactoryIron", TypeQuest::GetResourceFromFactoryIron}},
                            "quest kind");
    switch (type) {
        case TypeQuest::MineResource:
            return std::make_shared<QuestSystem::MineQuest>(ReadResource(node["TypeResource"]),
                                                            ReadCount(node["NeedCount"], "an amount"));
        case TypeQuest::CraftQuest:
            return std::make_shared<QuestSystem::CraftQuest>(ReadBuilding(node["TypeBuilding"]));
        case TypeQuest::BuildQuest:
            return std::make_shared<QuestSystem::BuildQuest>(ReadBuilding(node["TypeBuilding"]));
        case TypeQuest::ConvertResource:
            return std::make_shared<QuestSystem::ConvertQuest>(ReadResource(node["ConsumableResource"]),
                                                               ReadResource(node["CompleteResource"]));
        case TypeQuest::GetResourceFromFactoryIron:
            return std::make_shared<QuestSystem::GetResourceFromFactoryQuest>();
    }
    // ReadKind has already refused unknown names, so this is reached only if a kind is added to
    // the list above without a case in the switch.
    node.Fail("unknown quest kind");
}

LevelData ReadLevel(const ContentNode& level) {
    LevelData data;
    const ContentNode ground = level["ground"];
    data.ground = {ground["position"].Position(), ReadSize(ground["size"]), ground["color"].Color4()};
    data.decoration = ReadDecoration(level["decoration"]);
    data.buildingAreaColor = level["buildingAreaColor"].Color4();

    // One map covers the deposits, the converter box and the converter's resource, so an id used
    // by a deposit cannot be used again by the converter. The map lives only as long as this read.
    std::map<int, std::string> ids;
    for (const ContentNode& node : level["deposits"].Items()) {
        data.deposits.push_back(ReadDeposit(node));
        CheckUnique(ids, data.deposits.back().id, node["id"]);
    }
    const ContentNode tutorial = level["tutorialIronDeposit"];
    data.tutorialIronDeposit = tutorial.Int();
    // Only the listed deposits are searched, so the converter's own resource cannot be the
    // tutorial target. This has to come after the loop that fills the list.
    auto pointed = std::find_if(data.deposits.begin(), data.deposits.end(),
                                [&](const DepositData& d) { return d.id == data.tutorialIronDeposit; });
    // The end test comes first because `pointed` may be read only when something was found. An id
    // that belongs to a stone deposit fails in the same way as an id that does not exist.
    if (pointed == data.deposits.end() || pointed->kind != TypeResource::Iron) {
        tutorial.Fail("expected the id of an iron deposit");
    }

    const ContentNode converter = level["converterBox"];
    data.converterBox.id = converter["id"].Int();
    CheckUnique(ids, data.converterBox.id, converter["id"]);
    data.converterBox.box = {converter["position"].Position(), ReadSize(converter["size"]),
                             converter["color"].Color4()};
    data.converterBox.lid = ReadLid(converter["lid"]);
    data.converterBox.resource = ReadDeposit(converter["resource"]);
    // The resource inside the converter has its own id, separate from that of the box, and both
    // must differ from every deposit id.
    CheckUnique(ids, data.converterBox.resource.id, converter["resource"]["id"]);
    data.converterBox.outputSpot = converter["outputSpot"].Position();
    data.converterBox.display = ReadDisplay(converter["display"]);
    data.converterBox.recipe = ReadPrice(converter["recipe"]);
    data.converterBox.convertSeconds = ReadAbove(converter["convertSeconds"], 0.0f, "a time");
    data.converterBox.outputCount = ReadCount(converter["outputCount"], "an amount");

    // Areas are checked against each other only, in a map of their own, so an area may have the
    // same id as a deposit.
    std::map<int, std::string> areaIds;
    for (const ContentNode& node : level["buildingAreas"].Items()) {
        AreaData area{node["id"].Int(), node["position"].Position(), ReadSize(node["size"])};
        CheckUnique(areaIds, area.id, node["id"]);
        data.buildingAreas.push_back(area);
    }
    return data;
}

TemplateValues ReadTemplateValues(const ContentNode& templates) {
    TemplateValues values;
    // The layers come first because the factory, the deposit, the player and the collision table
    // all refer to them by name through `values.layers`.
    const ContentNode layers = templates["layers"];
    for (const std::string& name : layers.Keys()) {
        const int layer = layers[name].Int();
        // The number becomes a bit position in a 32-bit mask, so only 0 to 31 can be represented.
        // ReadMask relies on this check and does not repeat it.
        if (layer < 0 || layer > 31) {
            layers[name].Fail("expected a layer from 0 to 31");
        }
        values.layers[name] = layer;
    }
    // The level's ground and its usable boxes sit on these two by name.
    values.groundLayer = layers["Ground"].Int();
    values.interactLayer = layers["Interact"].Int();
    const ContentNode factory = templates["factory"];
    values.maxResourceCount = ReadCount(factory["maxResourceCount"], "a capacity");
    values.timeMine = ReadAbove(factory["timeMine"], 0.0f, "a time");
    values.factoryLayer = ReadLayer(factory["layer"], values.layers);
    values.buildingMask = ReadMask(factory["buildingMask"], values.layers);
    values.factorySize = ReadSize(factory["size"]);
    values.factoryColor = factory["color"].Color4();
    values.factoryRoofColor = factory["roofColor"].Color4();
    values.factoryTrimColor = factory["trimColor"].Color4();
    values.factoryWindowColor = factory["windowColor"].Color4();
    values.beamColor = factory["beamColor"].Color4();
    values.beamGlow = ReadGlow(factory["beamGlow"]);

    const ContentNode deposit = templates["deposit"];
    values.depositLayer = ReadLayer(deposit["layer"], values.layers);
    values.crystalGlow = ReadGlow(deposit["crystalGlow"]);
    const ContentNode looks = deposit["looks"];
    const std::pair<const char*, TypeResource> kinds[] = {
        {"Stone", TypeResource::Stone}, {"Iron", TypeResource::Iron}, {"Gears", TypeResource::Gears}};
    // Looks are read for each kind in this array, so a new resource kind needs an entry here as
    // well as in ReadResource.
    for (const auto& [name, kind] : kinds) {
        values.depositLooks[kind] = {looks[name]["rock"].Color4(), looks[name]["crystal"].Color4()};
    }
    const ContentNode gears = templates["gearsDeposit"];
    // The kind is fixed in code and not read from the content. No id or position is read either,
    // as these values describe a kind of deposit and not one placed in the level.
    values.gearsDeposit.kind = TypeResource::Gears;
    values.gearsDeposit.count = ReadCount(gears["count"], "a count");
    values.gearsDeposit.maxPowerMine = ReadAbove(gears["maxPowerMine"], 0.0f, "a mining power");
    values.gearsDeposit.size = ReadSize(gears["size"]);

    values.playerLayer = ReadLayer(templates["player"]["layer"], values.layers);
    values.player = ReadPlayer(templates["player"], values.layers);
    // What a character on each listed layer walks into; a layer not listed collides with every layer.
    const ContentNode collisions = templates["layerCollisions"];
    for (const std::string& name : collisions.Keys()) {
        const std::uint32_t mask = ReadMask(collisions[name], values.layers);
        // Here the layer name is the key of the entry and not the text of a node, so it is looked
        // up directly and not through ReadLayer.
        auto found = values.layers.find(name);
        if (found == values.layers.end()) {
            collisions[name].Fail("unknown layer '" + name + "'");
        }
        // The mask is stored under the layer's number. A layer with no entry in this map is
        // therefore different from one with an empty list, whose mask is 0.
        values.layerCollisions[found->second] = mask;
    }
    return values;
}

}  // namespace

LevelData LoadLevel(const std::string& contentFolder) {
    LevelData data;
    // `data` is assigned only after ReadLevel has returned a whole level, so a failure part of the
    // way through never leaves a half-filled one in it.
    ReadContentFile(contentFolder, "level.json", [&](const ContentNode& level) { data = ReadLevel(level); });
    return data;
}

TemplateValues LoadTemplateValues(const std::string& contentFolder) {
    TemplateValues values;
    ReadContentFile(contentFolder, "templates.json",
                    [&](const ContentNode& templates) { values = ReadTemplateValues(templates); });
    return values;
}

// Reads three files one after another into the same tables. The callbacks capture by reference and
// fill `tables` as they go, so they depend on ReadContentFile calling them before it returns.
Tables LoadTables(const std::string& contentFolder) {
    Tables tables;
    ReadContentFile(contentFolder, "tables/prices.json", [&](const ContentNode& prices) {
        // The key is the building together with its level, so one building may have prices for
        // levels 1 and 2 but not two prices for level 1.
        std::map<std::pair<TypeBuilding, int>, std::string> levels;
        for (const ContentNode& node : prices.Items()) {
            tables.prices.push_back(ReadPrice(node));
            // The reference is taken again on each pass because the next push_back may move the
            // vector's elements.
            const Data::Convert::BuildingPrice& price = tables.prices.back();
            auto [found, added] =
                levels.emplace(std::pair(price.TypeBuilding, price.LevelBuilding), node.Place());
            if (!added) {
                node.Fail(NameOf(price.TypeBuilding) + " level " + std::to_string(price.LevelBuilding) +
                          " is listed twice (also at " + found->second + ")");
            }
        }
        // Without the price crafting pays no building is ever made, and the quest chain stops at the first
        // craft.
        for (int kind = 0; kind < static_cast<int>(TypeBuilding::Count); ++kind) {
            // The loop counts from 0 up to `Count`, so it covers every building as long as the
            // enum values run without gaps and `Count` stays last. Only the crafted level is
            // required; other levels may be left out.
            const auto building = static_cast<TypeBuilding>(kind);
            if (!levels.contains({building, Data::Convert::craftedLevel})) {
                prices.Fail("no price for " + NameOf(building) + " level " +
                            std::to_string(Data::Convert::craftedLevel) + ", the level crafting pays");
            }
        }
    });
    ReadContentFile(contentFolder, "tables/icons.json", [&](const ContentNode& icons) {
        tables.defaultIcon = icons["defaultIcon"].String();
        tables.laserIcon = icons["laserIcon"].String();
        tables.cursorIcon = icons["cursorIcon"].String();
        tables.buildMaterialName = icons["buildMaterial"]["name"].String();
        tables.buildMaterialColor = icons["buildMaterial"]["color"].Color4();
        // Icons are kept as pairs of a kind and a sprite name, in the order of the file. The names
        // are taken as plain text here, without a check that such a sprite exists.
        for (const ContentNode& node : icons["resourceIcons"].Items()) {
            tables.resourceIcons.push_back({ReadResource(node["TypeResource"]), node["Sprite"].String()});
        }
        for (const ContentNode& node : icons["buildingIcons"].Items()) {
            tables.buildingIcons.push_back({ReadBuilding(node["TypeBuilding"]), node["Sprite"].String()});
        }
    });
    ReadContentFile(contentFolder, "tables/quests.json", [&](const ContentNode& quests) {
        for (const ContentNode& node : quests.Items()) {
            // Quests are added in the order of the file, so moving an entry there changes its
            // place in the list.
            tables.quests.push_back(ReadQuest(node));
        }
    });
    return tables;
}

}  // namespace Scenes
