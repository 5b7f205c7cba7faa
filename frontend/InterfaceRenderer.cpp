#include "frontend/InterfaceRenderer.h"

namespace Frontend {

InterfaceRenderer::InterfaceRenderer(Engine::Runtime& runtime, SDL_Window*, void*) : runtime(runtime) {}

InterfaceRenderer::~InterfaceRenderer() = default;

void InterfaceRenderer::Draw(glm::ivec2, const std::vector<std::string>&) {}

}  // namespace Frontend
