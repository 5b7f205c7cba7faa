// The player's mining and use of objects: drains the deposit the laser cuts by the frame time, shows the
// progress, yields units, and opens a factory's window or the converter's.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Entities {
class InteractObject;
}
namespace Entities::Converters {
class ConverterBox;
}
namespace Entities::ResourceSystem {
class ResourceMine;
}
namespace UI::Interact {
class InteractWindow;
}
namespace UI::Windows {
class SliderInteractWindow;
}

namespace Entities::PlayerSystem {

class InteractionPlayer final : public Engine::Component {
public:
    void Init();
    // A factory's window opens at once, without the window manager; the converter box's recipe window
    // opens through it; anything else is ignored.
    void InteractWithObject(InteractObject& interactObject);

    bool IsMining() const { return isMine; }

protected:
    void Update() override;

private:
    void StartMine(ResourceSystem::ResourceMine* mine);
    void StopMine(ResourceSystem::ResourceMine* mine);
    void OpenConverter(Converters::ConverterBox& box);

    Engine::Ref<UI::Windows::SliderInteractWindow> sliderInteractWindow;
    Engine::Ref<UI::Interact::InteractWindow> interactWindow;
    bool isMine = false;
    Engine::Ref<ResourceSystem::ResourceMine> resourceMine;
};

}  // namespace Entities::PlayerSystem
