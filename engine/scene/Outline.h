// The outline effect of an object: while it is on, the meshes of the object and of everything below it are
// drawn with an outline.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Outline final : public Component {
public:
    bool IsOn() const { return on; }
    void SetOn(bool value) { on = value; }
    // On, and the component neither disabled nor destroyed: the outline is drawn.
    bool IsDrawn() const;

    glm::vec3 color{1.0f, 0.85f, 0.2f};

private:
    bool on = false;
};

}  // namespace Engine
