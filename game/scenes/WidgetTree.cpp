/*
 * Turns a JSON window file into checked trees of nodes, and those trees into scene objects.
 * LoadWidgetFile reads the file once for each layout through ReadNode and ReadChildren, which call
 * each other down the tree, while Fields lays a layout's own values over the common ones.
 * BuildWidgets then makes an object for a node, lets AddParts attach its components, builds the
 * children and connects a slider or joystick to the parts it drives. It relies on the checks made
 * while reading and does not repeat them.
 */
#include "game/scenes/WidgetTree.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/AxisStick.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteNames.h"
#include "game/scenes/Content.h"
#include "game/services/Localizator.h"
#include "game/ui/CloseButton.h"
#include "game/ui/Crosshair.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/LaserButton.h"
#include "game/ui/MyButton.h"

namespace Scenes {
namespace {

// A name added here also needs a branch in AddParts: without one it would pass the check and be
// built as a plain widget.
const std::set<std::string> widgetTypes{"Rect",        "Image",       "Text",   "Button",   "MyButton",
                                        "CloseButton", "LaserButton", "Slider", "Joystick", "AxisStick"};
const std::set<std::string> buttonTypes{"Button", "MyButton", "CloseButton", "LaserButton"};
// The fields of a node: a layout's own values may name only these, less the fixed ones.
const std::set<std::string> nodeKeys{
    "name",      "type",    "anchor", "anchorMin", "anchorMax", "pivot",   "position",     "size",  "scale",
    "active",    "raycast", "sprite", "color",     "text",      "textKey", "fontSize",     "align", "group",
    "highlight", "slot",    "layout", "repeat",    "range",     "value",   "interactable", "fill",  "radius",
    "handle",    "axes",    "smooth", "crosshair", "children",  "mobile",  "desktop"};
// What a layout's own values may change: everything but the node's place in the tree.
const std::set<std::string> fixedKeys{"name", "repeat", "children", "mobile", "desktop"};
// Taken from the input's own constants, so the names accepted in files cannot drift from them.
const std::set<std::string> axisNames{
    std::string(Engine::Input::horizontal),    std::string(Engine::Input::vertical),
    std::string(Engine::Input::mouseX),        std::string(Engine::Input::mouseY),
    std::string(Engine::Input::gamepadLeftX),  std::string(Engine::Input::gamepadLeftY),
    std::string(Engine::Input::gamepadRightX), std::string(Engine::Input::gamepadRightY)};
// Far deeper and larger than any window we ship: a tree beyond them is a mistake, and building it would
// overflow the stack or the memory.
constexpr int maxTreeDepth = 64;
constexpr int maxWidgetsPerTree = 4096;

// What one layout's reading of a tree has built so far.
struct Reading {
    bool isMobile;
    int widgets = 0;
};

// A node's fields as one layout sees them: its own, with those of its "mobile" or "desktop" object over them.
class Fields {
public:
    // Keeps a reference to the node, so the node must outlive this object. Only the object of the
    // layout being read is opened; a wrong key in the other one shows up in that layout's reading.
    Fields(const ContentNode& node, bool isMobile) : node(node) {
        const char* layout = isMobile ? "mobile" : "desktop";
        if (node.Has(layout)) {
            over.emplace(node[layout]);
            for (const std::string& key : over->Keys()) {
                if (!nodeKeys.contains(key) || fixedKeys.contains(key)) {
                    over->Fail("a layout cannot set '" + key + "'");
                }
            }
        }
    }

    // The layout's own value wins; otherwise the node's value counts unless the layout has
    // replaced it by another key. With "anchor" in "mobile" and "anchorMin" on the node, the
    // mobile reading finds no "anchorMin".
    bool Has(const std::string& key) const {
        if (over && over->Has(key)) {
            return true;
        }
        return node.Has(key) && !(over && Shadowed(key));
    }
    // Does not consult Shadowed, so a hidden key would still give the node's value here: ask Has
    // first.
    ContentNode operator[](const std::string& key) const {
        return over && over->Has(key) ? (*over)[key] : node[key];
    }

private:
    // A layout's anchor replaces both corners, and its text or text key replaces the other.
    bool Shadowed(const std::string& key) const {
        // Dereferences `over`, so Has calls it only when there is one. Anchors work one way: a
        // layout that sets just "anchorMin" keeps the node's "anchor", which ReadNode applies to
        // both corners before it moves the one.
        return ((key == "anchorMin" || key == "anchorMax") && over->Has("anchor")) ||
               (key == "textKey" && over->Has("text")) || (key == "text" && over->Has("textKey"));
    }

    const ContentNode& node;
    std::optional<ContentNode> over;
};

glm::vec2 Fraction(const ContentNode& node) {
    const glm::vec2 value = node.Vec2();
    if (value.x < 0.0f || value.x > 1.0f || value.y < 0.0f || value.y > 1.0f) {
        node.Fail("expected fractions from 0 to 1");
    }
    return value;
}

float Positive(const ContentNode& node) {
    const float value = node.Float();
    if (value <= 0.0f) {
        node.Fail("expected a number above 0");
    }
    return value;
}

// True becomes Always and false Never; anything else must be a device name. No return follows the
// last Fail because it throws and does not come back.
ShownOn ReadShown(const ContentNode& node) {
    if (node.IsBool()) {
        return node.Bool() ? ShownOn::Always : ShownOn::Never;
    }
    const std::string value = node.String();
    if (value == "mobile") {
        return ShownOn::Mobile;
    }
    if (value == "desktop") {
        return ShownOn::Desktop;
    }
    node.Fail("expected true, false, \"mobile\" or \"desktop\"");
}

// Starts from the defaults of ChildLayout. "cellSize" and "columns" are asked for only in a grid,
// and there without a Has, unlike the three optional settings at the end.
ChildLayout ReadLayout(const ContentNode& node) {
    ChildLayout layout;
    const std::string kind = node["kind"].String();
    if (kind == "row") {
        layout.kind = ChildLayout::Kind::Row;
    } else if (kind == "column") {
        layout.kind = ChildLayout::Kind::Column;
    } else if (kind == "grid") {
        layout.kind = ChildLayout::Kind::Grid;
        layout.cellSize = node["cellSize"].Vec2();
        layout.columns = node["columns"].Int();
        if (layout.columns < 1) {
            node["columns"].Fail("expected at least one column");
        }
    } else {
        node["kind"].Fail("expected \"row\", \"column\" or \"grid\"");
    }
    if (node.Has("spacing")) {
        layout.spacing = node["spacing"].Vec2();
    }
    if (node.Has("alignment")) {
        layout.alignment = Fraction(node["alignment"]);
    }
    if (node.Has("padding")) {
        layout.padding = node["padding"].Float();
    }
    return layout;
}

WidgetNode ReadNode(const ContentNode& node, Reading& reading, int depth);

// A repeated node's texts and text keys count its copies: "{n}" is the copy's number, from 1.
void NumberTexts(WidgetNode& node, int number) {
    // The search goes on from the place just filled, where only digits stand, so it cannot meet
    // its own replacement. "{n} of {n}" with 3 becomes "3 of 3".
    for (std::size_t at = node.text.find("{n}"); at != std::string::npos; at = node.text.find("{n}", at)) {
        node.text.replace(at, 3, std::to_string(number));
    }
    for (std::size_t at = node.textKey.find("{n}"); at != std::string::npos;
         at = node.textKey.find("{n}", at)) {
        node.textKey.replace(at, 3, std::to_string(number));
    }
    // A repeat nested inside was numbered when ReadNode read it, before this call, so its texts
    // have no "{n}" left. An inner repeat of 3 therefore shows 1, 2, 3 in each outer copy.
    for (WidgetNode& child : node.children) {
        NumberTexts(child, number);
    }
}

// `depth` is the children's own level, one more than their parent's. An item is read once whatever
// its repeat and then copied, so the result keeps the file's order with the copies side by side.
std::vector<WidgetNode> ReadChildren(const ContentNode& node, Reading& reading, int depth) {
    std::vector<WidgetNode> children;
    // Holds the finished names, numbers included: a plain "Slot 2" beside a "Slot" repeated twice
    // is a fault.
    std::set<std::string> names;
    for (const ContentNode& item : node.Items()) {
        // What the count gains while the item is read is the size of its subtree, inner copies
        // included. ReadNode has then counted one copy, so a subtree of 5 repeated 4 times adds 5
        // * 3 more and comes to 20.
        const int widgetsBefore = reading.widgets;
        WidgetNode child = ReadNode(item, reading, depth);
        const int copies = item.Has("repeat") ? item["repeat"].Int() : 1;
        if (copies < 1 || copies > 64) {
            item["repeat"].Fail("expected from 1 to 64 copies");
        }
        // Counted before copying, so nested copies are refused before they fill the memory.
        reading.widgets += (reading.widgets - widgetsBefore) * (copies - 1);
        // ReadNode has already held a single copy to the limit, so only a real repeat can pass it
        // here, and the fault can name that field.
        if (reading.widgets > maxWidgetsPerTree) {
            item["repeat"].Fail("the window builds more than " + std::to_string(maxWidgetsPerTree) +
                                " widgets");
        }
        for (int i = 1; i <= copies; ++i) {
            // The last copy takes the node itself: copying each subtree at every level above it made reading
            // a window's file grow with its depth.
            WidgetNode copy = i < copies ? child : std::move(child);
            // The key decides, not the count: "repeat": 1 still turns "Slot" into "Slot 1", and
            // paths must use the numbered name.
            if (item.Has("repeat")) {
                copy.name += " " + std::to_string(i);
                NumberTexts(copy, i);
            }
            // Paths name children, so two of one name would make one of them unreachable.
            if (!names.insert(copy.name).second) {
                item["name"].Fail("a sibling has the name '" + copy.name + "' already");
            }
            children.push_back(std::move(copy));
        }
    }
    return children;
}

// Reads the node's own fields, then its children, then checks the paths that point at them. Fields
// left out keep the defaults of WidgetNode. The order matters where one field is checked against
// another: the type before crosshair and slot, the range before the value.
WidgetNode ReadNode(const ContentNode& node, Reading& reading, int depth) {
    // LoadWidgetFile starts at 1, so 64 levels pass and a node on level 65 fails before its
    // children are read.
    if (depth > maxTreeDepth) {
        node.Fail("widgets nested more than " + std::to_string(maxTreeDepth) + " deep");
    }
    if (++reading.widgets > maxWidgetsPerTree) {
        node.Fail("the window builds more than " + std::to_string(maxWidgetsPerTree) + " widgets");
    }
    const Fields fields(node, reading.isMobile);
    WidgetNode widget;
    widget.place = node.Place();
    // Read past Fields, as a layout cannot change it. Walk splits paths at '/', so a name with a
    // slash could never be matched.
    widget.name = node["name"].String();
    if (widget.name.empty() || widget.name.find('/') != std::string::npos) {
        node["name"].Fail("expected a name without '/'");
    }
    if (fields.Has("type")) {
        widget.type = fields["type"].String();
        if (!widgetTypes.contains(widget.type)) {
            fields["type"].Fail("unknown widget type '" + widget.type + "'");
        }
    }
    if (fields.Has("anchor")) {
        // Sets both corners; the two keys after it may then move one. An "anchor" of (0.5, 0) with
        // an "anchorMax" of (1, 0) stretches from 0.5 to 1 across.
        widget.anchorMin = widget.anchorMax = Fraction(fields["anchor"]);
    }
    if (fields.Has("anchorMin")) {
        widget.anchorMin = Fraction(fields["anchorMin"]);
    }
    if (fields.Has("anchorMax")) {
        widget.anchorMax = Fraction(fields["anchorMax"]);
    }
    if (fields.Has("pivot")) {
        widget.pivot = Fraction(fields["pivot"]);
    }
    if (fields.Has("position")) {
        widget.position = fields["position"].Vec2();
    }
    if (fields.Has("size")) {
        widget.size = fields["size"].Vec2();
    }
    // The defaults take part too: an "anchorMin" of 0.8 alone fails against the default maximum of
    // 0.5. "anchor" alone makes the corners equal, so a fault here means that one of the two keys
    // is present to be named.
    if (widget.anchorMin.x > widget.anchorMax.x || widget.anchorMin.y > widget.anchorMax.y) {
        fields[fields.Has("anchorMax") ? "anchorMax" : "anchorMin"].Fail(
            "expected anchorMin at or below anchorMax on both axes");
    }
    // Where the anchors meet the size is the whole size; where they stretch it is added to their span and
    // may take some off.
    if ((widget.size.x < 0.0f && widget.anchorMin.x == widget.anchorMax.x) ||
        (widget.size.y < 0.0f && widget.anchorMin.y == widget.anchorMax.y)) {
        // A negative size can only come from the file, as the default is 100 each way. With
        // anchors at 0 and 1 a width of -40 passes: across a parent 200 wide it leaves 160.
        fields["size"].Fail("expected a size of at least 0 where the anchors meet");
    }
    if (fields.Has("scale")) {
        widget.scale = Positive(fields["scale"]);
    }
    if (fields.Has("active")) {
        widget.shown = ReadShown(fields["active"]);
    }
    if (fields.Has("raycast")) {
        widget.raycast = fields["raycast"].Bool();
    }
    if (fields.Has("sprite")) {
        widget.sprite = fields["sprite"].String();
        // The empty name skips the lookup, so a layout may clear the sprite its node sets.
        if (!widget.sprite.empty() && !Engine::UI::IsSpriteName(widget.sprite)) {
            fields["sprite"].Fail("unknown sprite '" + widget.sprite + "'");
        }
    }
    if (fields.Has("color")) {
        widget.color = fields["color"].Color4();
    }
    if (fields.Has("text")) {
        widget.text = fields["text"].String();
    }
    if (fields.Has("textKey")) {
        widget.textKey = fields["textKey"].String();
    }
    if (fields.Has("fontSize")) {
        widget.fontSize = Positive(fields["fontSize"]);
    }
    if (fields.Has("align")) {
        const std::string align = fields["align"].String();
        if (align == "left") {
            widget.alignment = Engine::UI::TextAlignment::Left;
        } else if (align == "right") {
            widget.alignment = Engine::UI::TextAlignment::Right;
        } else if (align != "center") {
            fields["align"].Fail("expected \"left\", \"center\" or \"right\"");
        }
    }
    if (fields.Has("group")) {
        const float alpha = fields["group"].Float();
        if (alpha < 0.0f || alpha > 1.0f) {
            fields["group"].Fail("expected an alpha from 0 to 1");
        }
        // Even an alpha of 1 gives the object a canvas group; leaving the key out gives none.
        widget.group = alpha;
    }
    widget.highlight = fields.Has("highlight") && fields["highlight"].Bool();
    widget.crosshair = fields.Has("crosshair") && fields["crosshair"].Bool();
    // Compares with "Image" itself, so a button is refused here although Is("Image") accepts it.
    if (widget.crosshair && widget.type != "Image") {
        fields["crosshair"].Fail("a crosshair must be an image");
    }
    widget.slot = fields.Has("slot") && fields["slot"].Bool();
    if (widget.slot && !buttonTypes.contains(widget.type)) {
        fields["slot"].Fail("a slot must be a button");
    }
    if (fields.Has("layout")) {
        widget.layout = ReadLayout(fields["layout"]);
    }
    if (fields.Has("range")) {
        widget.range = fields["range"].Vec2();
        if (!(widget.range.x < widget.range.y)) {
            fields["range"].Fail("expected a minimum below the maximum");
        }
    }
    if (fields.Has("value")) {
        widget.value = fields["value"].Float();
        // Compared with the range in force, which is 0 to 1 unless the file sets another.
        if (widget.value < widget.range.x || widget.value > widget.range.y) {
            fields["value"].Fail("expected a value within the range");
        }
    }
    if (fields.Has("interactable")) {
        widget.interactable = fields["interactable"].Bool();
    }
    if (fields.Has("fill")) {
        widget.fill = fields["fill"].String();
    }
    if (fields.Has("radius")) {
        widget.radius = Positive(fields["radius"]);
    }
    if (fields.Has("handle")) {
        widget.handle = fields["handle"].String();
    }
    if (fields.Has("axes")) {
        const std::vector<ContentNode> axes = fields["axes"].Items();
        // AddParts reads the first two names unchecked and the last two when there are four, so no
        // other count may pass.
        if (axes.size() != 2 && axes.size() != 4) {
            fields["axes"].Fail("expected two axis names, or two pairs");
        }
        widget.axes.clear();
        for (const ContentNode& axis : axes) {
            widget.axes.push_back(axis.String());
            if (!axisNames.contains(widget.axes.back())) {
                axis.Fail("unknown axis '" + widget.axes.back() + "'");
            }
        }
    }
    widget.smooth = fields.Has("smooth") && fields["smooth"].Bool();
    // The count above is checked only when the key is there. This catches a stick without it, for
    // which AddParts would read past the end of an empty list.
    if (widget.type == "AxisStick" && widget.axes.empty()) {
        node.Fail("an axis stick needs its two \"axes\"");
    }
    // Children come before the checks of "fill" and "handle", because Find searches
    // widget.children. A repeated child is found by its numbered name, "Bar 1" and not "Bar".
    if (node.Has("children")) {
        widget.children = ReadChildren(node["children"], reading, depth + 1);
    }
    // The parts a slider and a stick drive are their own children.
    if (!widget.fill.empty() && widget.Find(widget.fill) == nullptr) {
        fields["fill"].Fail("no child '" + widget.fill + "'");
    }
    if (!widget.handle.empty() && widget.Find(widget.handle) == nullptr) {
        fields["handle"].Fail("no child '" + widget.handle + "'");
    }
    return widget;
}

// Adds the widget component and copies the fields the types share. Position and scale belong to
// the transform and are set by BuildWidgets; a text takes its colour in AddParts.
template <class T>
T& AddWidget(Engine::GameObject& object, const WidgetNode& node) {
    T& widget = object.AddComponent<T>();
    widget.anchorMin = node.anchorMin;
    widget.anchorMax = node.anchorMax;
    widget.pivot = node.pivot;
    widget.size = node.size;
    if constexpr (std::is_base_of_v<Engine::UI::Image, T>) {
        widget.sprite = node.sprite;
        widget.color = node.color;
    }
    // Only what is meant to be pressed, or to stop presses reaching the game, takes pointer hits.
    widget.raycastTarget = node.raycast.value_or(std::is_base_of_v<Engine::UI::PointerHandler, T>);
    return widget;
}

// ReadNode has let only known types through, so the last branch of the chain is left for "Rect".
// WidgetNode::Is answers for the components attached here and has to change together with them.
void AddParts(Engine::GameObject& object, const WidgetNode& node) {
    if (node.type == "Image") {
        AddWidget<Engine::UI::Image>(object, node);
    } else if (node.type == "Text") {
        auto& text = AddWidget<Engine::UI::Text>(object, node);
        text.color = node.color;
        text.fontSize = node.fontSize;
        text.alignment = node.alignment;
        // The key wins when a node has both. The lookup is made once, so the text stays in the
        // language of this moment until someone sets it again.
        text.SetText(node.textKey.empty() ? node.text : Localization::Localizator::GetTextUI(node.textKey));
    } else if (node.type == "Button") {
        AddWidget<Engine::UI::Button>(object, node);
    } else if (node.type == "MyButton") {
        AddWidget<UI::Buttons::MyButton>(object, node);
    } else if (node.type == "CloseButton") {
        AddWidget<UI::Buttons::CloseButton>(object, node);
    } else if (node.type == "LaserButton") {
        AddWidget<UI::Buttons::LaserButton>(object, node);
    } else if (node.type == "Slider") {
        auto& slider = AddWidget<Engine::UI::Slider>(object, node);
        slider.minValue = node.range.x;
        slider.maxValue = node.range.y;
        slider.interactable = node.interactable;
    } else if (node.type == "Joystick") {
        AddWidget<Engine::UI::Joystick>(object, node).radius = node.radius;
    } else if (node.type == "AxisStick") {
        auto& stick = AddWidget<Engine::UI::AxisStick>(object, node);
        stick.horizontalAxis = node.axes[0];
        stick.verticalAxis = node.axes[1];
        if (node.axes.size() == 4) {
            stick.secondHorizontalAxis = node.axes[2];
            stick.secondVerticalAxis = node.axes[3];
        }
        stick.smoothed = node.smooth;
    } else {
        AddWidget<Engine::UI::Widget>(object, node);
    }
    if (node.group) {
        object.AddComponent<Engine::UI::CanvasGroup>().alpha = *node.group;
    }
    if (node.highlight) {
        object.AddComponent<UI::HighlightComponent>();
    }
    if (node.crosshair) {
        object.AddComponent<UI::Crosshair>();
    }
    if (node.slot) {
        object.AddComponent<UI::Building::InventoryButton>();
    }
    if (node.layout) {
        const ChildLayout& layout = *node.layout;
        Engine::UI::LayoutGroup* group = nullptr;
        if (layout.kind == ChildLayout::Kind::Grid) {
            auto& grid = object.AddComponent<Engine::UI::GridLayout>();
            grid.cellSize = layout.cellSize;
            grid.spacing = layout.spacing;
            grid.columns = layout.columns;
            group = &grid;
        } else {
            // One component serves rows and columns: the direction picks the axis, and only the
            // spacing along it is used, x for a row and y for a column. A grid takes both spacings
            // but not the alignment.
            auto& row = object.AddComponent<Engine::UI::RowLayout>();
            row.direction = layout.kind == ChildLayout::Kind::Row
                                ? Engine::UI::RowLayout::Direction::Horizontal
                                : Engine::UI::RowLayout::Direction::Vertical;
            row.spacing = layout.kind == ChildLayout::Kind::Row ? layout.spacing.x : layout.spacing.y;
            row.alignment = layout.alignment;
            group = &row;
        }
        group->padding = {layout.padding, layout.padding, layout.padding, layout.padding};
    }
}

// Walks a path of names one step at a time; `step` finds a named child or gives null.
template <class Node, class Step>
Node* Walk(Node* node, const std::string& path, Step step) {
    // "A/B" gives "A" from 0 to 1, then "B" from 2 to 3, and the loop ends with start at 4. The
    // `<=` makes a trailing slash count: "A/" goes on to ask for a child with an empty name, which
    // ReadNode does not let exist, so the result is null. An empty path ends the same way.
    std::size_t start = 0;
    while (node != nullptr && start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        node = step(*node, path.substr(start, end - start));
        start = end + 1;
    }
    return node;
}

}  // namespace

// The result points into a `children` list, so it lasts only while that tree is left unchanged.
const WidgetNode* WidgetNode::Find(const std::string& path) const {
    return Walk(this, path, [](const WidgetNode& node, const std::string& name) -> const WidgetNode* {
        auto found = std::find_if(node.children.begin(), node.children.end(),
                                  [&](const WidgetNode& child) { return child.name == name; });
        return found != node.children.end() ? &*found : nullptr;
    });
}

// BuildWidgets names each object after its node, so a path that Find accepts in a tree leads to
// the matching object once that tree is built.
Engine::GameObject* FindPath(Engine::GameObject& root, const std::string& path) {
    return Walk(&root, path,
                [](Engine::GameObject& object, const std::string& name) { return object.FindChild(name); });
}

// Answers from the node's fields alone, so a window can be checked before anything is built.
// "Image" also fits the button types, and "Button" does not care which of them it is. A kind
// without a branch must equal the type exactly, as "LaserButton" and "Slider" do.
bool WidgetNode::Is(const std::string& kind) const {
    if (kind == "Object" || kind == "Widget") {
        return true;
    }
    if (kind == "Image") {
        return type == "Image" || buttonTypes.contains(type);
    }
    if (kind == "Button") {
        return buttonTypes.contains(type);
    }
    if (kind == "CanvasGroup") {
        return group.has_value();
    }
    if (kind == "HighlightComponent") {
        return highlight;
    }
    if (kind == "InventoryButton") {
        return slot;
    }
    if (kind == "Stick") {
        return type == "Joystick" || type == "AxisStick";
    }
    return type == kind;
}

WidgetFile LoadWidgetFile(const std::string& contentFolder, const std::string& relativePath) {
    WidgetFile file{ContentFileName(contentFolder, relativePath), {}, {}};
    // Both layouts read the one file, so a member only one of them asks for counts as read.
    ReadContentFile(contentFolder, relativePath, [&](const ContentNode& root) {
        // A fresh Reading for each pass starts the count at 0, so the widget limit holds for each
        // layout and not for their sum.
        Reading mobile{true};
        file.mobile = ReadNode(root, mobile, 1);
        Reading desktop{false};
        file.desktop = ReadNode(root, desktop, 1);
    });
    return file;
}

// An object's children are complete before its fill or handle is looked up and before it is
// switched on or off. A node hidden on this device is built like the others, children included,
// and only made inactive.
Engine::GameObject& BuildWidgets(Engine::Runtime& runtime, Engine::GameObject& parent, const WidgetNode& node,
                                 bool isMobile) {
    Engine::GameObject& object = runtime.CreateObject(node.name, &parent);
    object.GetTransform().SetLocalPosition({node.position.x, node.position.y, 0.0f});
    object.GetTransform().SetLocalScale({node.scale, node.scale, 1.0f});
    AddParts(object, node);
    for (const WidgetNode& child : node.children) {
        BuildWidgets(runtime, object, child, isMobile);
    }
    if (auto* slider = object.GetComponent<Engine::UI::Slider>()) {
        // Both parts were found among the children when the file was read.
        slider->fillRect =
            node.fill.empty() ? nullptr : FindPath(object, node.fill)->GetComponent<Engine::UI::Widget>();
        // Comes after AddParts has set the range and after the fill is connected.
        slider->SetValue(node.value);
    }
    if (auto* stick = object.GetComponent<Engine::UI::Joystick>(); stick != nullptr && !node.handle.empty()) {
        stick->handle = FindPath(object, node.handle)->GetComponent<Engine::UI::Widget>();
    }
    // Never matches none of the three terms and so comes out false; Mobile on a desktop does too.
    const bool shown = node.shown == ShownOn::Always || (node.shown == ShownOn::Mobile && isMobile) ||
                       (node.shown == ShownOn::Desktop && !isMobile);
    object.SetActive(shown);
    return object;
}

}  // namespace Scenes
