// The outline effect of an object: while it is on, the meshes of the object and of everything below it are
// drawn with an outline.
#pragma once

#include <cstddef>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Outline final : public Component {
public:
    bool IsOn() const { return on; }
    void SetOn(bool value);
    // On, and the component neither disabled nor destroyed: the outline is drawn.
    bool IsDrawn() const;

    glm::vec3 color{1.0f, 0.85f, 0.2f};

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class RenderWorld;
    bool on = false;
    // Between the creation and destruction hooks the render world lists the outline while it is on.
    bool awake = false;
    std::size_t renderSlot = 0;  // place in the render world's list of outlines that are on
};

}  // namespace Engine
