// The controllers a scene's list may name: how each is made from content and which others it looks up.
// The same table checks the list when content is read and builds it when the game scene is.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Controller.h"

namespace Scenes {

class ContentNode;
struct GameContent;

struct ControllerKind {
    std::string name;
    // Controllers of the list that this one looks up in the registry: exactly those its code asks for.
    std::vector<std::string> needs;
    std::unique_ptr<Core::Controller> (*make)(const GameContent& content);
};

const std::vector<ControllerKind>& ControllerKinds();
// Null for a name the table does not hold.
const ControllerKind* FindControllerKind(std::string_view name);

// A scene's list of controller names, checked: every name known, every need listed, the creator before the
// factories registry, and the two the start-up cannot do without.
std::vector<std::string> ReadControllerList(const ContentNode& node);

}  // namespace Scenes
