// The tutorial's hint panel: a text with an optional icon, the two animated gesture hints, and a line of
// what the step asks, shown whenever the panel is not.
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
    Engine::Ref<Engine::GameObject> stepHint;
    Engine::Ref<Engine::UI::Text> stepHintText;

    // An empty sprite name is no icon.
    void ShowInfo(const std::string& text, const std::string& image);
    void HideInfo();
    void ChangeStateRotateTutor(bool isEnable);
    void ChangeStateMoveTutor(bool isEnable);
    // What the step asks; empty for none. It shows while the hint panel does not, so one line speaks.
    void ShowStepHint(const std::string& text);

private:
    void ChangeState(const Engine::Ref<Engine::GameObject>& view, bool isEnable);
    void UpdateStepHint();

    Engine::TweenHandle tweenAnim;
};

}  // namespace UI::Tutorial
