// The windows of the game scene: one layout file each, whose children the window's fields are bound to by
// name. The same bindings check the files at start and wire the windows when the scene is built.
#pragma once

#include <string>
#include <vector>

#include "game/scenes/WidgetTree.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Scenes {

struct Tables;

// Reads every window's file, in the order they are drawn (later on top); a child that a binding names
// and the file lacks, or that is of the wrong kind, stops the read with the file and the child named.
std::vector<WidgetFile> LoadWindowLayouts(const std::string& contentFolder, const Tables& tables);

// Builds each window under the window manager's object and binds its fields.
void BuildWindows(Engine::Runtime& runtime, Engine::GameObject& manager,
                  const std::vector<WidgetFile>& layouts, const Tables& tables, bool isMobile);

}  // namespace Scenes
