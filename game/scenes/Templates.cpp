/*
 * Assembles the game's objects out of plain boxes, cylinders and spheres, and wires their
 * components together from the values read from content. The Dress functions work on an object the
 * caller has already created, while the Make functions return a template holding a copy of the
 * values and a callback that fills in a fresh root. Both lean on the private builders above them,
 * which create child parts and hand pointers to those parts to the gameplay components. Order
 * matters in places: a component has to be added before a builder can be given a reference to it.
 */
#include "game/scenes/Templates.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Outline.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/entities/CheckCollider.h"
#include "game/entities/ConverterBox.h"
#include "game/entities/ConverterBoxUI.h"
#include "game/entities/ConverterLid.h"
#include "game/entities/Factory.h"
#include "game/entities/FactoryLook.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/SliderConverter.h"
#include "game/player/InputController.h"
#include "game/player/InteractionPlayer.h"
#include "game/player/Player.h"

namespace Scenes {
namespace {

// Both axes are of unit length, as the rotations built from them require.
const glm::vec3 up{0.0f, 1.0f, 0.0f};
const glm::vec3 across{1.0f, 0.0f, 0.0f};
// Enough pieces for the hand laser's beam that its fade reads as smooth.
constexpr int beamPieces = 6;

// The mesh is returned so that a caller can adjust it further, as the beams do to stop casting
// shadows. Passing the same material to several calls makes those meshes share it.
Engine::MeshRenderer& AddMesh(Engine::GameObject& object, Engine::MeshShape shape, glm::vec3 size,
                              glm::vec3 offset, Engine::SharedMaterial material) {
    auto& mesh = object.AddComponent<Engine::MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.offset = offset;
    mesh.SetMaterial(std::move(material));
    return mesh;
}

Engine::MeshRenderer& AddMesh(Engine::GameObject& object, Engine::MeshShape shape, glm::vec3 size,
                              glm::vec3 offset, const std::string& material, glm::vec4 color,
                              float emissive = 0.0f) {
    // Each object gets its own material, so a colour change on one never shows on another.
    return AddMesh(object, shape, size, offset, Engine::MakeMaterial(material, color, emissive));
}

// A child placed in its parent's space.
Engine::GameObject& AddPart(Engine::GameObject& parent, const std::string& name, glm::vec3 position,
                            glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    // The parent is given at creation, before the position and rotation are set, so both are read
    // in the parent's space.
    Engine::GameObject& part = parent.GetRuntime().CreateObject(name, &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalRotation(rotation);
    return part;
}

// The axis must have unit length, since angleAxis does not normalise it. Where two turns are
// multiplied, the right-hand one acts first.
glm::quat Turn(float degrees, glm::vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A fixed scatter from 0 to 1: the same deposit always gets the same rocks.
float Scatter(int seed, int index) {
    // The arithmetic is unsigned, so overflow wraps in a defined way and a negative seed works
    // too. Adding 1 to the index keeps index 0 from dropping its whole term.
    auto h = static_cast<std::uint32_t>(seed) * 73856093u ^ static_cast<std::uint32_t>(index + 1) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 16 bits divided by their largest value give a result that includes both ends: 0
    // gives 0 and 65535 gives exactly 1.
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Rocks resting on the ground under the deposit's box, with the ore's crystals growing out of the middle.
void BuildRockCluster(Engine::GameObject& root, const DepositData& deposit, const DepositLook& look,
                      float crystalGlow) {
    const glm::vec3 size = deposit.size;
    const glm::vec3 half = size * 0.5f;
    // The cluster's parts share their materials: nothing recolours a deposit.
    const auto rock = Engine::MakeMaterial("deposit_rock_" + NameOf(deposit.kind), look.rock);
    // The RGB channels are darkened and the alpha is carried over, so both rock shades are equally
    // opaque.
    const auto darkRock = Engine::MakeMaterial("deposit_rock_dark_" + NameOf(deposit.kind),
                                               glm::vec4(glm::vec3(look.rock) * 0.82f, look.rock.a));
    const auto crystal = Engine::MakeMaterial("deposit_" + NameOf(deposit.kind), look.crystal, crystalGlow);
    // The brighter shade is capped at 1 in each channel: 0.5 becomes 0.65, while 0.9 would come to
    // 1.13 and is held at 1.
    const auto brightCrystal = Engine::MakeMaterial(
        "deposit_bright_" + NameOf(deposit.kind),
        glm::vec4(glm::min(glm::vec3(look.crystal) * 1.2f + 0.05f, glm::vec3(1.0f)), look.crystal.a),
        crystalGlow);
    // Mixing in the kind gives deposits that share an id but differ in kind different seeds. An id
    // of 3 with a kind value of 1 gives 22.
    const int seed = deposit.id * 7 + static_cast<int>(deposit.kind);

    // The root is the centre of the deposit's box, so the ground lies at -half.y. A centre at 0.42
    // of the rock's height, not 0.5, sinks 8% of it below ground, which helps hide the gap a
    // tilted underside leaves. For a box 2 high the rock is 1.04 high and its centre sits at about
    // -0.56.
    const glm::vec3 middle = size * glm::vec3(0.7f, 0.52f, 0.66f);
    AddMesh(
        AddPart(root, "Rock", {0.0f, -half.y + middle.y * 0.42f, 0.0f},
                Turn(Scatter(seed, 0) * 90.0f, up) * Turn(14.0f, across) * Turn(10.0f, {0.0f, 0.0f, 1.0f})),
        Engine::MeshShape::Box, middle, glm::vec3(0.0f), rock);
    constexpr int around = 4;
    for (int i = 0; i < around; ++i) {
        // Each stone owns a quarter of the circle and moves through at most half of it: stone 0
        // lands between 0 and 45 degrees, stone 1 between 90 and 135. Neighbours therefore stay at
        // least 45 degrees apart.
        const float angle =
            glm::two_pi<float>() * (static_cast<float>(i) + Scatter(seed, i + 1) * 0.5f) / around;
        // Each property draws from its own run of Scatter indices (1, 10, 20, 30 and 40 onwards
        // here, 50 to 80 onwards for the crystals), so they vary independently. More than nine
        // stones or ten crystals would make the runs overlap and repeat values.
        const glm::vec3 stone =
            size * glm::vec3(0.34f + 0.12f * Scatter(seed, i + 10), 0.3f + 0.14f * Scatter(seed, i + 20),
                             0.3f + 0.12f * Scatter(seed, i + 30));
        // The stones ring the middle rock at 62% of the way to the box's sides and are sunk into
        // the ground by the same share as that rock.
        const glm::vec3 at{std::cos(angle) * half.x * 0.62f, -half.y + stone.y * 0.42f,
                           std::sin(angle) * half.z * 0.62f};
        // The tilt is applied first and the turn about the vertical second, so each stone leans
        // towards its own side.
        const glm::quat lean = Turn(Scatter(seed, i + 40) * 360.0f, up) * Turn(12.0f, across);
        AddMesh(AddPart(root, "Rock " + std::to_string(i + 1), at, lean), Engine::MeshShape::Box, stone,
                glm::vec3(0.0f), i % 2 == 0 ? darkRock : rock);
    }
    constexpr int crystals = 7;
    // Taken from the shorter side of the footprint, so a long, narrow deposit still gets slim
    // crystals: 3 by 2 gives 0.16.
    const float thickness = std::min(size.x, size.z) * 0.08f;
    for (int i = 0; i < crystals; ++i) {
        // Seven slots of about 51 degrees, each crystal shifted by at most 0.6 of a slot, leave at
        // least some 20 degrees between neighbours.
        const float yaw = 360.0f * (static_cast<float>(i) + Scatter(seed, i + 50) * 0.6f) / crystals;
        // The height runs from 0.35 to 0.85 of the box's height, so a box 2 high grows crystals
        // between 0.7 and 1.7 long.
        const float height = size.y * (0.35f + 0.5f * Scatter(seed, i + 60));
        const float width = thickness * (0.75f + 0.5f * Scatter(seed, i + 70));
        // Leaning out from the middle rock's top, each along its own direction.
        const glm::quat lean = Turn(yaw, up) * Turn(12.0f + 30.0f * Scatter(seed, i + 80), across);
        // The rotated offset is scaled by the box's half extents, with its height zeroed, so the
        // foot moves out in the same direction as the crystal leans. The foot sits at 70% of the
        // middle rock's height, below its top at about 92%, so the crystal seems to grow out of
        // the rock.
        const glm::vec3 base = lean * glm::vec3(0.0f, 0.0f, 0.22f) * glm::vec3(half.x, 0.0f, half.z) +
                               glm::vec3(0.0f, -half.y + middle.y * 0.7f, 0.0f);
        const Engine::SharedMaterial& gem = i % 2 == 0 ? crystal : brightCrystal;
        // A shaft with a cube stood on its corner for the point.
        Engine::GameObject& shaft =
            AddPart(root, "Crystal " + std::to_string(i), base, lean * Turn(45.0f, up));
        // Lifting the mesh by half its height puts the shaft's foot at the part's origin. The lean
        // then pivots at the foot, and a child placed at the full height sits on the tip.
        AddMesh(shaft, Engine::MeshShape::Box, {width, height, width}, {0.0f, height * 0.5f, 0.0f}, gem);
        AddMesh(AddPart(shaft, "Point", {0.0f, height, 0.0f},
                        Turn(45.0f, across) * Turn(35.26f, {0.0f, 0.0f, 1.0f})),
                Engine::MeshShape::Box, glm::vec3(width * 0.72f), glm::vec3(0.0f), gem);
    }
}

// The display's row of step marks, centred above the box and faded out until a conversion runs.
void BuildConverterDisplay(Engine::GameObject& box, const ConverterDisplayData& data) {
    Engine::Runtime& runtime = box.GetRuntime();
    Engine::GameObject& display = runtime.CreateObject("Display", &box);
    // This is a world position, unlike the marks' local ones below, so the box has to stand in its
    // place before the display is built.
    display.GetTransform().SetPosition(data.position);
    display.GetTransform().SetLocalScale(glm::vec3(data.scale));
    display.AddComponent<UI::Converter::ConverterBoxUI>();
    Engine::GameObject& row = runtime.CreateObject("Steps", &display);
    auto& steps = row.AddComponent<UI::Converter::SliderConverter>();
    steps.defaultSprite = data.markSprite;
    steps.activeSprite = data.litSprite;
    steps.canvasGroup = &row.AddComponent<Engine::UI::CanvasGroup>();
    // The distance from one mark's centre to the next, in interface units; the display's scale
    // turns it into world units, so 40 at a scale of 0.01 is 0.4.
    const float pitch = data.markSize.x + data.spacing;
    for (int i = 0; i < data.marks; ++i) {
        Engine::GameObject& mark = runtime.CreateObject("Step " + std::to_string(i), &row);
        // Centres the row on its parent. Four marks with a pitch of 50 stand at -75, -25, 25 and
        // 75, a single mark stands at 0, and with no marks the loop does not run.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(data.marks - 1)) * pitch;
        mark.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& image = mark.AddComponent<Engine::UI::Image>();
        image.size = data.markSize;
        image.sprite = data.markSprite;
        image.raycastTarget = false;
        // Marks are added from left to right, so a position in this list is also the step's
        // number.
        steps.images.emplace_back(image);
    }
}

// A station of walls round a glowing pad, corner posts in the trim colour and a lid hinged along one edge.
void BuildConverterStation(Engine::GameObject& root, const ConverterData& data, Engine::Animator& animator) {
    const glm::vec3 size = data.box.size;
    const glm::vec3 half = size * 0.5f;
    const float wall = 0.14f;
    const auto body = Engine::MakeMaterial("ConverterBox", data.box.color);
    const auto trim = Engine::MakeMaterial("ConverterTrim", data.lid.trimColor);
    // The root is the centre of the box, so the floor's underside is flush with the bottom of the
    // box at -half.y.
    AddMesh(AddPart(root, "Floor", {0.0f, -half.y + 0.08f, 0.0f}), Engine::MeshShape::Box,
            {size.x, 0.16f, size.z}, glm::vec3(0.0f), body);
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? 1.0f : -1.0f;
        // Sides 0 and 1 run along x and sides 2 and 3 along z. Moving each wall in by half its
        // thickness keeps its outer face on the box's surface, in line with the collider.
        const glm::vec3 at = alongX ? glm::vec3(0.0f, 0.0f, sign * (half.z - wall * 0.5f))
                                    : glm::vec3(sign * (half.x - wall * 0.5f), 0.0f, 0.0f);
        // The walls along z are shortened by two thicknesses to fit between the other two instead
        // of overlapping them at the corners: with a depth of 2 they are 1.72 long.
        const glm::vec3 extent =
            alongX ? glm::vec3(size.x, size.y, wall) : glm::vec3(wall, size.y, size.z - 2.0f * wall);
        AddMesh(AddPart(root, "Wall " + std::to_string(side), at), Engine::MeshShape::Box, extent,
                glm::vec3(0.0f), body);
        // The two signs give each of the four corners once. The post is 0.04 taller than the walls
        // and raised by 0.02, so its foot stays level with theirs and only its top stands proud.
        const glm::vec3 corner{(side % 2 == 0 ? 1.0f : -1.0f) * half.x, 0.02f,
                               (side < 2 ? 1.0f : -1.0f) * half.z};
        AddMesh(AddPart(root, "Post " + std::to_string(side), corner), Engine::MeshShape::Box,
                {0.2f, size.y + 0.04f, 0.2f}, glm::vec3(0.0f), trim);
    }
    // The pad spans 0.15 to 0.19 above the bottom while the floor ends at 0.16, so it is slightly
    // embedded and no two faces share a plane.
    AddMesh(AddPart(root, "Pad", {0.0f, -half.y + 0.17f, 0.0f}), Engine::MeshShape::Cylinder,
            {size.x * 0.55f, 0.04f, size.z * 0.55f}, glm::vec3(0.0f), "ConverterPad", data.lid.padColor,
            0.8f);

    // Hinged at the far side from where the player comes, so the lid swings up away from them.
    Engine::GameObject& hinge = AddPart(root, "LidHinge", {0.0f, half.y, half.z}, Turn(180.0f, up));
    // The hinge is turned about, so its z runs back over the box. The lid overhangs by 0.04 at
    // both ends: for a depth of 2 it is 2.08 deep and spans -0.04 to 2.04 from the hinge.
    const float lidDepth = size.z + 0.08f;
    AddMesh(AddPart(hinge, "Lid", {0.0f, 0.07f, lidDepth * 0.5f - 0.04f}), Engine::MeshShape::Box,
            {size.x + 0.08f, 0.14f, lidDepth}, glm::vec3(0.0f), "ConverterLid", data.lid.color);
    AddMesh(AddPart(hinge, "Handle", {0.0f, 0.1f, lidDepth - 0.02f}), Engine::MeshShape::Box,
            {size.x * 0.4f, 0.1f, 0.12f}, glm::vec3(0.0f), trim);
    // The lid component gets the hinge, not the lid's mesh, so turning the hinge carries the lid
    // and handle together about the edge.
    auto& lid = root.AddComponent<Entities::Converters::ConverterLid>();
    lid.animator = &animator;
    lid.hinge = &hinge;
    lid.openAngle = data.lid.openAngle;
    lid.openSeconds = data.lid.openSeconds;
}

// The hand-held cutter: a grip, a round body with a power cell on top and a glowing emitter at the front.
// It is drawn at the camera, so it casts no shadow.
void BuildCutterView(Engine::GameObject& view, const PlayerValues& p) {
    const auto body = Engine::MakeMaterial("laser_body", p.laserBodyColor);
    // Shares the body's hue at 55% brightness but is fully opaque whatever alpha the body colour
    // has.
    const auto dark =
        Engine::MakeMaterial("laser_grip", glm::vec4(glm::vec3(p.laserBodyColor) * 0.55f, 1.0f));
    const auto tip = Engine::MakeMaterial("laser_tip", p.laserTipColor, 0.5f);
    // Parts are placed in the view's space, where z points out of the muzzle. Going through this
    // helper is what turns shadows off for each piece.
    const auto Part = [&](const std::string& name, Engine::MeshShape shape, glm::vec3 size, glm::vec3 at,
                          glm::quat turn, const Engine::SharedMaterial& material) {
        AddMesh(AddPart(view, name, at, turn), shape, size, glm::vec3(0.0f), material).castShadows = false;
    };
    // A cylinder's length lies along y, and this turn lays it along z. In the sizes below, the
    // middle number of a forward cylinder is therefore its length.
    const glm::quat forward = Turn(90.0f, across);
    const glm::quat straight{1.0f, 0.0f, 0.0f, 0.0f};
    Part("Body", Engine::MeshShape::Cylinder, {0.06f, 0.2f, 0.06f}, {0.0f, 0.0f, 0.06f}, forward, body);
    Part("Grip", Engine::MeshShape::Box, {0.04f, 0.1f, 0.05f}, {0.0f, -0.06f, 0.0f}, Turn(-18.0f, across),
         dark);
    Part("Cell", Engine::MeshShape::Box, {0.025f, 0.022f, 0.09f}, {0.0f, 0.036f, 0.05f}, straight, tip);
    Part("Collar", Engine::MeshShape::Cylinder, {0.075f, 0.025f, 0.075f}, {0.0f, 0.0f, 0.15f}, forward, dark);
    // Centred at 0.185 and 0.05 long, the tip ends at 0.21, the same distance at which the player
    // template starts the beam. Change them together.
    Part("Tip", Engine::MeshShape::Cylinder, {0.04f, 0.05f, 0.04f}, {0.0f, 0.0f, 0.185f}, forward, tip);
}

// The factory's building on a pivot that turns it to face its deposit: walls (the model), a gable roof, a
// chimney, a door and windows, and the emitter its beam leaves from.
void BuildFactoryBuilding(Engine::GameObject& root, Entities::Building::Factory& factory,
                          const TemplateValues& values) {
    const glm::vec3 size = values.factorySize;
    const float wallHeight = size.y * 0.58f;
    // The walls take 90% of the footprint, which leaves the base showing as a ledge all round.
    const glm::vec3 walls{size.x * 0.9f, wallHeight, size.z * 0.9f};
    auto& look = root.AddComponent<Entities::Building::FactoryLook>();
    look.factory = &factory;
    Engine::GameObject& building = AddPart(root, "Building", glm::vec3(0.0f));
    look.building = &building;

    Engine::GameObject& model = AddPart(building, "Model", glm::vec3(0.0f));
    // The root stands at ground level. The walls start at 0.1, just inside the 0.12 high base, and
    // end at the height called top below: a factory 3 high has walls of 1.74 and a top of 1.84.
    factory.model = &AddMesh(model, Engine::MeshShape::Box, walls, {0.0f, wallHeight * 0.5f + 0.1f, 0.0f},
                             "factory", values.factoryColor);
    const auto trim = Engine::MakeMaterial("factory_trim", values.factoryTrimColor);
    const auto Part = [&](Engine::GameObject& parent, const std::string& name, Engine::MeshShape shape,
                          glm::vec3 extent, glm::vec3 at, const Engine::SharedMaterial& material) {
        // Each mesh made here is also listed in the look's parts. The walls are not: they are
        // reached through the factory's model. The beam and the spark have fields of their own.
        look.parts.emplace_back(AddMesh(AddPart(parent, name, at), shape, extent, glm::vec3(0.0f), material));
    };
    Part(building, "Base", Engine::MeshShape::Box, {size.x, 0.12f, size.z}, {0.0f, 0.06f, 0.0f}, trim);
    // A box turned a quarter about the building's depth, flattened by its holder, makes the gable.
    const float top = wallHeight + 0.1f;
    // The flattening sits on a holder because a scale on the ridge itself would act before its
    // turn, along the box's own sides, and would not lower the gable.
    Engine::GameObject& roofHolder = AddPart(building, "Roof", {0.0f, top, 0.0f});
    roofHolder.GetTransform().SetLocalScale({1.0f, 0.62f, 1.0f});
    // Turned by 45 degrees, the square's diagonal becomes the roof's width, so the division by
    // root two makes it 1.12 times the walls. Walls 2 wide get a roof 2.24 wide, overhanging 0.12
    // on either side and rising about 0.69 above them.
    const float side = walls.x * 1.12f / std::sqrt(2.0f);
    Engine::GameObject& ridge =
        AddPart(roofHolder, "Ridge", glm::vec3(0.0f), Turn(45.0f, {0.0f, 0.0f, 1.0f}));
    // Added to the parts by hand, since the helper above takes no rotation.
    look.parts.emplace_back(AddMesh(ridge, Engine::MeshShape::Box, {side, side, walls.z * 1.08f},
                                    glm::vec3(0.0f), "factory_roof", values.factoryRoofColor));
    // The chimney starts 0.1 below the top of the walls, so its foot is buried in the building,
    // and its cap overlaps its upper end.
    Part(building, "Chimney", Engine::MeshShape::Cylinder, {0.32f, 1.1f, 0.32f},
         {walls.x * 0.26f, top + 0.45f, -walls.z * 0.22f}, trim);
    Part(building, "ChimneyCap", Engine::MeshShape::Cylinder, {0.42f, 0.1f, 0.42f},
         {walls.x * 0.26f, top + 1.02f, -walls.z * 0.22f}, trim);
    const float front = walls.z * 0.5f;
    // The door is sunk 0.01 into the wall and stands out 0.05, which keeps its back off the wall's
    // surface. The windows do the same on the side walls.
    Part(building, "Door", Engine::MeshShape::Box, {0.62f, 0.95f, 0.06f}, {0.0f, 0.58f, front + 0.02f}, trim);
    const auto glass = Engine::MakeMaterial("factory_window", values.factoryWindowColor, 0.6f);
    for (const float x : {-1.0f, 1.0f}) {
        Part(building, "Window", Engine::MeshShape::Box, {0.06f, 0.36f, 0.5f},
             {x * (walls.x * 0.5f + 0.02f), wallHeight * 0.62f, 0.0f}, glass);
    }
    Part(building, "Emitter", Engine::MeshShape::Cylinder, {0.22f, 0.3f, 0.22f},
         {0.0f, top - 0.12f, front + 0.14f}, trim);

    Engine::GameObject& beam = AddPart(building, "LaserView", {0.0f, top - 0.12f, front + 0.2f});
    // The ray's length runs from 0 to 1 along the beam's z, starting at the beam's origin, so
    // stretching the beam along z lengthens it away from the building and leaves its near end in
    // place.
    auto& ray =
        AddMesh(AddPart(beam, "Ray", glm::vec3(0.0f), Turn(90.0f, across)), Engine::MeshShape::Cylinder,
                {0.09f, 1.0f, 0.09f}, {0.0f, 0.5f, 0.0f}, "beam", values.beamColor, values.beamGlow);
    ray.castShadows = false;
    beam.SetActive(false);
    // The factory and its look both hold the beam and the spark, so a replacement has to be set in
    // both.
    factory.laserView = &beam;
    look.beam = &beam;
    Engine::GameObject& spark = AddPart(building, "LasserEffect", {0.0f, 0.3f, front + 1.0f});
    AddMesh(spark, Engine::MeshShape::Sphere, glm::vec3(0.3f), glm::vec3(0.0f), "spark", values.beamColor,
            values.beamGlow)
        .castShadows = false;
    spark.SetActive(false);
    factory.lasserEffect = &spark;
    look.spark = &spark;
}

}  // namespace

Entities::ResourceSystem::ResourceMine& DressDeposit(Engine::GameObject& root, const DepositData& deposit,
                                                     const TemplateValues& values) {
    root.SetLayer(values.depositLayer);
    auto& mine = root.AddComponent<Entities::ResourceSystem::ResourceMine>();
    mine.Id = deposit.id;
    mine.typeResource = deposit.kind;
    mine.count = deposit.count;
    mine.maxPowerMine = deposit.maxPowerMine;
    root.AddComponent<Engine::BoxCollider>().size = deposit.size;
    // A kind with no look in the content falls back to the default one, plain white rock and
    // crystal, and the deposit is still built.
    auto found = values.depositLooks.find(deposit.kind);
    BuildRockCluster(root, deposit, found != values.depositLooks.end() ? found->second : DepositLook{},
                     values.crystalGlow);
    // One outline over the whole cluster: the meshes are the deposit's children.
    root.AddComponent<Engine::Outline>();
    // Without a spot the mine's positionForFactory is left as the component set it. The spot is
    // given in world space though it is a child, so the deposit should already be in place.
    if (deposit.hasFactorySpot) {
        Engine::GameObject& spot = root.GetRuntime().CreateObject("FactorySpot", &root);
        spot.GetTransform().SetPosition(deposit.factorySpot);
        mine.positionForFactory = &spot;
    }
    return mine;
}

Entities::Converters::ConverterBox& DressConverterBox(Engine::GameObject& root, const ConverterData& data,
                                                      const TemplateValues& values) {
    Engine::Runtime& runtime = root.GetRuntime();
    root.SetLayer(values.interactLayer);
    root.AddComponent<Engine::BoxCollider>().size = data.box.size;
    // The animator is added while the argument is evaluated, so it exists before the lid inside
    // takes its address.
    BuildConverterStation(root, data, root.AddComponent<Engine::Animator>());
    auto& box = root.AddComponent<Entities::Converters::ConverterBox>();
    box.Id = data.id;
    Engine::GameObject& inside = runtime.CreateObject("ConverterResource", &root);
    inside.GetTransform().SetPosition(data.resource.position);
    // The resource is a full deposit with its own layer, collider, rocks and outline. It is moved
    // into place first, so that its parts are built where it stands.
    box._resourceMineInBox = &DressDeposit(inside, data.resource, values);
    // The laser reaches the resource only once the box has been opened.
    inside.GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    Engine::GameObject& output = runtime.CreateObject("OutputSpot", &root);
    output.GetTransform().SetPosition(data.outputSpot);
    box.resourcePosition = &output;
    box.recipe = data.recipe;
    box.timeConvert = data.convertSeconds;
    box.countOutput = data.outputCount;
    BuildConverterDisplay(root, data.display);
    return box;
}

Engine::Template MakePlayerTemplate(const TemplateValues& values) {
    // The values are captured by copy, so the template can be used after the caller's own values
    // are gone. The same holds for the other templates below.
    return Engine::Template("Player", [values](Engine::GameObject& root) {
        Engine::Runtime& runtime = root.GetRuntime();
        const PlayerValues& p = values.player;
        root.SetLayer(values.playerLayer);
        auto& player = root.AddComponent<Entities::PlayerSystem::Player>();
        player.interactMask = p.interactMask;
        player.directionRaycast = p.directionRaycast;
        player.animator = &root.AddComponent<Engine::Animator>();
        root.AddComponent<Entities::PlayerSystem::InteractionPlayer>();
        root.AddComponent<PlayerSystem::InputController>();
        root.AddComponent<Entities::PlayerSystem::CheckCollider>();
        auto& capsule = root.AddComponent<Engine::CharacterController>();
        capsule.radius = p.radius;
        capsule.height = p.height;
        // Puts the capsule's bottom at the root, so the root's position is at the feet: a height
        // of 1.8 centres it at 0.9. The eye height is measured from there too.
        capsule.center = glm::vec3(0.0f, p.height * 0.5f, 0.0f);
        capsule.stepOffset = p.stepOffset;
        auto& walk = root.AddComponent<Engine::MovementController>();
        walk.speed = p.speed;
        walk.jumpSpeed = p.jumpSpeed;

        // First person: the camera at eye height turns with the body and tilts on its own.
        Engine::GameObject& eye = runtime.CreateObject("Camera", &root);
        eye.GetTransform().SetLocalPosition({0.0f, p.eyeHeight, 0.0f});
        auto& camera = eye.AddComponent<Engine::Camera>();
        camera.fieldOfView = p.fieldOfView;
        camera.nearClipPlane = p.nearPlane;
        camera.farClipPlane = p.farPlane;
        camera.depth = 1.0f;
        auto& look = eye.AddComponent<Engine::MovementCamera>();
        // Links the camera back to the root, so the look can turn the whole body and not just the
        // eye.
        look.body = &root;
        look.sensitivity = p.lookSensitivity;
        look.invertY = p.invertY;
        look.maxPitch = p.maxPitch;

        // A child of the eye, not of the body, so a carried building follows the view up and down
        // as well as round.
        Engine::GameObject& holding = runtime.CreateObject("BuildingPosition", &eye);
        holding.GetTransform().SetLocalPosition(p.holdingSpot);
        player.buildingPosition = &holding;

        // The cutter is held bottom right in view; its beam leaves the muzzle towards the crosshair.
        Engine::GameObject& cutterObject = runtime.CreateObject("LaserCutter", &eye);
        cutterObject.GetTransform().SetLocalPosition(p.laserPosition);
        auto& cutter = cutterObject.AddComponent<Entities::LaserCutter>();
        cutter.sizeLaser = p.sizeLaser;
        cutter.mineMask = p.mineMask;
        Engine::GameObject& view = runtime.CreateObject("CutterView", &cutterObject);
        // Held pointing at where the beam meets the crosshair.
        view.GetTransform().SetLocalRotation(
            glm::quatLookAtLH(glm::normalize(p.laserAimAt - p.laserPosition), up));
        BuildCutterView(view, p);
        cutter.cutterView = &view;
        Engine::GameObject& beam = runtime.CreateObject("LaserView", &cutterObject);
        beam.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.21f});
        // The start offset is subtracted again because the beam begins ahead of the cutter; with
        // the default values the direction before normalising is (-0.3, 0.3, 2.29). The aim point
        // must differ from the start and not lie straight above or below it, or no rotation can be
        // worked out.
        beam.GetTransform().SetLocalRotation(glm::quatLookAtLH(
            glm::normalize(p.laserAimAt - p.laserPosition - glm::vec3(0.0f, 0.0f, 0.21f)), up));
        // One unit long, so the cutter's scale makes it as long as it reaches; cylinders along the beam glow
        // round, in pieces that each fade on their own where the beam touches nothing.
        const float piece = 1.0f / static_cast<float>(beamPieces);
        for (int i = 0; i < beamPieces; ++i) {
            // Piece i covers i/6 to (i + 1)/6 of the unit length, so the first is centred at 1/12
            // and the last ends at 1. This overload makes a new material on each call, which lets
            // one piece fade without the others.
            auto& ray = AddMesh(
                AddPart(beam, "Ray " + std::to_string(i), glm::vec3(0.0f), Turn(90.0f, across)),
                Engine::MeshShape::Cylinder, {0.022f, piece, 0.022f},
                {0.0f, piece * (static_cast<float>(i) + 0.5f), 0.0f}, "laser_beam", p.beamColor, p.beamGlow);
            ray.castShadows = false;
            cutter.beamParts.emplace_back(ray);
        }
        beam.SetActive(false);
        cutter.laserView = &beam;
        // The cutter is given the eye, not the muzzle, as the place to cast from, so its aim
        // follows the crosshair although the beam is drawn from the side.
        cutter.castFrom = &eye;
        Engine::GameObject& spark = runtime.CreateObject("LaserEffect", &cutterObject);
        AddMesh(spark, Engine::MeshShape::Sphere, glm::vec3(0.14f), glm::vec3(0.0f), "laser_spark",
                p.beamColor, p.beamGlow)
            .castShadows = false;
        spark.SetActive(false);
        cutter.laserEffect = &spark;
    });
}

Engine::Template MakeFactoryTemplate(const TemplateValues& values) {
    return Engine::Template("FactoryIron", [values](Engine::GameObject& root) {
        root.SetLayer(values.factoryLayer);
        auto& factory = root.AddComponent<Entities::Building::Factory>();
        // The building type and the mined resource are fixed here, not read from content; another
        // kind of factory would need a template of its own.
        factory.typeBuilding = TypeBuilding::FactoryIron;
        factory.typeResourceMine = TypeResource::Iron;
        factory.buildingMask = values.buildingMask;
        factory.maxResourceCount = values.maxResourceCount;
        factory.timeMine = values.timeMine;
        // Off until the factory is started, so the preview never blocks the player's rays.
        auto& collider = root.AddComponent<Engine::BoxCollider>();
        collider.size = values.factorySize;
        // The root is on the ground, so the box is raised by half its height to stand on it.
        collider.center = glm::vec3(0.0f, values.factorySize.y * 0.5f, 0.0f);
        collider.SetEnabled(false);
        root.AddComponent<Engine::Animator>();
        root.AddComponent<Engine::Outline>();

        // Comes after the factory component is added, because the builder fills in that
        // component's model, beam and spark.
        BuildFactoryBuilding(root, factory, values);
    });
}

Engine::Template MakeGearsDepositTemplate(const TemplateValues& values) {
    return Engine::Template("Gears deposit", [values](Engine::GameObject& root) {
        // Every object made from this template has the same id and kind, hence the same seed and
        // an identical arrangement of rocks.
        DressDeposit(root, values.gearsDeposit, values);
    });
}

}  // namespace Scenes
