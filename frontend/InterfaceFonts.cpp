// Baking the interface's fonts.
#include "frontend/InterfaceFonts.h"

#include <backends/imgui_impl_opengl3.h>  // Required for: remaking the font texture
#include <imgui.h>

#include <cmath>

#include "engine/core/Files.h"

namespace Frontend {
namespace {

// Latin with its punctuation and signs, Russian, and the typographer's dashes, quotes, ellipsis and arrows.
constexpr ImWchar glyphRanges[] = {0x0020, 0x007E, 0x00A0, 0x00FF, 0x0401, 0x0401, 0x0410, 0x044F,
                                   0x0451, 0x0451, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022, 0x2022,
                                   0x2026, 0x2026, 0x2116, 0x2116, 0x2190, 0x2193, 0};
constexpr float overlayPixels = 16.0f;
// Sizes within this share of the baked scale are drawn from the baked fonts, scaled a little; beyond it
// the atlas is baked afresh.
constexpr float scaleTolerance = 0.06f;
// Each of our two fonts is under a megabyte; anything far larger in its place is not one of them.
constexpr std::size_t maxFontBytes = std::size_t{16} << 20;

// Empty when the font cannot be read, with `error` set.
std::vector<char> ReadFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text = Engine::Files::ReadRegularFile(path, maxFontBytes, error);
    return text ? std::vector<char>(text->begin(), text->end()) : std::vector<char>();
}

}  // namespace

InterfaceFonts::InterfaceFonts() {
    const std::string folder = IRONWORKS_FONT_DIR;
    std::string error;
    sans = ReadFile(folder + "/DejaVuSans-Bold.ttf", error);
    mono = ReadFile(folder + "/DejaVuSansMono.ttf", error);
    if (sans.empty() || mono.empty()) {
        problem = "the DejaVu fonts cannot be read from " + folder + (error.empty() ? "" : ": " + error);
    }
}

void InterfaceFonts::Want(float canvasSize) {
    const int size = static_cast<int>(std::lround(canvasSize));
    if (size > 0 && canvasSizes.insert(size).second) {
        stale = true;
    }
}

bool InterfaceFonts::Refresh(float scale) {
    if (scale <= 0.0f) {
        return false;
    }
    if (!stale && std::abs(scale - bakedScale) <= bakedScale * scaleTolerance) {
        return false;
    }
    Bake(scale);
    if (uploaded) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
    } else {
        // The backend's first frame makes its font texture along with its shaders, from the atlas as it
        // stands: made now, from the atlas just baked, it bakes nothing a second time.
        ImGui_ImplOpenGL3_CreateDeviceObjects();
        uploaded = true;
    }
    // The glyphs stay for laying text out; their pixels are needed only on the way to the texture.
    ImGui::GetIO().Fonts->ClearTexData();
    return true;
}

void InterfaceFonts::Bake(float scale) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    baked.clear();
    bakedScale = scale;
    stale = false;
    if (!problem.empty()) {
        overlay = atlas.AddFontDefault();
        baked.emplace_back(13.0f, overlay);
        atlas.Build();
        return;
    }
    ImFontConfig config;
    // The atlas reads the files' bytes from here and must not free them.
    config.FontDataOwnedByAtlas = false;
    config.OversampleH = 2;
    config.OversampleV = 1;
    overlay = atlas.AddFontFromMemoryTTF(mono.data(), static_cast<int>(mono.size()), overlayPixels, &config,
                                         glyphRanges);
    std::set<int> pixelSizes;
    for (const int size : canvasSizes) {
        pixelSizes.insert(std::max(6, static_cast<int>(std::lround(static_cast<float>(size) * scale))));
    }
    for (const int pixels : pixelSizes) {
        // Big glyphs gain nothing from oversampling but an atlas four times the size.
        config.OversampleH = pixels < 28 ? 2 : 1;
        ImFont* font = atlas.AddFontFromMemoryTTF(sans.data(), static_cast<int>(sans.size()),
                                                  static_cast<float>(pixels), &config, glyphRanges);
        baked.emplace_back(static_cast<float>(pixels), font);
    }
    if (baked.empty()) {
        baked.emplace_back(overlayPixels, overlay);
    }
    atlas.Build();
}

ImFont* InterfaceFonts::For(float pixels) const {
    for (const auto& [size, font] : baked) {
        if (size >= pixels - 0.5f) {
            return font;
        }
    }
    return baked.empty() ? nullptr : baked.back().second;
}

}  // namespace Frontend
