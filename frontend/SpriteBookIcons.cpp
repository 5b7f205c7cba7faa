// The icons: the resources in the colours of their deposits' crystals, the factory as the level builds it,
// the controls' marks in white.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "frontend/SpriteBook.h"

namespace Frontend {
namespace {

using Sprite = SpriteBook::Sprite;

constexpr float pi = std::numbers::pi_v<float>;
constexpr int iconSize = 256;

glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// With y running down, a growing angle turns clockwise on the screen: a quarter turn, pi / 2,
// lands straight below the centre, and 1.5 pi straight above it.
glm::vec2 Polar(glm::vec2 centre, float radius, float angle) {
    return centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

// Shapes in units of the icon's side, 0 to 1, y down.
Bitmap Icon() {
    // The scale equals the side in pixels, so a shape's 0.5 lands at pixel 128 and a width of 0.01
    // is about 2.6 pixels.
    return Bitmap(iconSize, iconSize, static_cast<float>(iconSize));
}

// Nothing is painted here: the sprite only keeps the function, and its pixels are made when paint
// is called. SpriteStudio does that from several threads at once, so a paint function must work
// from its own locals and constants and change nothing shared.
Sprite Make(std::string name, std::function<Bitmap()> paint) {
    return {std::move(name), 0.0f, 0.0f, 0.0f, [paint = std::move(paint)] {
                return SpriteBook::Pictures{paint(), std::nullopt};
            }};
}

// A control's mark: white, edged and shadowed in dark so it reads on a light button as on a dark one.
Sprite Mark(std::string name, std::function<Shape()> shape) {
    // The shape too is built only when the icon is painted, so the function handed in must still
    // be callable then; it is kept by value for that reason.
    return Make(std::move(name), [shape = std::move(shape)] {
        const Shape mark = shape();
        Bitmap base = Icon();
        // Each layer covers the one before, so the order must stay shadow, dark edge, white body;
        // the body laid down first would be buried under the edge.
        base.Shadow(mark, {0.0f, 0.02f}, 8.0f, 0.35f);
        // Growing by 0.018 leaves a rim of about 4.6 pixels showing around the white body.
        base.Fill(mark.Grown(0.018f), Hex(0x1B2230, 0.45f), 2.0f);
        base.Fill(mark, Bitmap::Gradient({0.0f, 0.15f}, Hex(0xFFFFFF), {0.0f, 0.85f}, Hex(0xE4E9F0)));
        return base;
    });
}

// A coloured icon's dark edge and soft shadow, laid down before its body.
void Edge(Bitmap& base, const Shape& silhouette, std::uint32_t edge = 0x22262E) {
    // Box takes its centre and half its size, so this shadow spans 0.2 to 0.8 across. A corner
    // radius equal to the half height rounds its ends fully.
    base.Fill(Shape::Box({0.5f, 0.89f}, {0.3f, 0.035f}, 0.035f), Hex(0x000000, 0.3f), 10.0f);
    // The whole grown silhouette is filled, not just a line, so the caller has to paint its body
    // afterwards; about 5.6 pixels stay visible around it.
    base.Fill(silhouette.Grown(0.022f), Hex(edge));
}

Sprite Stone() {
    return Make("icon_stone", [] {
        Bitmap base = Icon();
        const Shape rock = Shape::Polygon({{0.16f, 0.7f},
                                           {0.22f, 0.44f},
                                           {0.4f, 0.25f},
                                           {0.62f, 0.24f},
                                           {0.8f, 0.38f},
                                           {0.86f, 0.64f},
                                           {0.7f, 0.83f},
                                           {0.32f, 0.84f}});
        const Shape pebble =
            Shape::Polygon({{0.7f, 0.84f}, {0.76f, 0.7f}, {0.88f, 0.68f}, {0.93f, 0.8f}, {0.84f, 0.88f}});
        // The two outlines are joined first, so the dark edge runs around the pair rather than
        // around each stone.
        Edge(base, rock.Or(pebble));
        base.Fill(rock, Bitmap::Gradient({0.3f, 0.25f}, Hex(0xA7ABB2), {0.7f, 0.85f}, Hex(0x6C7079)));
        // Facets: lit from the top left, shaded to the bottom right.
        base.Fill(
            Shape::Polygon({{0.22f, 0.44f}, {0.4f, 0.25f}, {0.62f, 0.24f}, {0.52f, 0.42f}, {0.3f, 0.52f}})
                .And(rock),
            Hex(0xC9CDD3));
        // This facet shares the edge from (0.52, 0.42) to (0.62, 0.24) with the lit one, so moving
        // either point means moving it in both, or the rock's base colour shows between them.
        base.Fill(
            Shape::Polygon({{0.52f, 0.42f}, {0.62f, 0.24f}, {0.8f, 0.38f}, {0.86f, 0.64f}, {0.62f, 0.6f}})
                .And(rock),
            Hex(0x8D929A));
        // Clipping to the rock matters here: the corner at (0.5, 0.84) lies just below the rock's
        // lower edge, which is at about 0.835 there, and would otherwise spill over the rim.
        base.Fill(Shape::Polygon({{0.62f, 0.6f}, {0.86f, 0.64f}, {0.7f, 0.83f}, {0.5f, 0.84f}}).And(rock),
                  Hex(0x5D6169));
        base.Fill(Shape::Capsule({0.3f, 0.62f}, {0.42f, 0.56f}, 0.008f)
                      .Or(Shape::Capsule({0.42f, 0.56f}, {0.47f, 0.66f}, 0.008f)),
                  Hex(0x4A4E55, 0.8f));
        // Painted after the rock and its facets, so the pebble lies in front where the two meet.
        base.Fill(pebble, Bitmap::Gradient({0.75f, 0.68f}, Hex(0xB7BBC1), {0.88f, 0.88f}, Hex(0x6A6E76)));
        base.Fill(Shape::Capsule({0.32f, 0.4f}, {0.44f, 0.3f}, 0.018f), Hex(0xFFFFFF, 0.55f), 3.0f);
        return base;
    });
}

// One bar of steel seen from the front and a little above: a lit top face over a slanted front, in the blue
// of the crystals that iron deposits grow.
void Ingot(Bitmap& base, glm::vec2 at, float width) {
    // All heights follow from the width, so a bar keeps its proportions at any size. A width of
    // 0.4 gives h = 0.136, and a bar at y 0.72 then reaches from about 0.638 down to 0.788.
    const float h = width * 0.34f;
    const Shape front = Shape::Polygon({{at.x - width * 0.5f, at.y + h * 0.5f},
                                        {at.x + width * 0.5f, at.y + h * 0.5f},
                                        {at.x + width * 0.4f, at.y - h * 0.15f},
                                        {at.x - width * 0.4f, at.y - h * 0.15f}});
    // The first two corners repeat the front's upper corners, so the faces meet along one edge
    // without a gap.
    const Shape top = Shape::Polygon({{at.x - width * 0.4f, at.y - h * 0.15f},
                                      {at.x + width * 0.4f, at.y - h * 0.15f},
                                      {at.x + width * 0.3f, at.y - h * 0.6f},
                                      {at.x - width * 0.3f, at.y - h * 0.6f}});
    // Each bar brings its own dark edge, which also covers whatever was painted there before and
    // so separates it from a neighbour.
    base.Fill(front.Or(top).Grown(0.022f), Hex(0x1A2333));
    base.Fill(front, Bitmap::Gradient({0.0f, at.y - h * 0.15f}, Hex(0x6F93CC), {0.0f, at.y + h * 0.5f},
                                      Hex(0x3F5F94)));
    base.Fill(top, Bitmap::Gradient({at.x - width * 0.3f, 0.0f}, Hex(0xC8DCF8), {at.x + width * 0.4f, 0.0f},
                                    Hex(0x8DAEE2)));
    base.Fill(Shape::Capsule({at.x - width * 0.22f, at.y - h * 0.42f},
                             {at.x + width * 0.05f, at.y - h * 0.42f}, 0.01f),
              Hex(0xFFFFFF, 0.8f), 2.0f);
    base.Fill(Shape::Capsule({at.x + width * 0.2f, at.y + h * 0.2f}, {at.x + width * 0.36f, at.y + h * 0.2f},
                             0.012f),
              Hex(0xDDEBFF, 0.6f), 2.0f);
}

Sprite Iron() {
    return Make("icon_iron", [] {
        Bitmap base = Icon();
        // One ground shadow serves all three bars, and Edge isn't used because Ingot lays down the
        // dark rims itself.
        base.Fill(Shape::Box({0.5f, 0.88f}, {0.36f, 0.035f}, 0.035f), Hex(0x000000, 0.3f), 10.0f);
        Ingot(base, {0.31f, 0.72f}, 0.4f);
        // The lower bars overlap between 0.49 and 0.51 at their feet; the right one comes later,
        // so its rim draws the line between them.
        Ingot(base, {0.69f, 0.72f}, 0.4f);
        Ingot(base, {0.5f, 0.5f}, 0.42f);
        return base;
    });
}

// Joins a disc of 0.8 radius with evenly spaced teeth, then cuts the hole. The teeth reach a
// little past the given radius, to 1.06 of it, so leave room for that when placing a gear.
Shape Gear(glm::vec2 centre, float radius, int teeth, float turn) {
    Shape gear = Shape::Circle(centre, radius * 0.8f);
    for (int i = 0; i < teeth; ++i) {
        const float angle = turn + static_cast<float>(i) * 2.0f * pi / static_cast<float>(teeth);
        const glm::vec2 at = Polar(centre, radius * 0.9f, angle);
        // A tooth is centred at 0.9 of the radius and reaches 0.16 of it each way, so its root at
        // 0.74 is sunk in the disc. Turning it about its own centre by the same angle makes it
        // point outwards.
        gear = gear.Or(Shape::Box(at, {radius * 0.16f, radius * 0.14f}, radius * 0.05f).Rotated(at, angle));
    }
    return gear.Minus(Shape::Circle(centre, radius * 0.3f));
}

void PaintGear(Bitmap& base, glm::vec2 centre, float radius, int teeth, float turn) {
    const Shape gear = Gear(centre, radius, teeth, turn);
    // The dark rim also reaches 0.02 into the hole, and the cut keeps the rest open. For a radius
    // of 0.29 the hole is 0.087 and the cut 0.067; a radius below about 0.067 would make the cut's
    // radius negative.
    base.Fill(gear.Grown(0.02f).Minus(Shape::Circle(centre, radius * 0.3f - 0.02f)), Hex(0x3D2A0C));
    // Taking the radius from both coordinates, and adding it to both, runs the gradient from the
    // gear's top left to its bottom right.
    base.Fill(gear, Bitmap::Gradient(centre - radius, Hex(0xF4CE6A), centre + radius, Hex(0xA8741E)));
    base.Fill(Shape::Circle(centre, radius * 0.56f).Outline(0.01f), Hex(0x7A5414, 0.8f));
    // From 1.05 pi to 1.45 pi is the upper left of the circle, which puts the gleam on the
    // gradient's bright side.
    base.Fill(Shape::Arc(centre, radius * 0.68f, 0.012f, pi * 1.05f, pi * 1.45f), Hex(0xFFF2C0, 0.8f), 2.0f);
}

Sprite Gears() {
    return Make("icon_gears", [] {
        Bitmap base = Icon();
        base.Fill(Shape::Box({0.46f, 0.9f}, {0.3f, 0.03f}, 0.03f), Hex(0x000000, 0.3f), 10.0f);
        PaintGear(base, {0.71f, 0.32f}, 0.19f, 8, 0.2f);
        // The centres are about 0.42 apart while the teeth reach 0.20 and 0.31, so the gears
        // overlap. The large one is painted last and lies in front.
        PaintGear(base, {0.4f, 0.6f}, 0.29f, 10, 0.0f);
        return base;
    });
}

// The factory's building as the level shows it, seen from the front left: cream walls on a grey plinth, a red
// gable roof with the chimney at the back, the door, the emitter over it and a lit window in the side.
Sprite Factory() {
    return Make("icon_factory_iron", [] {
        Bitmap base = Icon();
        const Shape front = Shape::Polygon({{0.12f, 0.52f}, {0.54f, 0.52f}, {0.54f, 0.84f}, {0.12f, 0.84f}});
        // The side shares the front's edge at x 0.54. Its top and bottom both rise by 0.08 towards
        // the right, which gives the building its depth.
        const Shape side = Shape::Polygon({{0.54f, 0.52f}, {0.88f, 0.44f}, {0.88f, 0.76f}, {0.54f, 0.84f}});
        const Shape gable = Shape::Polygon({{0.08f, 0.54f}, {0.33f, 0.3f}, {0.58f, 0.54f}});
        const Shape slope = Shape::Polygon({{0.33f, 0.3f}, {0.66f, 0.22f}, {0.92f, 0.46f}, {0.58f, 0.54f}});
        // The chimney reaches down to y 0.36, below the roof's upper edge at that place, and is
        // painted before the slope, which hides its foot.
        const Shape chimney = Shape::Box({0.72f, 0.24f}, {0.045f, 0.12f}, 0.008f);
        const Shape plinth = Shape::Polygon(
            {{0.1f, 0.83f}, {0.54f, 0.83f}, {0.9f, 0.75f}, {0.9f, 0.8f}, {0.54f, 0.89f}, {0.1f, 0.89f}});
        Edge(base, front.Or(side).Or(gable).Or(slope).Or(chimney).Or(plinth), 0x2A1E1A);
        base.Fill(chimney, Bitmap::Gradient({0.68f, 0.0f}, Hex(0x7A808A), {0.77f, 0.0f}, Hex(0x4C525B)));
        // The cap isn't part of the silhouette, but it stands out only 0.015 past the chimney's
        // sides, within the 0.022 the edge was grown by, so it still has a dark rim.
        base.Fill(Shape::Box({0.72f, 0.125f}, {0.06f, 0.018f}, 0.006f), Hex(0x575C66));
        base.Fill(front, Bitmap::Gradient({0.0f, 0.52f}, Hex(0xEAD8B0), {0.0f, 0.84f}, Hex(0xD2BE94)));
        base.Fill(side, Bitmap::Gradient({0.54f, 0.0f}, Hex(0xBBA780), {0.88f, 0.0f}, Hex(0xA08D68)));
        base.Fill(slope, Bitmap::Gradient({0.4f, 0.28f}, Hex(0xD45A40), {0.8f, 0.5f}, Hex(0xA83E2C)));
        // Painted after the front and the slope: the gable's foot at 0.54 laps 0.02 over the
        // wall's top, and it overhangs the wall by 0.04 on both sides, like eaves.
        base.Fill(gable, Bitmap::Gradient({0.0f, 0.3f}, Hex(0xB44632), {0.0f, 0.54f}, Hex(0x8E3222)));
        base.Fill(Shape::Capsule({0.33f, 0.31f}, {0.66f, 0.23f}, 0.012f), Hex(0xF08A6A, 0.8f), 2.0f);
        base.Fill(plinth, Hex(0x575C66));
        base.Fill(Shape::Box({0.33f, 0.74f}, {0.065f, 0.1f}, 0.01f), Hex(0x575C66));
        // The smaller, darker box leaves a frame of the lighter grey, 0.02 at the sides and 0.015
        // above and below.
        base.Fill(Shape::Box({0.33f, 0.74f}, {0.045f, 0.085f}, 0.008f), Hex(0x3E424A));
        // The emitter the beam leaves from, glowing at its mouth.
        base.Fill(Shape::Circle({0.33f, 0.58f}, 0.045f), Hex(0x575C66));
        // The wide soft glow goes down first and the small bright core after it, so the core keeps
        // a sharp edge.
        base.Fill(Shape::Circle({0.33f, 0.58f}, 0.022f), Hex(0xFF8C33, 0.9f), 6.0f);
        base.Fill(Shape::Circle({0.33f, 0.58f}, 0.018f), Hex(0xFFD27A));
        // The upper and lower edges climb to the right as the side wall does, so the window seems
        // to lie in it.
        const Shape window =
            Shape::Polygon({{0.66f, 0.58f}, {0.78f, 0.555f}, {0.78f, 0.665f}, {0.66f, 0.69f}});
        base.Fill(window.Grown(0.012f), Hex(0x575C66));
        base.Fill(window, Hex(0xFFB347, 0.8f), 8.0f);
        base.Fill(window, Hex(0xFFDB80));
        return base;
    });
}

Sprite Laser() {
    return Make("icon_laser", [] {
        Bitmap base = Icon();
        const glm::vec2 turnAbout(0.5f, 0.5f);
        // The tool is laid out flat, pointing right, and each part is then turned an eighth of a
        // turn about the icon's centre. Negative is anticlockwise with y down, so the beam's end
        // at (1.0, 0.5) goes to about (0.85, 0.15), the upper right.
        const float turn = -pi * 0.25f;
        const Shape body = Shape::Box({0.44f, 0.5f}, {0.25f, 0.085f}, 0.05f).Rotated(turnAbout, turn);
        // The grip is first tilted about its upper end and only then turned with the rest.
        // Swapping the two would tilt it about a point that no longer lies on it.
        const Shape grip = Shape::Box({0.33f, 0.64f}, {0.055f, 0.13f}, 0.04f)
                               .Rotated({0.33f, 0.56f}, 0.3f)
                               .Rotated(turnAbout, turn);
        const Shape nozzle = Shape::Box({0.72f, 0.5f}, {0.05f, 0.06f}, 0.015f).Rotated(turnAbout, turn);
        const Shape beam = Shape::Capsule({0.8f, 0.5f}, {1.0f, 0.5f}, 0.022f).Rotated(turnAbout, turn);
        // The beam is left out, so it gets neither the white nor the dark rim.
        const Shape whole = body.Or(grip).Or(nozzle);
        base.Fill(beam, Hex(0xFF6A2A, 0.75f), 14.0f);
        // White grown by 0.03 under dark grown by 0.012 leaves two rims: a thin dark one against
        // the body and a white one outside it.
        base.Fill(whole.Grown(0.03f), Hex(0xFFFFFF, 0.95f));
        base.Fill(whole.Grown(0.012f), Hex(0x1C2128));
        base.Fill(grip, Hex(0x2E343C));
        base.Fill(body, Bitmap::Gradient({0.3f, 0.3f}, Hex(0x7D8896), {0.6f, 0.7f}, Hex(0x434B56)));
        base.Fill(nozzle, Hex(0xD0D7DE));
        base.Fill(Shape::Box({0.54f, 0.5f}, {0.03f, 0.085f}).Rotated(turnAbout, turn).And(body),
                  Hex(0xFF8A3D));
        base.Fill(Shape::Circle({0.3f, 0.49f}, 0.035f).Rotated(turnAbout, turn), Hex(0x7FE3FF));
        // The beam is painted twice: a wide orange glow underneath everything, and this pale core
        // on top.
        base.Fill(beam, Hex(0xFFE7A0));
        return base;
    });
}

// The tutorial's aiming icon: a target ring with its ticks and a dot.
Sprite AimCursor() {
    return Make("icon_cursor", [] {
        Bitmap base = Icon();
        const glm::vec2 c(0.5f);
        Shape target = Shape::Circle(c, 0.3f).Outline(0.035f).Or(Shape::Circle(c, 0.06f));
        for (int i = 0; i < 4; ++i) {
            const float angle = static_cast<float>(i) * pi * 0.5f;
            // The ticks run from 0.18 to 0.44 from the centre, so each crosses the ring at 0.3 and
            // leaves a gap around the dot.
            target = target.Or(Shape::Capsule(Polar(c, 0.18f, angle), Polar(c, 0.44f, angle), 0.03f));
        }
        base.Fill(target.Grown(0.025f), Hex(0x1B2230, 0.6f), 2.0f);
        base.Fill(target, Bitmap::Gradient({0.0f, 0.1f}, Hex(0xFFD27A), {0.0f, 0.9f}, Hex(0xFF8A3D)));
        return base;
    });
}

// Anything without an icon of its own: a crate with a question mark.
Sprite Unknown() {
    return Make("icon_default", [] {
        Bitmap base = Icon();
        const Shape box = Shape::Box({0.5f, 0.52f}, {0.32f, 0.32f}, 0.08f);
        Edge(base, box);
        base.Fill(box, Bitmap::Gradient({0.0f, 0.2f}, Hex(0x9AA8BC), {0.0f, 0.84f}, Hex(0x5E6C82)));
        // The hook starts at the left, goes over the top and stops at 2.45 pi, just short of the
        // bottom, near (0.516, 0.519). The stem begins at (0.5, 0.52), so the two join.
        const Shape question = Shape::Arc({0.5f, 0.42f}, 0.1f, 0.035f, pi, pi * 2.45f)
                                   .Or(Shape::Capsule({0.5f, 0.52f}, {0.5f, 0.57f}, 0.035f))
                                   .Or(Shape::Circle({0.5f, 0.69f}, 0.04f));
        base.Fill(question, Hex(0xFFFFFF));
        return base;
    });
}

Shape OpenHand() {
    Shape hand = Shape::Box({0.5f, 0.64f}, {0.17f, 0.16f}, 0.1f);
    const float fingers[4][2] = {{0.37f, 0.3f}, {0.47f, 0.22f}, {0.57f, 0.24f}, {0.66f, 0.33f}};
    for (const auto& finger : fingers) {
        // Each pair holds a finger's x and the y of its tip. All start at 0.56, inside the palm,
        // whose top is at 0.48, so no seam shows at the knuckles.
        hand = hand.Or(Shape::Capsule({finger[0], 0.56f}, {finger[0], finger[1]}, 0.045f));
    }
    return hand.Or(Shape::Capsule({0.36f, 0.7f}, {0.2f, 0.52f}, 0.05f));
}

Shape PointingHand() {
    return Shape::Box({0.56f, 0.7f}, {0.16f, 0.15f}, 0.08f)
        .Or(Shape::Capsule({0.47f, 0.6f}, {0.47f, 0.24f}, 0.055f))
        .Or(Shape::Capsule({0.58f, 0.6f}, {0.58f, 0.53f}, 0.05f))
        .Or(Shape::Capsule({0.67f, 0.62f}, {0.67f, 0.56f}, 0.048f))
        .Or(Shape::Capsule({0.42f, 0.74f}, {0.33f, 0.6f}, 0.05f));
}

Sprite GestureHand() {
    return Make("gesture_hand", [] {
        Bitmap base = Icon();
        const Shape hand = PointingHand();
        // Both arcs are centred on the pointing finger's tip at (0.47, 0.24), so moving that
        // finger in PointingHand means moving them too. They mirror each other about 1.5 pi,
        // leaving the space straight above the tip open.
        const Shape swipe = Shape::Arc({0.47f, 0.24f}, 0.14f, 0.018f, pi * 1.1f, pi * 1.38f)
                                .Or(Shape::Arc({0.47f, 0.24f}, 0.14f, 0.018f, pi * 1.62f, pi * 1.9f));
        base.Fill(swipe, Hex(0xFFFFFF, 0.9f));
        base.Shadow(hand, {0.0f, 0.02f}, 8.0f, 0.35f);
        base.Fill(hand.Grown(0.022f), Hex(0x1B2230, 0.8f));
        base.Fill(hand, Bitmap::Gradient({0.0f, 0.2f}, Hex(0xFFFFFF), {0.0f, 0.85f}, Hex(0xE6EAF0)));
        return base;
    });
}

Shape Backpack() {
    const Shape body = Shape::Box({0.5f, 0.6f}, {0.25f, 0.26f}, 0.1f);
    // The upper half of a circle centred at y 0.34, exactly the body's top, so both ends of the
    // handle land on the body.
    const Shape handle = Shape::Arc({0.5f, 0.34f}, 0.09f, 0.03f, pi, 2.0f * pi);
    // Cut lines mark the flap and the pocket, so the button's colour shows through them.
    const Shape flap = Shape::Box({0.5f, 0.5f}, {0.25f, 0.014f});
    // Taking the outline makes the pocket a line; subtracting the box itself would cut a whole
    // window out of the body.
    const Shape pocket = Shape::Box({0.5f, 0.7f}, {0.13f, 0.08f}, 0.04f).Outline(0.014f);
    return body.Minus(flap).Minus(pocket).Or(handle);
}

Shape RotateArrow() {
    const glm::vec2 c(0.5f, 0.52f);
    const float from = -pi * 0.3f;
    // The arc runs clockwise from the upper right, through the bottom, to 1.25 pi at the upper
    // left, leaving the top open for the arrowhead. Its tip comes out at about (0.33, 0.35).
    const float to = from + pi * 1.55f;
    const float radius = 0.24f;
    const glm::vec2 tip = Polar(c, radius, to);
    // The arrowhead points along the circle, the way the arc runs.
    const glm::vec2 along(-std::sin(to), std::cos(to));
    const glm::vec2 out(std::cos(to), std::sin(to));
    // The point lies 0.13 ahead of the arc's end and the base 0.02 behind it, so head and arc
    // overlap; the base reaches 0.12 to either side.
    const Shape head = Shape::Polygon(
        {tip + along * 0.13f, tip + out * 0.12f - along * 0.02f, tip - out * 0.12f - along * 0.02f});
    return Shape::Arc(c, radius, 0.055f, from, to).Or(head);
}

Shape JumpArrow() {
    // The shaft's round end stops at 0.76 and the ground line starts at 0.795, so the arrow stands
    // clear of the ground it leaves.
    return Shape::Capsule({0.5f, 0.7f}, {0.5f, 0.28f}, 0.06f)
        .Or(Shape::Capsule({0.31f, 0.45f}, {0.5f, 0.26f}, 0.06f))
        .Or(Shape::Capsule({0.69f, 0.45f}, {0.5f, 0.26f}, 0.06f))
        .Or(Shape::Capsule({0.27f, 0.84f}, {0.73f, 0.84f}, 0.045f));
}

Shape Tick() {
    // Both strokes use the point (0.42, 0.69), where their round ends make a smooth corner.
    return Shape::Capsule({0.25f, 0.52f}, {0.42f, 0.69f}, 0.07f)
        .Or(Shape::Capsule({0.42f, 0.69f}, {0.75f, 0.33f}, 0.07f));
}

Shape Arrow() {
    // The shaft runs on to 0.68, well inside the head that begins at 0.56, so its round end is
    // hidden.
    return Shape::Capsule({0.2f, 0.5f}, {0.68f, 0.5f}, 0.06f)
        .Or(Shape::Polygon({{0.86f, 0.5f}, {0.56f, 0.24f}, {0.56f, 0.76f}}));
}

Shape Cross() {
    return Shape::Capsule({0.3f, 0.3f}, {0.7f, 0.7f}, 0.07f)
        .Or(Shape::Capsule({0.7f, 0.3f}, {0.3f, 0.7f}, 0.07f));
}

}  // namespace

// Appends to the list and leaves what it already holds. Only names and paint functions are added,
// so this is cheap; Mark is for plain white shapes, while icons with colours or extra layers have
// their own function.
void SpriteBook::AddIcons(std::vector<Sprite>& out) {
    out.push_back(Stone());
    out.push_back(Iron());
    out.push_back(Gears());
    out.push_back(Factory());
    out.push_back(Laser());
    out.push_back(AimCursor());
    out.push_back(Unknown());
    out.push_back(GestureHand());
    out.push_back(Mark("icon_hand", OpenHand));
    out.push_back(Mark("icon_inventory", Backpack));
    out.push_back(Mark("icon_rotate", RotateArrow));
    out.push_back(Mark("icon_jump", JumpArrow));
    out.push_back(Mark("icon_confirm", Tick));
    out.push_back(Mark("icon_cancel", Cross));
    out.push_back(Mark("icon_arrow", Arrow));
}

}  // namespace Frontend
