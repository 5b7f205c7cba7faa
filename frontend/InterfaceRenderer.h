// Draws the runtime's widget trees over the world with Dear ImGui's draw lists, at the canvas scale.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Runtime.h"

struct SDL_Window;

namespace Frontend {

class InterfaceRenderer final : public Engine::RuntimeService {
public:
    InterfaceRenderer(Engine::Runtime& runtime, SDL_Window* window, void* glContext);
    ~InterfaceRenderer() override;
    InterfaceRenderer(const InterfaceRenderer&) = delete;
    InterfaceRenderer& operator=(const InterfaceRenderer&) = delete;

    // One frame over what is drawn already; `overlay` lines (the F3 panel) go on top when not empty.
    void Draw(glm::ivec2 size, const std::vector<std::string>& overlay);

private:
    Engine::Runtime& runtime;
};

}  // namespace Frontend
