// The sprites of panels, buttons, key caps, bars, glows, slots, the joysticks, the crosshair and the
// factories' gauges.
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "frontend/SpriteBook.h"

namespace Frontend {
namespace {

using Sprite = SpriteBook::Sprite;
using Pictures = SpriteBook::Pictures;

constexpr float pi = std::numbers::pi_v<float>;

glm::vec4 Grey(float value, float alpha = 1.0f) {
    return {value, value, value, alpha};
}

glm::vec4 White(float alpha) {
    return {1.0f, 1.0f, 1.0f, alpha};
}

// A picture whose corners keep their size: `pixelsPerUnit` pixels for each canvas unit, `bleed` units of
// shadow or glow outside the rect, corners of `radius` units. Shapes are given in pixels.
struct Slice {
    float pixelsPerUnit;
    float bleed;
    float radius;

    float Border() const { return (bleed + radius) * pixelsPerUnit + 2.0f; }
    int Size() const { return static_cast<int>(std::ceil(Border())) * 2 + 4; }
    glm::vec2 Centre() const { return glm::vec2(static_cast<float>(Size()) * 0.5f); }
    // The rect itself: the whole picture but its bleed.
    Shape Body(float inset = 0.0f) const {
        const float edge = bleed * pixelsPerUnit + inset;
        return Shape::Box(Centre(), Centre() - edge, radius * pixelsPerUnit - inset);
    }
    Bitmap Picture() const { return Bitmap(Size(), Size(), 1.0f); }
    Sprite Make(std::string name, std::function<Pictures()> paint) const {
        return {std::move(name), Border(), Border() / pixelsPerUnit, bleed, std::move(paint)};
    }
};

// A picture stretched over its rect; shapes are given in units of its side, 0 to 1.
Bitmap Square(int size = 256) {
    return Bitmap(size, size, static_cast<float>(size));
}

Sprite Stretched(std::string name, std::function<Pictures()> paint) {
    return {std::move(name), 0.0f, 0.0f, 0.0f, std::move(paint)};
}

// A window's panel: a soft shadow, the body in the tint and a faint light rim and sheen of its own.
Sprite Panel(std::string name, float radius) {
    const Slice slice{1.5f, 14.0f, radius};
    return slice.Make(std::move(name), [=] {
        const float px = slice.pixelsPerUnit;
        Bitmap base = slice.Picture();
        base.Shadow(slice.Body(), {0.0f, 5.0f * px}, 12.0f * px, 0.5f);
        const Shape body = slice.Body();
        const float top = slice.bleed * px;
        const float bottom = static_cast<float>(slice.Size()) - top;
        base.Fill(body, Bitmap::Gradient({0.0f, top}, Grey(1.0f), {0.0f, bottom}, Grey(0.86f)));
        Bitmap overlay = slice.Picture();
        overlay.Fill(body.And(Shape::Box({slice.Centre().x, top}, {slice.Centre().x, radius * px}, 0.0f)),
                     Bitmap::Gradient({0.0f, top}, White(0.08f), {0.0f, top + radius * px}, White(0.0f)));
        overlay.Fill(slice.Body(1.5f * px).Outline(0.9f * px), White(0.14f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// A wide button: the body over a darker lip that makes it stand off the panel, with a sheen on top.
Sprite WideButton(std::string name) {
    const Slice slice{1.5f, 8.0f, 48.0f};
    return slice.Make(std::move(name), [=] {
        const float px = slice.pixelsPerUnit;
        Bitmap base = slice.Picture();
        const Shape body = slice.Body();
        base.Shadow(body, {0.0f, 7.0f * px}, 7.0f * px, 0.35f);
        base.Fill(body.Moved({0.0f, 5.0f * px}), Grey(0.58f));
        const float top = slice.bleed * px;
        const float bottom = static_cast<float>(slice.Size()) - top;
        base.Fill(body, Bitmap::Gradient({0.0f, top}, Grey(1.0f), {0.0f, bottom}, Grey(0.82f)));
        Bitmap overlay = slice.Picture();
        const Shape sheen =
            slice.Body(5.0f * px).And(Shape::Box({slice.Centre().x, top}, {slice.Centre().x, 40.0f * px}));
        overlay.Fill(sheen,
                     Bitmap::Gradient({0.0f, top}, White(0.32f), {0.0f, top + 40.0f * px}, White(0.04f)));
        overlay.Fill(slice.Body(1.0f * px).Outline(0.8f * px), White(0.22f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// A key on a keyboard, where a desktop prompt names the key: a face raised over a darker side, lit from
// above.
Sprite KeyCap() {
    const Slice slice{2.0f, 4.0f, 8.0f};
    return slice.Make("key_cap", [=] {
        const float px = slice.pixelsPerUnit;
        Bitmap base = slice.Picture();
        const Shape body = slice.Body();
        base.Shadow(body, {0.0f, 3.0f * px}, 3.0f * px, 0.4f);
        base.Fill(body, Grey(0.62f));
        const float top = slice.bleed * px;
        const float bottom = static_cast<float>(slice.Size()) - top;
        const Shape face = slice.Body(1.5f * px).Moved({0.0f, -1.5f * px});
        base.Fill(face, Bitmap::Gradient({0.0f, top}, Grey(1.0f), {0.0f, bottom}, Grey(0.88f)));
        Bitmap overlay = slice.Picture();
        overlay.Fill(face.Outline(0.7f * px), White(0.5f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// A round button: the same lip and sheen as the wide one, on a disc.
void PaintRoundButton(Bitmap& base, Bitmap& overlay) {
    const glm::vec2 centre(0.5f, 0.47f);
    const Shape disc = Shape::Circle(centre, 0.44f);
    base.Shadow(disc, {0.0f, 0.04f}, 10.0f, 0.35f);
    base.Fill(disc.Moved({0.0f, 0.025f}), Grey(0.58f));
    base.Fill(disc, Bitmap::Gradient({0.0f, 0.03f}, Grey(1.0f), {0.0f, 0.91f}, Grey(0.8f)));
    const Shape sheen = Shape::Box({0.5f, 0.24f}, {0.29f, 0.13f}, 0.13f).And(disc.Grown(-0.03f));
    overlay.Fill(sheen, Bitmap::Gradient({0.0f, 0.1f}, White(0.34f), {0.0f, 0.37f}, White(0.04f)), 2.0f);
    overlay.Fill(disc.Grown(-0.006f).Outline(0.006f), White(0.22f));
}

Sprite RoundButton(std::string name) {
    return Stretched(std::move(name), [=] {
        Bitmap base = Square();
        Bitmap overlay = Square();
        PaintRoundButton(base, overlay);
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// A round button with a white mark of `mark` on it.
Sprite MarkedButton(std::string name, std::function<Shape()> mark) {
    return Stretched(std::move(name), [mark = std::move(mark)] {
        Bitmap base = Square();
        Bitmap overlay = Square();
        PaintRoundButton(base, overlay);
        const Shape shape = mark();
        overlay.Shadow(shape, {0.0f, 0.015f}, 4.0f, 0.3f);
        overlay.Fill(shape, Grey(1.0f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// Closing a window: a cross.
Shape CloseMark() {
    const glm::vec2 c(0.5f, 0.47f);
    const float arm = 0.15f;
    return Shape::Capsule(c - arm, c + arm, 0.055f)
        .Or(Shape::Capsule(c + glm::vec2(arm, -arm), c + glm::vec2(-arm, arm), 0.055f));
}

// The test panel: a spanner.
Shape SpannerMark() {
    const glm::vec2 head(0.6f, 0.37f);
    const Shape jaw = Shape::Box(head + glm::vec2(0.06f, -0.06f), {0.05f, 0.1f}).Rotated(head, pi * 0.25f);
    return Shape::Capsule({0.34f, 0.63f}, head, 0.05f).Or(Shape::Circle(head, 0.12f)).Minus(jaw);
}

// A soft ring of light just outside the round button it surrounds, whose edge lies 0.405 of the side out.
Sprite Glow() {
    return Stretched("glow", [=] {
        Bitmap base = Square(128);
        const float edge = 0.405f;
        base.Fill(Shape::Circle({0.5f, 0.5f}, 0.5f), [edge](glm::vec2 p) {
            const float r = glm::length(p - glm::vec2(0.5f));
            const float outside = std::clamp((0.5f - r) / (0.5f - edge), 0.0f, 1.0f);
            const float inside = std::clamp((r - (edge - 0.06f)) / 0.06f, 0.0f, 1.0f);
            return White(outside * outside * inside);
        });
        return Pictures{std::move(base), std::nullopt};
    });
}

// The glow of a wide button, its corners kept: the button's edge lies `margin` units inside the rect.
Sprite WideGlow() {
    const float margin = 15.0f;
    const Slice slice{1.0f, 0.0f, 48.0f + margin};
    return slice.Make("glow_wide", [=] {
        Bitmap base = slice.Picture();
        const Shape button = slice.Body(margin);
        base.Fill(slice.Body(), [button, margin](glm::vec2 p) {
            const float d = button.DistanceAt(p);
            const float outside = std::clamp(1.0f - d / margin, 0.0f, 1.0f);
            const float inside = std::clamp((d + 6.0f) / 6.0f, 0.0f, 1.0f);
            return White(outside * outside * inside);
        });
        return Pictures{std::move(base), std::nullopt};
    });
}

// The darkened backdrop behind a window, darker towards the edges.
Sprite Dim() {
    return Stretched("dim", [=] {
        Bitmap base = Square(128);
        base.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), [](glm::vec2 p) {
            const float r = glm::length((p - glm::vec2(0.5f)) * glm::vec2(1.2f, 1.0f));
            return Grey(0.0f, std::clamp(0.78f + r * 0.4f, 0.0f, 1.0f));
        });
        return Pictures{std::move(base), std::nullopt};
    });
}

// The loading screen: the tint lifted a little towards the middle and the top.
Sprite LoaderBackground() {
    return Stretched("loader_background", [=] {
        Bitmap base = Square(256);
        base.Fill(Shape::Box({0.5f, 0.5f}, {0.5f, 0.5f}), [](glm::vec2 p) {
            const float r = glm::length((p - glm::vec2(0.5f, 0.42f)) * glm::vec2(1.0f, 1.3f));
            return Grey(std::clamp(1.5f - r * 1.3f, 0.45f, 1.5f) / 1.5f);
        });
        return Pictures{std::move(base), std::nullopt};
    });
}

// An inventory slot: a dark well with a lighter rim, in its own colours.
Sprite Slot() {
    return Stretched("slot", [=] {
        Bitmap base = Square(128);
        const Shape well = Shape::Box({0.5f, 0.5f}, {0.47f, 0.47f}, 0.16f);
        base.Fill(well, Bitmap::Gradient({0.0f, 0.0f}, glm::vec4(0.09f, 0.11f, 0.15f, 0.9f), {0.0f, 1.0f},
                                         glm::vec4(0.17f, 0.2f, 0.26f, 0.9f)));
        base.Fill(well.Outline(0.012f), glm::vec4(0.42f, 0.48f, 0.58f, 0.9f));
        base.Fill(well.Grown(-0.03f).Outline(0.006f).And(Shape::Box({0.5f, 0.2f}, {0.5f, 0.2f})),
                  Grey(0.0f, 0.35f));
        return Pictures{std::move(base), std::nullopt};
    });
}

// The chosen slot's frame: a ring with a soft halo, white for the tint.
Sprite SlotFrame() {
    return Stretched("slot_frame", [=] {
        Bitmap base = Square(128);
        const Shape ring = Shape::Box({0.5f, 0.5f}, {0.45f, 0.45f}, 0.17f).Outline(0.025f);
        base.Fill(ring, White(0.45f), 6.0f);
        base.Fill(ring, White(1.0f));
        return Pictures{std::move(base), std::nullopt};
    });
}

// A bar's track: a sunken pill, dark at its top edge.
Sprite BarTrack(std::string name) {
    const Slice slice{2.0f, 0.0f, 24.0f};
    return slice.Make(std::move(name), [=] {
        Bitmap base = slice.Picture();
        const Shape body = slice.Body();
        base.Fill(body, Grey(1.0f));
        Bitmap overlay = slice.Picture();
        overlay.Fill(body.Grown(-2.0f).Outline(2.0f).And(
                         Shape::Box({slice.Centre().x, 0.0f}, {slice.Centre().x, slice.Centre().y})),
                     Grey(0.0f, 0.3f), 3.0f);
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// A bar's fill: a bright pill with a sheen along its top.
Sprite BarFill(std::string name) {
    const Slice slice{2.0f, 0.0f, 24.0f};
    return slice.Make(std::move(name), [=] {
        Bitmap base = slice.Picture();
        const Shape body = slice.Body();
        const float size = static_cast<float>(slice.Size());
        base.Fill(body, Bitmap::Gradient({0.0f, 0.0f}, Grey(1.0f), {0.0f, size}, Grey(0.8f)));
        Bitmap overlay = slice.Picture();
        overlay.Fill(
            body.Grown(-5.0f).And(Shape::Box({size * 0.5f, size * 0.3f}, {size * 0.5f, size * 0.14f})),
            White(0.35f), 2.0f);
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// The phone's stick: a see-through ring with the four directions marked.
Sprite JoystickRing() {
    return Stretched("joystick_ring", [=] {
        Bitmap base = Square();
        const glm::vec2 c(0.5f);
        base.Fill(Shape::Circle(c, 0.47f), Grey(0.0f, 0.3f));
        base.Fill(Shape::Circle(c, 0.455f).Outline(0.014f), White(0.95f));
        base.Fill(Shape::Circle(c, 0.3f).Outline(0.006f), White(0.35f));
        for (int i = 0; i < 4; ++i) {
            const float angle = static_cast<float>(i) * pi * 0.5f;
            const glm::vec2 out(std::cos(angle), std::sin(angle));
            const glm::vec2 side(-out.y, out.x);
            const glm::vec2 tip = c + out * 0.41f;
            const Shape chevron = Shape::Capsule(tip, tip - out * 0.045f + side * 0.05f, 0.012f)
                                      .Or(Shape::Capsule(tip, tip - out * 0.045f - side * 0.05f, 0.012f));
            base.Fill(chevron, White(0.9f));
        }
        return Pictures{std::move(base), std::nullopt};
    });
}

// The stick's knob: a light disc with a shadow, a rim and a dimple.
Sprite JoystickKnob() {
    return Stretched("joystick_knob", [=] {
        Bitmap base = Square();
        const glm::vec2 c(0.5f, 0.48f);
        const Shape disc = Shape::Circle(c, 0.43f);
        base.Shadow(disc, {0.0f, 0.035f}, 10.0f, 0.4f);
        base.Fill(disc, Bitmap::Gradient({0.0f, 0.05f}, Grey(1.0f), {0.0f, 0.91f}, Grey(0.78f)));
        base.Fill(Shape::Circle(c, 0.28f),
                  Bitmap::Gradient({0.0f, 0.2f}, Grey(0.8f), {0.0f, 0.76f}, Grey(0.97f)));
        base.Fill(disc.Grown(-0.008f).Outline(0.008f), Grey(1.0f, 0.9f));
        return Pictures{std::move(base), std::nullopt};
    });
}

// The crosshair at the centre of the view: four short bars round a dot, white edged in dark so it shows on
// the sky and the ground alike.
Sprite Crosshair() {
    return Stretched("crosshair", [=] {
        Bitmap base = Square(128);
        const glm::vec2 c(0.5f);
        Shape bars = Shape::Circle(c, 0.055f);
        for (int i = 0; i < 4; ++i) {
            const float angle = static_cast<float>(i) * pi * 0.5f;
            const glm::vec2 out(std::cos(angle), std::sin(angle));
            bars = bars.Or(Shape::Capsule(c + out * 0.17f, c + out * 0.4f, 0.045f));
        }
        base.Fill(bars.Grown(0.045f), Grey(0.05f, 0.55f), 3.0f);
        base.Fill(bars, White(1.0f));
        return Pictures{std::move(base), std::nullopt};
    });
}

// The build cursor: a plain plus in white for the tint.
Sprite BuildCross() {
    return Stretched("cross_build", [=] {
        Bitmap base = Square(128);
        const Shape plus = Shape::Capsule({0.5f, 0.15f}, {0.5f, 0.85f}, 0.06f)
                               .Or(Shape::Capsule({0.15f, 0.5f}, {0.85f, 0.5f}, 0.06f));
        base.Fill(plus.Grown(0.04f), Grey(0.05f, 0.5f), 3.0f);
        base.Fill(plus, White(1.0f));
        return Pictures{std::move(base), std::nullopt};
    });
}

// A step mark of the converter's display: dark and rimmed while waiting, bright and glowing once lit.
Sprite ConverterStep(bool lit) {
    return Stretched(lit ? "converter_step_lit" : "converter_step", [=] {
        Bitmap base = Square(128);
        const Shape mark = Shape::Box({0.5f, 0.5f}, {0.36f, 0.36f}, 0.12f);
        if (lit) {
            base.Fill(mark, glm::vec4(0.36f, 0.95f, 1.0f, 0.7f), 18.0f);
            base.Fill(mark, Bitmap::Gradient({0.0f, 0.14f}, glm::vec4(0.8f, 1.0f, 1.0f, 1.0f), {0.0f, 0.86f},
                                             glm::vec4(0.2f, 0.78f, 0.92f, 1.0f)));
            base.Fill(mark.Outline(0.02f), White(0.95f));
        } else {
            base.Fill(mark, glm::vec4(0.12f, 0.14f, 0.19f, 0.9f));
            base.Fill(mark.Outline(0.025f), glm::vec4(0.5f, 0.58f, 0.7f, 1.0f));
        }
        return Pictures{std::move(base), std::nullopt};
    });
}

// The backing of a factory's gauge: a disc with a soft shadow and a faint light rim, tinted by the image.
Sprite GaugeDisc() {
    return Stretched("gauge_disc", [=] {
        Bitmap base = Square(192);
        Bitmap overlay = Square(192);
        const Shape disc = Shape::Circle({0.5f, 0.5f}, 0.45f);
        base.Shadow(disc, {0.0f, 0.02f}, 8.0f, 0.4f);
        base.Fill(disc, Grey(1.0f));
        overlay.Fill(disc.Grown(-0.01f).Outline(0.008f), White(0.22f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

// One piece of the gauge's ring: a short pill along the rect's width, white for the tint.
Sprite GaugeSegment() {
    return Stretched("gauge_segment", [=] {
        const int width = 64;
        const int height = 36;
        Bitmap base(width, height, static_cast<float>(width));
        const float middle = static_cast<float>(height) / static_cast<float>(width) * 0.5f;
        const Shape pill = Shape::Capsule({0.26f, middle}, {0.74f, middle}, middle - 0.05f);
        base.Fill(pill, Bitmap::Gradient({0.0f, 0.0f}, Grey(1.0f), {0.0f, middle * 2.0f}, Grey(0.86f)));
        return Pictures{std::move(base), std::nullopt};
    });
}

// A factory's full stock: a badge in the tint holding a white bin stacked to its brim, shaped apart from
// the ring it stands in for.
Sprite GaugeFull() {
    return Stretched("gauge_full", [=] {
        Bitmap base = Square(256);
        Bitmap overlay = Square(256);
        const Shape disc = Shape::Circle({0.5f, 0.5f}, 0.44f);
        base.Shadow(disc, {0.0f, 0.02f}, 10.0f, 0.45f);
        base.Fill(disc, Bitmap::Gradient({0.0f, 0.06f}, Grey(1.0f), {0.0f, 0.94f}, Grey(0.78f)));
        overlay.Fill(disc.Grown(-0.035f).Outline(0.012f), White(0.55f));
        // A crate seen from the front, open at the top, its bars stacked level with the brim.
        const float wall = 0.032f;
        Shape bin = Shape::Capsule({0.25f, 0.33f}, {0.25f, 0.7f}, wall)
                        .Or(Shape::Capsule({0.25f, 0.7f}, {0.75f, 0.7f}, wall))
                        .Or(Shape::Capsule({0.75f, 0.7f}, {0.75f, 0.33f}, wall));
        for (int i = 0; i < 3; ++i) {
            bin = bin.Or(Shape::Box({0.5f, 0.61f - 0.115f * static_cast<float>(i)}, {0.18f, 0.04f}, 0.02f));
        }
        overlay.Shadow(bin, {0.0f, 0.015f}, 5.0f, 0.35f);
        overlay.Fill(bin.Grown(0.016f), Grey(0.1f, 0.35f), 2.0f);
        overlay.Fill(bin, White(1.0f));
        return Pictures{std::move(base), std::move(overlay)};
    });
}

}  // namespace

void SpriteBook::AddControls(std::vector<Sprite>& out) {
    out.push_back(Panel("panel", 34.0f));
    out.push_back(Panel("panel_round", 30.0f));
    out.push_back(WideButton("button_wide"));
    out.push_back(WideButton("button_convert"));
    out.push_back(KeyCap());
    out.push_back(RoundButton("button_round"));
    out.push_back(MarkedButton("button_test", SpannerMark));
    out.push_back(MarkedButton("button_close", CloseMark));
    out.push_back(Glow());
    out.push_back(WideGlow());
    out.push_back(Dim());
    out.push_back(LoaderBackground());
    out.push_back(Slot());
    out.push_back(SlotFrame());
    out.push_back(BarTrack("bar_track"));
    out.push_back(BarFill("bar_fill"));
    out.push_back(BarFill("slider_fill"));
    out.push_back(JoystickRing());
    out.push_back(JoystickKnob());
    out.push_back(Crosshair());
    out.push_back(BuildCross());
    out.push_back(ConverterStep(false));
    out.push_back(ConverterStep(true));
    out.push_back(GaugeDisc());
    out.push_back(GaugeSegment());
    out.push_back(GaugeFull());
}

}  // namespace Frontend
