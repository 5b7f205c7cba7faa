// The pulsing highlight of a control: the image on the component's first child fades between 0.3 and 1,
// 0.5 s each way, while it is on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tweens.h"

namespace Engine::UI {
class Image;
}

namespace UI {

class HighlightComponent final : public Engine::Component {
public:
    // The first highlight on the object or its active descendants: a control's own pulse.
    static HighlightComponent* Find(Engine::GameObject& control);

    void EnableHighlight();
    void DisableHighlight();
    bool IsHighlighted() const { return tweenAnim.IsActive(); }

protected:
    void Start() override { Init(); }

private:
    void Init();

    Engine::Ref<Engine::UI::Image> image;
    Engine::TweenHandle tweenAnim;
    bool isInit = false;
};

}  // namespace UI
