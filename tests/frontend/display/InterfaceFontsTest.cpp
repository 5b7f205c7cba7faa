// The interface's first frame on a real OpenGL context: the fonts are baked once, and their pixels let go
// once they are on the texture.
#include <gtest/gtest.h>

#include <imgui.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "frontend/GameWindow.h"
#include "frontend/InterfaceRenderer.h"
#include "frontend/SpriteStudio.h"

namespace {

TEST(InterfaceFontsTest, TheFirstFrameBakesTheFontsOnceAndKeepsNoPixelsOfThem) {
    Frontend::GameWindow window;
    ASSERT_EQ(window.Open({1280, 720, false}), "");
    Engine::Runtime runtime;
    auto& interface = runtime.InstallService(std::make_unique<Frontend::InterfaceRenderer>(
        runtime, window.Handle(), window.Context(), std::make_unique<Frontend::SpriteStudio>()));
    interface.Prepare({1280, 720}, {"a line of the frame-time panel"});
    interface.Draw();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    EXPECT_TRUE(atlas.IsBuilt());
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    runtime.RemoveService<Frontend::InterfaceRenderer>();
}

}  // namespace
