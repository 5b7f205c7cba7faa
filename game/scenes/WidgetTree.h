// Interface trees as designer data: a JSON tree of named widgets with their anchors, sizes, looks and
// parts, read and checked at start, then built into scene objects.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Scenes {

class ContentNode;

// When a node's object is active at start.
enum class ShownOn { Always, Never, Mobile, Desktop };

// How a node arranges its children: in a row, a column or a grid.
struct ChildLayout {
    enum class Kind { Row, Column, Grid };
    Kind kind = Kind::Row;
    glm::vec2 spacing{0.0f};
    glm::vec2 cellSize{100.0f};
    int columns = 1;
    glm::vec2 alignment{0.5f};
    float padding = 0.0f;
};

struct WidgetNode {
    std::string name;
    // "Rect", "Image", "Text", "Button", "MyButton", "CloseButton", "LaserButton", "Slider", "Joystick",
    // "AxisStick".
    std::string type = "Rect";
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    float scale = 1.0f;
    ShownOn shown = ShownOn::Always;
    std::optional<bool> raycast;
    std::string sprite;
    glm::vec4 color{1.0f};
    std::string text;
    // A text of the interface's localization, looked up when the tree is built.
    std::string textKey;
    float fontSize = 36.0f;
    Engine::UI::TextAlignment alignment = Engine::UI::TextAlignment::Center;
    // A canvas group over the subtree, with its alpha.
    std::optional<float> group;
    // Parts the game adds: a pulsing highlight (its first child is the glow), a slot of an inventory, the
    // crosshair that shows the laser out of reach (its child "OutOfReach" the line that says so).
    bool highlight = false;
    bool slot = false;
    bool crosshair = false;
    std::optional<ChildLayout> layout;
    // Slider: range and value, and the child that shows the fill; joystick: radius and the child handle; axis
    // stick: the horizontal and vertical axes (then a second pair it adds, if any), and whether it reads
    // them smoothed.
    glm::vec2 range{0.0f, 1.0f};
    float value = 0.0f;
    bool interactable = true;
    std::string fill;
    float radius = 100.0f;
    std::string handle;
    std::vector<std::string> axes;
    bool smooth = false;
    std::vector<WidgetNode> children;
    // Where it stands in its file, for faults.
    std::string place;

    // The node `path` names below this one ("Background/Panel/Close"), or null.
    const WidgetNode* Find(const std::string& path) const;
    // Whether this node's object carries a component of `kind` (a widget class or a part's name).
    bool Is(const std::string& kind) const;
};

// A tree as each layout builds it: a node's "mobile" or "desktop" object sets that layout's own values.
struct WidgetFile {
    std::string file;  // as faults name it
    WidgetNode mobile;
    WidgetNode desktop;

    const WidgetNode& Root(bool isMobile) const { return isMobile ? mobile : desktop; }
};

// Throws ContentError naming the file, the place and the fault; both layouts are read and checked.
WidgetFile LoadWidgetFile(const std::string& contentFolder, const std::string& relativePath);

// The object `path` names below `root` ("Background/Panel/Close"), or null.
Engine::GameObject* FindPath(Engine::GameObject& root, const std::string& path);

// Builds the tree under `parent`; `isMobile` decides the nodes shown on one kind of device only.
Engine::GameObject& BuildWidgets(Engine::Runtime& runtime, Engine::GameObject& parent, const WidgetNode& node,
                                 bool isMobile);

}  // namespace Scenes
