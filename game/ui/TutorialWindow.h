// The tutorial's hint panel: a text with an optional icon, and the two animated gesture hints.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Tweens.h"
#include "game/ui/Window.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine::UI

namespace UI::Tutorial {

class TutorialWindow final : public Windows::Window {
public:
    // Set by the scene.
    Engine::Ref<Engine::UI::CanvasGroup> infoSubstrate;
    Engine::Ref<Engine::UI::Text> infoText;
    Engine::Ref<Engine::UI::Image> infoImage;
    Engine::Ref<Engine::GameObject> rotateTutorView;
    Engine::Ref<Engine::GameObject> moveTutorView;

    // An empty sprite name is no icon.
    void ShowInfo(const std::string& text, const std::string& image);
    void HideInfo();
    void ChangeStateRotateTutor(bool isEnable);
    void ChangeStateMoveTutor(bool isEnable);

private:
    void ChangeState(const Engine::Ref<Engine::GameObject>& view, bool isEnable);

    Engine::TweenHandle tweenAnim;
};

}  // namespace UI::Tutorial
