// The interface's fonts in Dear ImGui's atlas: DejaVu Sans with Cyrillic, baked at the pixel sizes the
// texts ask for at the window's canvas scale, and rebaked when the scale or the sizes change.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

struct ImFont;

namespace Frontend {

class InterfaceFonts {
public:
    InterfaceFonts();

    // A text of this size in canvas units is on screen; a size not yet baked is baked at the next Refresh.
    void Want(float canvasSize);
    // Rebakes the atlas when the canvas scale has moved away from the one it was baked at or a new size is
    // wanted; call it only outside a frame, as the font texture is remade. True when it rebaked.
    bool Refresh(float scale);
    // The baked font that draws `pixels` high the best: the smallest at least that big, else the biggest.
    ImFont* For(float pixels) const;
    // A small monospaced font for the frame-time panel.
    ImFont* Overlay() const { return overlay; }
    // Why the font files could not be read, if so (the interface then writes in the built-in font).
    const std::string& Problem() const { return problem; }

private:
    void Bake(float scale);

    std::vector<char> sans;
    std::vector<char> mono;
    std::set<int> canvasSizes;
    std::vector<std::pair<float, ImFont*>> baked;
    ImFont* overlay = nullptr;
    float bakedScale = 0.0f;
    bool stale = true;
    // Whether the backend has made its font texture, with its other objects, yet.
    bool uploaded = false;
    std::string problem;
};

}  // namespace Frontend
