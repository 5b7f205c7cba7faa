// Dear ImGui on the window's SDL2 and OpenGL 3 backends, the sprites' textures and the frame.
#include "frontend/InterfaceRenderer.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>  // Required for: drawing the draw lists
#include <backends/imgui_impl_sdl.h>      // Required for: the window's size and Dear ImGui's platform set-up
#include <imgui.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawnWidgets.h"
#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Frontend {
namespace {

unsigned Upload(const std::vector<Bitmap::Level>& levels) {
    const unsigned texture = NewSpriteTexture(static_cast<int>(levels.size()));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), GL_RGBA8, levels[i].width, levels[i].height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, levels[i].bytes.data());
    }
    return texture;
}

void CollectTexts(const Engine::GameObject& object, std::vector<const Engine::UI::Text*>& out) {
    if (const auto* text = object.GetComponent<Engine::UI::Text>()) {
        out.push_back(text);
    }
    for (const Engine::GameObject* child : object.GetChildren()) {
        CollectTexts(*child, out);
    }
}

}  // namespace

InterfaceRenderer::InterfaceRenderer(Engine::Runtime& runtime, SDL_Window* window, void* glContext,
                                     std::unique_ptr<SpriteStudio> studio)
    : runtime(runtime), studio(std::move(studio)), book(this->studio->Book()) {
    IMGUI_CHECKVERSION();
    context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    // The game's input reaches the game through the input bridge alone: Dear ImGui only draws here, so it
    // reads no mouse and leaves the cursor to the game.
    io.ConfigFlags |= ImGuiConfigFlags_NoMouse | ImGuiConfigFlags_NoMouseCursorChange;
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!fonts.Problem().empty()) {
        Engine::Log::Error("The interface writes in a plain font: " + fonts.Problem());
    }
    // A sprite's texture is made the first time it is drawn, so the start makes only what it shows.
    textures.resize(book.All().size());
}

InterfaceRenderer::~InterfaceRenderer() {
    ImGui::SetCurrentContext(context);
    for (const Texture& texture : textures) {
        for (const Layer* layer : {&texture.base, &texture.overlay}) {
            if (layer->own) {
                glDeleteTextures(1, &layer->id);
            }
        }
    }
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context);
}

void InterfaceRenderer::WantTexture(const Engine::UI::Widget& widget,
                                    std::vector<std::size_t>& wanted) const {
    if (const auto* image = dynamic_cast<const Engine::UI::Image*>(&widget)) {
        WantTexture(book.IndexOf(image->sprite), wanted);
    }
}

void InterfaceRenderer::WantTexture(std::size_t sprite, std::vector<std::size_t>& wanted) const {
    if (textures[sprite].base.id == 0 && std::find(wanted.begin(), wanted.end(), sprite) == wanted.end()) {
        wanted.push_back(sprite);
    }
}

InterfaceRenderer::Layer InterfaceRenderer::Place(const std::vector<Bitmap::Level>& picture) {
    if (const std::optional<SpriteAtlas::Place> place = atlas.Add(picture)) {
        return {place->texture, place->uvMin, place->uvMax, false};
    }
    return {Upload(picture), glm::vec2(0.0f), glm::vec2(1.0f), true};
}

void InterfaceRenderer::MakeTextures(const std::vector<std::size_t>& wanted) {
    texturesRemade = texturesRemade || !wanted.empty();
    for (const std::size_t index : wanted) {
        // Mostly a painter has been there already; else the frame paints it, or waits for the one at it.
        const SpriteStudio::Levels painting = studio->Take(index);
        Texture& texture = textures[index];
        texture.base = Place(painting.base);
        if (!painting.overlay.empty()) {
            texture.overlay = Place(painting.overlay);
        }
        texture.size = {static_cast<float>(painting.base.front().width),
                        static_cast<float>(painting.base.front().height)};
        const float border = book.All()[index].border;
        texture.basePieces = PiecesOf(painting.base.front(), border);
        if (!painting.overlay.empty()) {
            texture.overlayPieces = PiecesOf(painting.overlay.front(), border);
        }
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void InterfaceRenderer::WantSceneFonts() {
    const std::vector<Engine::GameObject*> roots = runtime.Roots();
    const std::vector<const Engine::GameObject*> now(roots.begin(), roots.end());
    if (now == surveyedRoots) {
        return;
    }
    surveyedRoots = now;
    std::vector<const Engine::UI::Text*> texts;
    for (const Engine::GameObject* root : now) {
        CollectTexts(*root, texts);
    }
    for (const Engine::UI::Text* text : texts) {
        fonts.Want(text->fontSize);
    }
}

void InterfaceRenderer::Prepare(glm::ivec2 size, const std::vector<std::string>& overlay) {
    prepared = size.x > 0 && size.y > 0;
    if (!prepared) {
        return;
    }
    ImGui::SetCurrentContext(context);
    const float scale = Engine::UI::CanvasScaler::Of(runtime).Scale();
    const std::vector<Engine::UI::Widget*> widgets = Engine::UI::Pointer::DrawOrder(runtime);
    const std::vector<Engine::UI::DrawnWidgets::Hanging> inWorld =
        Engine::UI::DrawnWidgets::Of(runtime).InWorldByPoint();
    // The first frame bakes only the sizes it writes in, so it shows sooner; from the next one on, those of
    // every text of the scene, so a window that opens later finds its fonts baked.
    for (const Engine::UI::Widget* widget : widgets) {
        if (const auto* text = dynamic_cast<const Engine::UI::Text*>(widget)) {
            fonts.Want(text->fontSize);
        }
    }
    for (const Engine::UI::DrawnWidgets::Hanging& hanging : inWorld) {
        for (const Engine::UI::DrawnWidgets::Hanging::Part& part : hanging.parts) {
            if (part.text != nullptr) {
                fonts.Want(part.text->fontSize);
            }
        }
    }
    if (drewFirstFrame) {
        WantSceneFonts();
    }
    drewFirstFrame = true;
    texturesRemade = fonts.Refresh(scale) || texturesRemade;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // One unit of the draw lists is one pixel of the drawable, as the canvas scaler counts them.
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    DrawWorldWidgets(list, inWorld);
    std::vector<std::size_t> wanted;
    for (const Engine::UI::Widget* widget : widgets) {
        WantTexture(*widget, wanted);
    }
    MakeTextures(wanted);
    for (Engine::UI::Widget* widget : widgets) {
        if (const auto* image = dynamic_cast<const Engine::UI::Image*>(widget)) {
            DrawImage(list, *image, scale);
        } else if (const auto* text = dynamic_cast<const Engine::UI::Text*>(widget)) {
            DrawText(list, *text, scale);
        } else if (const auto* slider = dynamic_cast<const Engine::UI::Slider*>(widget);
                   slider != nullptr && slider->focused) {
            DrawFocusRing(list, ScreenBox::Of(Engine::UI::CanvasScaler::Of(runtime), slider->GetCanvasRect()),
                          slider->GroupAlpha(), scale);
        }
    }
    if (!overlay.empty()) {
        DrawOverlay(list, overlay);
    }
    ImGui::Render();
    cache.Update(*ImGui::GetDrawData(), texturesRemade);
    texturesRemade = false;
}

void InterfaceRenderer::Draw() {
    drawCalls = 0;
    if (!prepared) {
        return;
    }
    prepared = false;
    ImGui::SetCurrentContext(context);
    cache.Lay();
    drawCalls = cache.DrawCalls();
}

}  // namespace Frontend
