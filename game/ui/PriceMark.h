// A price as the player reads it: what is held against what it takes ("3 / 5"), green with a tick when that
// is enough and red with a cross when not, so it reads without telling the colours apart.
#pragma once

#include <glm/vec4.hpp>

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace UI {

class PriceMark {
public:
    static constexpr glm::vec4 enoughColor{0.5f, 0.92f, 0.5f, 1.0f};
    static constexpr glm::vec4 missingColor{1.0f, 0.46f, 0.4f, 1.0f};
    static constexpr const char* enoughSprite = "icon_confirm";
    static constexpr const char* missingSprite = "icon_cancel";

    // Either widget may be absent.
    static void Show(Engine::UI::Text* text, Engine::UI::Image* mark, int held, int needed);
};

}  // namespace UI
