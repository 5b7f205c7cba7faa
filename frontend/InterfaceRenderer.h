// Draws the runtime's widget trees over the world with Dear ImGui's draw lists, at the canvas scale: images
// as the sprite book's textures tinted by their colours, texts in DejaVu Sans, the widgets placed in the
// world (the converter's display, the factories' gauges) where the camera sees them, then the frame-time
// panel.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/DrawnWidgets.h"
#include "frontend/InterfaceCache.h"
#include "frontend/InterfaceFonts.h"
#include "frontend/ScreenBox.h"
#include "frontend/SpriteAtlas.h"
#include "frontend/SpriteBook.h"
#include "frontend/SpritePieces.h"
#include "frontend/SpriteStudio.h"

struct ImDrawList;
struct ImGuiContext;
struct SDL_Window;

namespace Engine {
class GameObject;
}

namespace Engine::UI {
class Image;
class Text;
class Widget;
}  // namespace Engine::UI

namespace Frontend {

class InterfaceRenderer final : public Engine::RuntimeService {
public:
    // The studio has been painting since before the window opened.
    InterfaceRenderer(Engine::Runtime& runtime, SDL_Window* window, void* glContext,
                      std::unique_ptr<SpriteStudio> studio);
    // Lets go of the textures and of Dear ImGui; the window and its OpenGL context must still live.
    ~InterfaceRenderer() override;
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // Lays out one frame for a window of `size` pixels, making the textures and fonts it needs, and draws
    // what changed into the interface's own picture; `overlay` lines (the F3 panel) go on top when not empty.
    void Prepare(glm::ivec2 size, const std::vector<std::string>& overlay);
    // What Prepare drew, over what the window holds already.
    void Draw();
    // The draw calls the last Draw made.
    int DrawCalls() const { return drawCalls; }

private:
    // One picture of a sprite: a place in the atlas, or a texture of its own when it is too large for one.
    struct Layer {
        unsigned id = 0;
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{1.0f};
        bool own = false;

        // A point of the sprite, 0 to 1 across it, where it lies in the texture.
        glm::vec2 At(glm::vec2 uv) const { return uvMin + uv * (uvMax - uvMin); }
    };
    // A sprite's textures; none until the sprite is first drawn.
    struct Texture {
        Layer base;
        Layer overlay;
        glm::vec2 size{0.0f};
        // The nine pieces of each picture, row by row from the top left; a sprite without a border is its
        // middle piece alone.
        std::array<SpritePiece, 9> basePieces{};
        std::array<SpritePiece, 9> overlayPieces{};
    };
    // How a button's press or disabled state shows on it and everything drawn inside it.
    struct Look {
        glm::vec3 tint{1.0f};
        bool greyed = false;
        float alpha = 1.0f;
        // A press sinks the button: its boxes shrink towards its centre.
        float shrink = 1.0f;
        glm::vec2 about{0.0f};

        glm::vec3 Colour(glm::vec3 colour) const;
        ScreenBox Box(ScreenBox box) const;
    };

    // Adds to `wanted` the book's sprite an image shows when it has no textures yet.
    void WantTexture(const Engine::UI::Widget& widget, std::vector<std::size_t>& wanted) const;
    void WantTexture(std::size_t sprite, std::vector<std::size_t>& wanted) const;
    // Makes the sprites' textures from their paintings; the interface's picture is then drawn again whole.
    void MakeTextures(const std::vector<std::size_t>& wanted);
    // A picture into the atlas, or into a texture of its own when it is too large for it.
    Layer Place(const std::vector<Bitmap::Level>& picture);
    // Every text of the scene, shown or not, so the fonts its windows will need are baked in advance.
    void WantSceneFonts();
    Look LookOf(const Engine::UI::Widget& widget) const;
    // The book's sprite for the name; a name it does not know is reported once and drawn plain.
    std::size_t SpriteOf(const std::string& name);
    void DrawImage(ImDrawList& list, const Engine::UI::Image& image, float scale);
    // The ring a gamepad's focus puts round the button or slider it is on.
    void DrawFocusRing(ImDrawList& list, ScreenBox box, float alpha, float scale) const;
    // `scale` is the pixels for a canvas unit there; `overlayTint` colours the sprite's own marks.
    void DrawSprite(ImDrawList& list, std::size_t sprite, ScreenBox box, glm::vec3 tint,
                    glm::vec3 overlayTint, float alpha, float scale) const;
    void DrawText(ImDrawList& list, const Engine::UI::Text& text, float scale);
    // The images and texts shown in the world, where the camera sees them.
    void DrawWorldWidgets(ImDrawList& list, const std::vector<Engine::UI::DrawnWidgets::Hanging>& hangings);
    // A world image in its box, turned as its object is about the view's axis.
    void DrawWorldImage(ImDrawList& list, const Engine::UI::Image& image, std::size_t index, ScreenBox box,
                        float scale, float alpha);
    void DrawOverlay(ImDrawList& list, const std::vector<std::string>& lines) const;

    Engine::Runtime& runtime;
    ImGuiContext* context = nullptr;
    std::unique_ptr<SpriteStudio> studio;
    const SpriteBook& book;
    SpriteAtlas atlas;
    // In the book's order.
    std::vector<Texture> textures;
    InterfaceFonts fonts;
    InterfaceCache cache;
    std::set<std::string, std::less<>> reportedSprites;
    // The scene's roots when its texts were last surveyed: a new scene brings new windows.
    std::vector<const Engine::GameObject*> surveyedRoots;
    bool drewFirstFrame = false;
    bool prepared = false;
    // A font was baked or a sprite placed since the cache was last brought up to date: what it holds may
    // show them as they were.
    bool texturesRemade = false;
    int drawCalls = 0;
};

}  // namespace Frontend
