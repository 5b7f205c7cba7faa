// How each kind of widget is drawn: images with their sprites and states, texts laid out in their rects,
// the images and texts placed in the world, and the frame-time panel.
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vector_relational.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RenderWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/InterfaceRenderer.h"
#include "frontend/TextLayout.h"

namespace Frontend {
namespace {

ImVec2 Im(glm::vec2 value) {
    return {value.x, value.y};
}

ImU32 Pack(glm::vec3 colour, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(colour.r, colour.g, colour.b, std::clamp(alpha, 0.0f, 1.0f)));
}

ImTextureID TextureId(unsigned texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture));
}

// Nothing below this alpha shows on an 8-bit screen.
constexpr float unseen = 0.5f / 255.0f;

// The text laid out in the box at `pixels` high.
void WriteText(ImDrawList& list, ImFont& font, const Engine::UI::Text& text, ScreenBox box, float pixels,
               glm::vec3 tint, float alpha) {
    const TextLayout::Measure measure = [&font](std::string_view run, float size) {
        return font.CalcTextSizeA(size, FLT_MAX, 0.0f, run.data(), run.data() + run.size()).x;
    };
    const TextLayout::Result laid =
        TextLayout::Lay(text.GetText(), box.min, box.max, pixels, text.alignment, measure);
    // A soft drop below every line keeps the text readable over the bright sky and the busy ground alike.
    const float drop = std::max(1.0f, std::round(laid.size * 0.06f));
    const ImU32 shadow = Pack(glm::vec3(0.0f), alpha * 0.45f);
    const ImU32 colour = Pack(tint, alpha);
    for (const TextLayout::Line& line : laid.lines) {
        const glm::vec2 at = glm::round(line.position);
        const char* begin = line.text.data();
        const char* end = begin + line.text.size();
        list.AddText(&font, laid.size, ImVec2(at.x, at.y + drop), shadow, begin, end);
        list.AddText(&font, laid.size, Im(at), colour, begin, end);
    }
}

// The turn of a widget's own object about the view's axis, in radians counter-clockwise as its y runs up.
float TurnOf(const Engine::UI::Widget& widget) {
    const glm::vec3 right = widget.GetTransform().GetLocalRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    return std::atan2(right.y, right.x);
}

}  // namespace

InterfaceRenderer::Look InterfaceRenderer::LookOf(const Engine::UI::Widget& widget) const {
    Look look;
    // The nearest button at or above the widget sets the look of all it holds: its icon and caption too.
    for (const Engine::GameObject* object = &widget.GetGameObject(); object != nullptr;
         object = object->GetParent()) {
        const auto* button = object->GetComponent<Engine::UI::Button>();
        if (button == nullptr) {
            continue;
        }
        // A button that takes no presses looks it, whether switched off or only deaf to pointers.
        if (!button->interactable || !button->raycastTarget) {
            look.greyed = true;
            look.alpha = 0.7f;
        } else if (button->IsPressed()) {
            look.tint = glm::vec3(0.8f);
            look.shrink = 0.93f;
            look.about =
                ScreenBox::Of(Engine::UI::CanvasScaler::Of(runtime), button->GetCanvasRect()).Centre();
        }
        break;
    }
    return look;
}

glm::vec3 InterfaceRenderer::Look::Colour(glm::vec3 colour) const {
    if (greyed) {
        const float grey = glm::dot(colour, glm::vec3(0.3f, 0.59f, 0.11f));
        colour = glm::mix(colour, glm::vec3(grey), 0.85f) * 0.75f;
    }
    return colour * tint;
}

ScreenBox InterfaceRenderer::Look::Box(ScreenBox box) const {
    return {about + (box.min - about) * shrink, about + (box.max - about) * shrink};
}

std::size_t InterfaceRenderer::SpriteOf(const std::string& name) {
    if (!name.empty() && !book.Has(name) && reportedSprites.insert(name).second) {
        Engine::Log::Error("No sprite is painted for " + name + "; it shows as a plain rectangle");
    }
    return book.IndexOf(name);
}

void InterfaceRenderer::DrawImage(ImDrawList& list, const Engine::UI::Image& image, float scale) {
    const Look look = LookOf(image);
    const float alpha = image.color.a * image.GroupAlpha() * look.alpha;
    if (alpha < unseen) {
        return;
    }
    const ScreenBox box =
        look.Box(ScreenBox::Of(Engine::UI::CanvasScaler::Of(runtime), image.GetCanvasRect()));
    DrawSprite(list, SpriteOf(image.sprite), box, look.Colour(glm::vec3(image.color)),
               look.Colour(glm::vec3(1.0f)), alpha, scale * look.shrink);
    if (const auto* button = dynamic_cast<const Engine::UI::Button*>(&image);
        button != nullptr && button->focused) {
        DrawFocusRing(list, box, alpha, scale);
    }
}

void InterfaceRenderer::DrawFocusRing(ImDrawList& list, ScreenBox box, float alpha, float scale) const {
    // Outside the widget, so its own look stays as it is.
    const ScreenBox ring = box.Grown(6.0f * scale);
    list.AddRect(Im(ring.min), Im(ring.max), Pack(glm::vec3(1.0f, 0.85f, 0.3f), alpha), 10.0f * scale, 0,
                 4.0f * scale);
}

void InterfaceRenderer::DrawSprite(ImDrawList& list, std::size_t index, ScreenBox box, glm::vec3 tint,
                                   glm::vec3 overlayTint, float alpha, float scale) const {
    const SpriteBook::Sprite& sprite = book.All()[index];
    const Texture& texture = textures[index];
    const ScreenBox outer = box.Grown(sprite.bleed * scale);
    const glm::vec2 size = outer.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) {
        return;
    }
    const auto layer = [&](const Layer& picture, ImU32 colour, const std::array<SpritePiece, 9>& pieces) {
        const ImTextureID id = TextureId(picture.id);
        // Nine pieces: the corners keep their size, the edges stretch one way, the middle both. A rect too
        // small for the corners takes smaller ones; without a border the middle is the whole rect.
        const float corner = std::min({sprite.borderUnits * scale, size.x * 0.5f, size.y * 0.5f});
        const glm::vec2 uv = sprite.border / texture.size;
        const float xs[4] = {outer.min.x, outer.min.x + corner, outer.max.x - corner, outer.max.x};
        const float ys[4] = {outer.min.y, outer.min.y + corner, outer.max.y - corner, outer.max.y};
        const float us[4] = {0.0f, uv.x, 1.0f - uv.x, 1.0f};
        const float vs[4] = {0.0f, uv.y, 1.0f - uv.y, 1.0f};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const SpritePiece& piece = pieces[static_cast<std::size_t>(row * 3 + column)];
                const glm::vec2 low(xs[column], ys[row]);
                const glm::vec2 high(xs[column + 1], ys[row + 1]);
                if (high.x - low.x <= 0.0f || high.y - low.y <= 0.0f || piece.IsEmpty()) {
                    continue;
                }
                const auto [from, to] = piece.Shown(high - low);
                const glm::vec2 uvLow(us[column], vs[row]);
                const glm::vec2 uvHigh(us[column + 1], vs[row + 1]);
                list.AddImage(id, Im(glm::mix(low, high, from)), Im(glm::mix(low, high, to)),
                              Im(picture.At(glm::mix(uvLow, uvHigh, from))),
                              Im(picture.At(glm::mix(uvLow, uvHigh, to))), colour);
            }
        }
    };
    layer(texture.base, Pack(tint, alpha), texture.basePieces);
    if (texture.overlay.id != 0) {
        layer(texture.overlay, Pack(overlayTint, alpha), texture.overlayPieces);
    }
}

void InterfaceRenderer::DrawText(ImDrawList& list, const Engine::UI::Text& text, float scale) {
    const std::string& value = text.GetText();
    if (value.empty()) {
        return;
    }
    fonts.Want(text.fontSize);
    const Look look = LookOf(text);
    const float alpha = text.color.a * text.GroupAlpha() * look.alpha;
    if (alpha < unseen) {
        return;
    }
    const Engine::UI::Widget::Placement placement = text.GetPlacement();
    const ScreenBox box =
        look.Box(ScreenBox::Of(Engine::UI::CanvasScaler::Of(runtime), placement.CanvasRect()));
    const float pixels = text.fontSize * scale * std::abs(placement.scale.y) * look.shrink;
    ImFont* font = fonts.For(pixels);
    if (font == nullptr || pixels < 1.0f) {
        return;
    }
    WriteText(list, *font, text, box, pixels, look.Colour(glm::vec3(text.color)), alpha);
}

void InterfaceRenderer::DrawWorldWidgets(ImDrawList& list,
                                         const std::vector<Engine::UI::DrawnWidgets::Hanging>& hangings) {
    const Engine::Camera* camera = Engine::RenderWorld::Of(runtime).MainCamera();
    if (camera == nullptr || hangings.empty()) {
        return;
    }
    struct Seen {
        const Engine::UI::DrawnWidgets::Hanging* hanging;
        float depth;
        glm::vec2 screen;
        float perUnit;
    };
    std::vector<Seen> seen;
    // Pixels for one unit of the world one unit away, as the camera projects them.
    const glm::vec2 screenSize = Engine::Input::Of(runtime).ScreenSize();
    const float focal = screenSize.y * 0.5f / std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    for (const Engine::UI::DrawnWidgets::Hanging& hanging : hangings) {
        // The widgets are laid out round the point as projected, facing the viewer, so a row of marks reads
        // left to right from whichever side it is seen.
        const glm::mat4& world = hanging.point->GetTransform().LocalToWorld();
        const glm::vec3 screen = camera->WorldToScreenPoint(glm::vec3(world[3]));
        if (screen.z <= camera->nearClipPlane) {
            continue;
        }
        // Pixels for one of the widgets' units there: the point's scale in the world, seen at its distance.
        seen.push_back({&hanging, screen.z, glm::vec2(screen.x, screen.y),
                        glm::length(glm::vec3(world[0])) * focal / screen.z});
    }
    // The farthest first, so nearer ones cover them; points as far as each other keep the scene's order.
    Engine::UI::DrawnWidgets::Order sceneOrder;
    std::sort(seen.begin(), seen.end(), [&sceneOrder](const Seen& a, const Seen& b) {
        return a.depth != b.depth ? a.depth > b.depth : sceneOrder(*a.hanging->point, *b.hanging->point);
    });
    struct Placed {
        const Engine::UI::DrawnWidgets::Hanging::Part* part;
        ScreenBox box;
        float scale;
        float alpha;
        std::size_t sprite;
    };
    std::vector<Placed> placed;
    std::vector<std::size_t> wanted;
    const std::string* lastSprite = nullptr;
    std::size_t lastIndex = 0;
    for (const Seen& point : seen) {
        for (const Engine::UI::DrawnWidgets::Hanging::Part& part : point.hanging->parts) {
            const glm::vec2 centre = point.screen + glm::vec2(part.offset.x, -part.offset.y) * point.perUnit;
            const glm::vec2 half = part.size * point.perUnit * 0.5f;
            // Off the screen or under a pixel, it would only cost a draw. Turned or not, it stays inside the
            // circle round its box.
            const glm::vec2 reach(glm::length(half));
            if (glm::any(glm::lessThan(centre + reach, glm::vec2(0.0f))) ||
                glm::any(glm::greaterThan(centre - reach, screenSize)) || reach.x < 0.5f) {
                continue;
            }
            std::size_t sprite = 0;
            if (part.image != nullptr) {
                // A gauge's marks share a sprite: the book is asked once for a run of them.
                if (lastSprite == nullptr || *lastSprite != part.image->sprite) {
                    lastSprite = &part.image->sprite;
                    lastIndex = SpriteOf(part.image->sprite);
                    WantTexture(lastIndex, wanted);
                }
                sprite = lastIndex;
            }
            placed.push_back({&part,
                              {centre - half, centre + half},
                              point.perUnit,
                              point.hanging->alpha * part.alpha,
                              sprite});
        }
    }
    MakeTextures(wanted);
    for (const Placed& item : placed) {
        if (const Engine::UI::Image* image = item.part->image) {
            DrawWorldImage(list, *image, item.sprite, item.box, item.scale, image->color.a * item.alpha);
        } else if (const Engine::UI::Text* text = item.part->text) {
            const float alpha = text->color.a * item.alpha;
            const float pixels = text->fontSize * item.scale;
            ImFont* font = fonts.For(pixels);
            if (alpha >= unseen && font != nullptr && pixels >= 1.0f && !text->GetText().empty()) {
                WriteText(list, *font, *text, item.box, pixels, glm::vec3(text->color), alpha);
            }
        }
    }
}

void InterfaceRenderer::DrawWorldImage(ImDrawList& list, const Engine::UI::Image& image, std::size_t index,
                                       ScreenBox box, float scale, float alpha) {
    if (alpha < unseen) {
        return;
    }
    const float turn = TurnOf(image);
    // A turned sprite is drawn whole: its corners cannot keep their size along a slanted edge.
    if (std::abs(turn) < 1e-4f || book.All()[index].border > 0.0f) {
        DrawSprite(list, index, box, glm::vec3(image.color), glm::vec3(1.0f), alpha, scale);
        return;
    }
    const glm::vec2 centre = box.Centre();
    const glm::vec2 half = box.Size() * 0.5f;
    // The screen's y runs down: a counter-clockwise turn as the widget sees it is clockwise here.
    const glm::vec2 across(std::cos(turn), -std::sin(turn));
    const glm::vec2 down(std::sin(turn), std::cos(turn));
    const auto corner = [&](float x, float y) {
        return Im(centre + across * (x * half.x) + down * (y * half.y));
    };
    const Texture& texture = textures[index];
    const auto layer = [&](const Layer& picture, ImU32 colour) {
        list.AddImageQuad(TextureId(picture.id), corner(-1.0f, -1.0f), corner(1.0f, -1.0f),
                          corner(1.0f, 1.0f), corner(-1.0f, 1.0f), Im(picture.At({0.0f, 0.0f})),
                          Im(picture.At({1.0f, 0.0f})), Im(picture.At({1.0f, 1.0f})),
                          Im(picture.At({0.0f, 1.0f})), colour);
    };
    layer(texture.base, Pack(glm::vec3(image.color), alpha));
    if (texture.overlay.id != 0) {
        layer(texture.overlay, Pack(glm::vec3(1.0f), alpha));
    }
}

void InterfaceRenderer::DrawOverlay(ImDrawList& list, const std::vector<std::string>& lines) const {
    ImFont* font = fonts.Overlay();
    if (font == nullptr) {
        return;
    }
    const float size = font->FontSize;
    const glm::vec2 margin(10.0f, 8.0f);
    float width = 0.0f;
    for (const std::string& line : lines) {
        width = std::max(width, font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.c_str()).x);
    }
    const glm::vec2 corner(8.0f, 8.0f);
    const glm::vec2 extent(width + margin.x * 2.0f,
                           static_cast<float>(lines.size()) * size + margin.y * 2.0f);
    list.AddRectFilled(Im(corner), Im(corner + extent), Pack(glm::vec3(0.02f, 0.03f, 0.05f), 0.72f), 6.0f);
    glm::vec2 at = corner + margin;
    for (const std::string& line : lines) {
        const bool error = line.rfind("error:", 0) == 0;
        list.AddText(font, size, Im(at), Pack(error ? glm::vec3(1.0f, 0.55f, 0.5f) : glm::vec3(0.92f), 1.0f),
                     line.c_str());
        at.y += size;
    }
}

}  // namespace Frontend
