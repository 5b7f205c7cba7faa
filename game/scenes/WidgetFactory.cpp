/*
 * Gives a new root object a canvas with the requested sorting order, so that widgets can hang
 * below it.
 */
#include "game/scenes/WidgetFactory.h"

#include "engine/ui/Canvas.h"

namespace Scenes {

Engine::GameObject& MakeCanvas(Engine::Runtime& runtime, const std::string& name, int sortingOrder) {
    Engine::GameObject& root = runtime.CreateObject(name);
    root.AddComponent<Engine::UI::Canvas>().sortingOrder = sortingOrder;
    return root;
}

}  // namespace Scenes
