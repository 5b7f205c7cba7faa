/*
 * Ties each window class to its layout file. LoadWindowLayouts reads the files and checks both
 * layouts of each against the children its window needs, before anything is built. BuildWindows
 * later builds the layout for the device in use and puts the window on it. Both go through the
 * same Apply and BindFields, so the check and the binding ask for the same paths. The table
 * windowKinds joins file and class, and its order is also the order of the layouts handed from one
 * function to the other.
 */
#include "game/scenes/WindowLayouts.h"

#include <future>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Stick.h"
#include "engine/ui/Text.h"
#include "game/scenes/Content.h"
#include "game/scenes/LevelContent.h"
#include "game/ui/ControlsWindow.h"
#include "game/ui/ConverterWindow.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/HighlightComponent.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/QuestWindow.h"
#include "game/ui/ReportNoticeWindow.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/SliderInteractWindow.h"
#include "game/ui/TutorialWindow.h"

namespace Scenes {
namespace {

// The number keys reach the first six slots of the quick bar.
constexpr std::size_t fastBarSlots = 6;

// Gives the name WidgetNode::Is understands for a field's type. LaserButton stands before the
// Button branch, which takes whatever derives from Button and would accept other buttons in its
// place. A type without a branch stops at the static_assert when Bind is compiled for it; a
// GameObject field becomes "Object", which fits any node.
template <class T>
constexpr const char* KindOf() {
    if constexpr (std::is_same_v<T, UI::Buttons::LaserButton>) {
        return "LaserButton";
    } else if constexpr (std::is_base_of_v<Engine::UI::Button, T>) {
        return "Button";
    } else if constexpr (std::is_same_v<T, Engine::UI::Image>) {
        return "Image";
    } else if constexpr (std::is_same_v<T, Engine::UI::Text>) {
        return "Text";
    } else if constexpr (std::is_same_v<T, Engine::UI::Slider>) {
        return "Slider";
    } else if constexpr (std::is_same_v<T, Engine::UI::Stick>) {
        return "Stick";
    } else if constexpr (std::is_same_v<T, Engine::UI::CanvasGroup>) {
        return "CanvasGroup";
    } else if constexpr (std::is_same_v<T, UI::HighlightComponent>) {
        return "HighlightComponent";
    } else if constexpr (std::is_same_v<T, UI::Building::InventoryButton>) {
        return "InventoryButton";
    } else {
        static_assert(std::is_same_v<T, Engine::GameObject>, "a field of a kind the layouts can hold");
        return "Object";
    }
}

// Binds a window's fields to the children of its layout. Without a built tree it only checks the file;
// with one it also sets the fields.
class Binder {
public:
    // Keeps references to the file and the node, so both must outlive the binder. `node` has to be
    // the tree `object` was built from, as paths checked in the one are followed in the other.
    Binder(const WidgetFile& file, const WidgetNode& node, Engine::GameObject* object)
        : file(file), node(node), object(object) {}

    // Require comes first and throws for a missing path or a wrong kind, so the search among the
    // objects follows a path known to be in the tree. Without an object the field is left as it
    // was. A GameObject field takes the object itself, others its component.
    template <class T>
    void Bind(const std::string& path, Engine::Ref<T>& field) {
        Require(path, KindOf<T>());
        if (object != nullptr) {
            Engine::GameObject* found = FindPath(*object, path);
            if constexpr (std::is_same_v<T, Engine::GameObject>) {
                field = found;
            } else {
                field = found->GetComponent<T>();
            }
        }
    }

    // Every slot among the children of `path`, in order; fewer than `minimum` is a fault.
    void BindSlots(const std::string& path, std::vector<Engine::Ref<UI::Building::InventoryButton>>& slots,
                   std::size_t minimum) {
        const WidgetNode& holder = Require(path, "Widget");
        Engine::GameObject* holderObject = object != nullptr ? FindPath(*object, path) : nullptr;
        std::size_t count = 0;
        for (const WidgetNode& child : holder.children) {
            // Children that are not slots may stand between them; they do not count towards the
            // minimum.
            if (!child.slot) {
                continue;
            }
            ++count;
            Engine::GameObject* slotObject =
                holderObject != nullptr ? holderObject->FindChild(child.name) : nullptr;
            // Stands in for the slot when nothing is built: Bind needs fields to refer to, though
            // it then writes none of them. It lives for one turn of the loop and is not put into
            // `slots`.
            UI::Building::InventoryButton scratch;
            UI::Building::InventoryButton* slot =
                slotObject != nullptr ? slotObject->GetComponent<UI::Building::InventoryButton>() : &scratch;
            // Rooted at the slot, so "Item" is the slot's own child and "Highlight/Glow" a child
            // of its highlight. With a null object it only checks, like the binder that made it.
            Binder parts(file, child, slotObject);
            parts.Bind("Item", slot->itemImage);
            parts.Bind("Frame", slot->frameImage);
            parts.Bind("Highlight", slot->highlight);
            parts.Bind("Highlight/Glow", slot->highlightImage);
            parts.Bind("Count", slot->countText);
            if (slotObject != nullptr) {
                slots.emplace_back(slot);
            }
        }
        // Checked in both modes, so a short row is found at load. Five slots where six are needed
        // give "5 slots, at least 6 needed".
        if (count < minimum) {
            throw ContentError(file.file + ": " + node.place + "/" + path + ": " + std::to_string(count) +
                               " slots, at least " + std::to_string(minimum) + " needed");
        }
    }

    // Every text of the tree built from a localization key, for a window that says them again when the
    // language changes.
    void BindCaptions(std::vector<UI::Windows::Caption>& captions) {
        if (object != nullptr) {
            CollectCaptions(node, *object, captions);
        }
    }

    // The window base shows and hides the root's first child, and some windows fade a group on the first
    // child of that.
    void RequireBackground(bool withSubstrate) {
        // The order in the file matters and not only the names: a "Background" in second place is
        // a fault.
        if (node.children.empty() || node.children.front().name != "Background") {
            throw ContentError(file.file + ": the window's first child must be 'Background'");
        }
        const WidgetNode& background = node.children.front();
        if (withSubstrate && (background.children.empty() || !background.children.front().group)) {
            throw ContentError(file.file + ": the first child of 'Background' must have a group");
        }
    }

private:
    // Goes down the node tree and the built tree side by side, because the key is in the node and
    // the text component on the object. Sibling names are unique, so FindChild leads to the
    // child's own object. Texts written literally have no key and are left out.
    static void CollectCaptions(const WidgetNode& at, Engine::GameObject& built,
                                std::vector<UI::Windows::Caption>& captions) {
        if (auto* text = built.GetComponent<Engine::UI::Text>(); text != nullptr && !at.textKey.empty()) {
            captions.push_back({text, at.textKey});
        }
        for (const WidgetNode& child : at.children) {
            if (Engine::GameObject* found = built.FindChild(child.name)) {
                CollectCaptions(child, *found, captions);
            }
        }
    }

    // Finds the node before asking its kind, so the two faults read differently. A text where a
    // button is needed gives "is a Text, not a Button".
    const WidgetNode& Require(const std::string& path, const std::string& kind) {
        const WidgetNode* found = node.Find(path);
        const std::string shown = node.name + "/" + path;
        if (found == nullptr) {
            throw ContentError(file.file + ": the child '" + shown + "' is missing");
        }
        if (!found->Is(kind)) {
            throw ContentError(file.file + ": the child '" + shown + "' is a " + found->type + ", not a " +
                               kind);
        }
        return *found;
    }

    const WidgetFile& file;
    const WidgetNode& node;
    // Null while a layout is only checked.
    Engine::GameObject* object;
};

// Apply picks the overload by the window's type, so a new window needs one of its own. This is the
// one window here that asks for a group on the first child of "Background".
void BindFields(Binder& b, UI::InputWindow& w, const Tables&) {
    b.RequireBackground(true);
    const std::string at = "Background/Substrate/";
    b.Bind(at + "InteractButton", w.interactButton);
    b.Bind(at + "JumpButton", w.jumpButton);
    b.Bind(at + "OpenInventoryButton", w.openInventoryButton);
    b.Bind(at + "ConfirmButton", w.confirmButton);
    b.Bind(at + "RotateButton", w.rotateButton);
    b.Bind(at + "CancelBuildButton", w.cancelBuildButton);
    b.Bind(at + "PauseButton", w.pauseButton);
    b.Bind(at + "LaserButton", w.laserButton);
    b.Bind(at + "MoveJoystick", w.moveJoystick);
    b.Bind(at + "RotateJoystick", w.rotateJoystick);
    b.Bind(at + "CrossBuildImage", w.crossBuildImage);
    b.Bind(at + "InteractCaption", w.substrateInteractText);
    b.Bind(at + "InteractCaption/Text", w.interactText);
    // Dropped at the end: binding to a local makes a missing highlight a fault although the window
    // has no field for it. One variable can serve all three for that reason.
    Engine::Ref<UI::HighlightComponent> pulse;
    b.Bind(at + "InteractButton/Highlight", pulse);
    // The tutorial pulses these two as well.
    b.Bind(at + "LaserButton/Highlight", pulse);
    b.Bind(at + "OpenInventoryButton/Highlight", pulse);
}

// Six is a minimum: a longer bar passes too, and all its slots are bound.
void BindFields(Binder& b, UI::Inventory::FastInventoryWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.BindSlots("Background/Slots", w.inventoryButtons, fastBarSlots);
    b.Bind("Background/CancelButton", w.cancelButton);
}

// The percentage is a child of the slider and the amount a child of the notice; moving either out
// of its parent breaks its path.
void BindFields(Binder& b, UI::Windows::SliderInteractWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.Bind("Background/ResourceSlider", w.resourceInfoSlider);
    b.Bind("Background/ResourceSlider/Percent", w.resourceSliderText);
    b.Bind("Background/Notice", w.extractResourceImage);
    b.Bind("Background/Notice/Amount", w.extractResourceText);
}

void BindFields(Binder& b, UI::Interact::InteractWindow& w, const Tables&) {
    b.RequireBackground(false);
    const std::string at = "Background/Panel/";
    b.Bind(at + "Info", w.factoryInfo);
    b.Bind(at + "Info/FactoryImage", w.factoryImage);
    b.Bind(at + "Info/FactoryName", w.factoryNameText);
    b.Bind(at + "Info/FactoryLevel", w.factoryLevelText);
    b.Bind(at + "Info/ResourceImage", w.resourceImage);
    b.Bind(at + "Info/ResourceLabel", w.resourceLabelCountText);
    b.Bind(at + "Info/ResourceCount", w.resourceCountText);
    b.Bind(at + "TakeButton", w.takeResourceButton);
    // Like the highlight after it, demanded of the layout but kept nowhere.
    Engine::Ref<Engine::UI::Text> caption;
    b.Bind(at + "TakeButton/Caption", caption);
    Engine::Ref<UI::HighlightComponent> pulse;
    b.Bind(at + "TakeButton/Highlight", pulse);
    b.Bind(at + "CloseButton", w.closeButton);
    // Bound twice, as an object and as its canvas group, so the node needs a "group" in the file.
    // It stands beside "Background" and must come after it, since that has to be the first child.
    b.Bind("Collected", w.collected);
    b.Bind("Collected", w.collectedGroup);
    b.Bind("Collected/Icon", w.collectedIcon);
    b.Bind("Collected/Amount", w.collectedAmount);
}

// The slots needed grow with the price table: 7 prices ask for at least 10. Adding a building can
// therefore make a layout that used to pass fail at load.
void BindFields(Binder& b, UI::Windows::InventoryWindow& w, const Tables& tables) {
    b.RequireBackground(false);
    const std::string at = "Background/Panel/";
    // Every building of the catalogue has its slot, and every resource kind may be held at once.
    b.BindSlots(at + "Slots", w.inventoryButtons, tables.prices.size() + 3);
    b.Bind(at + "Info", w.infoObject);
    b.Bind(at + "Info/BuildImage", w.buildImage);
    b.Bind(at + "Info/Name", w.nameBuildText);
    b.Bind(at + "Info/NeedResourceImage", w.needResourceImage);
    b.Bind(at + "Info/Price", w.countNeedResourceText);
    b.Bind(at + "Info/PriceMark", w.priceMarkImage);
    b.Bind(at + "Info/CraftButton", w.craftButton);
    Engine::Ref<UI::HighlightComponent> pulse;
    b.Bind(at + "Info/CraftButton/Highlight", pulse);
    b.Bind(at + "CloseButton", w.closeButton);
    b.Bind(at + "Tooltip", w.tooltip);
    b.Bind(at + "Tooltip/Name", w.tooltipNameText);
    b.Bind(at + "Tooltip/Description", w.tooltipDescriptionText);
}

// "Recipe" and "Held" are only steps in the paths and are not bound themselves, so they may be of
// any widget type.
void BindFields(Binder& b, UI::Converter::ConverterWindow& w, const Tables&) {
    b.RequireBackground(false);
    const std::string at = "Background/Panel/";
    b.Bind(at + "Name", w.nameText);
    b.Bind(at + "Description", w.descriptionText);
    b.Bind(at + "Recipe/ResourceImage", w.resourceImage);
    b.Bind(at + "Recipe/ResourceCount", w.countResourceText);
    b.Bind(at + "Recipe/FinalResourceImage", w.finalResourceImage);
    b.Bind(at + "Recipe/FinalResourceCount", w.countFinalResourceText);
    b.Bind(at + "Held/Count", w.heldText);
    b.Bind(at + "Held/Mark", w.heldMark);
    b.Bind(at + "Status", w.statusText);
    b.Bind(at + "StartButton", w.convertButton);
    b.Bind(at + "CloseButton", w.closeButton);
}

void BindFields(Binder& b, UI::Windows::QuestWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.Bind("Background/Panel", w.questInfoSubstrate);
    b.Bind("Background/Panel/Description", w.descriptionText);
    b.Bind("Background/Panel/Icon", w.objectImage);
}

// The caption and the key text inside the skip button have fields of their own, apart from the
// button's.
void BindFields(Binder& b, UI::Tutorial::TutorialWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.Bind("Background/Info", w.infoSubstrate);
    b.Bind("Background/Info/Text", w.infoText);
    b.Bind("Background/Info/Icon", w.infoImage);
    b.Bind("Background/RotateHint", w.rotateTutorView);
    b.Bind("Background/MoveHint", w.moveTutorView);
    b.Bind("Background/StepHint", w.stepHint);
    b.Bind("Background/StepHint/Text", w.stepHintText);
    b.Bind("Background/SkipButton", w.skipButton);
    b.Bind("Background/SkipButton/Caption", w.skipCaption);
    b.Bind("Background/SkipButton/Key/Text", w.skipKey);
}

void BindFields(Binder& b, UI::Windows::EndGameWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.Bind("Background/Panel/Title", w.finishGameText_1);
    b.Bind("Background/Panel/Message", w.finishGameText_2);
    b.Bind("Background/Panel/CloseButton", w.closeButton);
    b.Bind("Background/Panel/CloseButton/Caption", w.closeText);
}

// "ResumeButton" fills the field closeButton here; the settings and controls pages fill theirs
// from "BackButton".
void BindFields(Binder& b, UI::Windows::PauseWindow& w, const Tables&) {
    b.RequireBackground(false);
    const std::string at = "Background/Panel/Buttons/";
    b.Bind(at + "ResumeButton", w.closeButton);
    b.Bind(at + "SettingsButton", w.settingsButton);
    b.Bind(at + "ControlsButton", w.controlsButton);
    b.Bind(at + "QuitButton", w.quitButton);
    b.Bind(at + "ReportButton", w.reportButton);
    b.Bind(at + "TutorialButton", w.tutorialButton);
    b.Bind(at + "TutorialButton/Caption", w.tutorialCaption);
}

void BindFields(Binder& b, UI::Windows::SettingsWindow& w, const Tables&) {
    b.RequireBackground(false);
    const std::string at = "Background/Panel/Rows/";
    // The three helpers fix the shape of a row: slider("Music", w.music) binds
    // "Background/Panel/Rows/Music/Slider" and "Background/Panel/Rows/Music/Value".
    const auto slider = [&](const std::string& row, UI::Windows::SettingsWindow::SliderRow& fields) {
        b.Bind(at + row + "/Slider", fields.slider);
        b.Bind(at + row + "/Value", fields.value);
    };
    const auto steps = [&](const std::string& row, UI::Windows::SettingsWindow::StepRow& fields) {
        b.Bind(at + row + "/Less", fields.less);
        b.Bind(at + row + "/More", fields.more);
        b.Bind(at + row + "/Value", fields.value);
    };
    // The value lies inside the toggle, where the other two kinds of row have it beside their
    // controls.
    const auto toggle = [&](const std::string& row, UI::Windows::SettingsWindow::ToggleRow& fields) {
        b.Bind(at + row + "/Toggle", fields.button);
        b.Bind(at + row + "/Toggle/Value", fields.value);
    };
    slider("Music", w.music);
    slider("Sound", w.sound);
    steps("Language", w.language);
    steps("InterfaceScale", w.interfaceScale);
    steps("SceneResolution", w.sceneResolution);
    slider("MouseSensitivity", w.mouseSensitivity);
    toggle("InvertY", w.invertY);
    toggle("Fullscreen", w.fullscreen);
    toggle("KeyPrompts", w.keyPrompts);
    b.Bind("Background/Panel/BackButton", w.closeButton);
}

// The controls page's row that holds an action's key.
std::string RowOf(Core::Action action) {
    using Core::Action;
    // Actions without a case fall to "QuickBar". A new action is looked for there until it gets a
    // case, and a layout without its key in that row fails the check.
    switch (action) {
        case Action::Forward:
        case Action::Back:
        case Action::Left:
        case Action::Right:
            return "Walk";
        case Action::Laser:
            return "Laser";
        case Action::Use:
            return "Use";
        case Action::Jump:
            return "Jump";
        case Action::Inventory:
            return "Inventory";
        case Action::SkipTutorial:
            return "SkipTutorial";
        default:
            return "QuickBar";
    }
}

// The key list is built from AllActions and follows its order, so an action listed there without a
// widget in the layout is a fault.
void BindFields(Binder& b, UI::Windows::ControlsWindow& w, const Tables&) {
    b.RequireBackground(false);
    // Each bindable action's key, in the row of what it does.
    for (const Core::ActionInfo& info : Core::AllActions()) {
        const std::string row = RowOf(info.action);
        // Added to the window after both binds have passed. When only checking, its button and
        // caption stay empty.
        UI::Windows::ControlsWindow::KeyButton key{info.action, {}, {}};
        const std::string at = "Background/Panel/Rows/" + row + "/Keys/" + std::string(info.name);
        b.Bind(at, key.button);
        b.Bind(at + "/Caption", key.caption);
        w.keys.push_back(key);
    }
    b.Bind("Background/Panel/Status/Text", w.status);
    b.Bind("Background/Panel/Status/SwapButton", w.swapButton);
    b.Bind("Background/Panel/DefaultsButton", w.defaultsButton);
    b.Bind("Background/Panel/BackButton", w.closeButton);
}

// Only the text is bound: this window takes no closing button from its layout.
void BindFields(Binder& b, UI::Windows::ReportNoticeWindow& w, const Tables&) {
    b.RequireBackground(false);
    b.Bind("Background/Text", w.noticeText);
}

// Checks a layout's tree against a window class, or builds that window on the tree.
template <class W>
void Apply(const WidgetFile& file, const WidgetNode& tree, Engine::GameObject* root, const Tables& tables) {
    if (root != nullptr) {
        W& window = root->AddComponent<W>();
        Binder binder(file, tree, root);
        BindFields(binder, window, tables);
        binder.BindCaptions(window.captions);
    } else {
        // Made only to give the binder fields to refer to, and dropped afterwards, so W has to be
        // constructible without belonging to an object. No captions are collected, as there are no
        // built texts to hold.
        W scratch;
        Binder binder(file, tree, nullptr);
        BindFields(binder, scratch, tables);
    }
}

// The instances of Apply share one signature, so a plain function pointer can stand for any window
// class in the table.
struct WindowKind {
    const char* file;
    void (*apply)(const WidgetFile&, const WidgetNode&, Engine::GameObject*, const Tables&);
};

// Drawn in this order, later ones on top; the window manager registers them in it too.
constexpr WindowKind windowKinds[] = {
    {"ui/input.json", Apply<UI::InputWindow>},
    {"ui/fastbar.json", Apply<UI::Inventory::FastInventoryWindow>},
    {"ui/mining.json", Apply<UI::Windows::SliderInteractWindow>},
    {"ui/quest.json", Apply<UI::Windows::QuestWindow>},
    {"ui/factory.json", Apply<UI::Interact::InteractWindow>},
    {"ui/converter.json", Apply<UI::Converter::ConverterWindow>},
    {"ui/inventory.json", Apply<UI::Windows::InventoryWindow>},
    // Over the windows it tells the player what to do in.
    {"ui/tutorial.json", Apply<UI::Tutorial::TutorialWindow>},
    {"ui/endgame.json", Apply<UI::Windows::EndGameWindow>},
    // The pause menu and its pages over everything, the game standing still beneath.
    {"ui/pause.json", Apply<UI::Windows::PauseWindow>},
    {"ui/settings.json", Apply<UI::Windows::SettingsWindow>},
    {"ui/controls.json", Apply<UI::Windows::ControlsWindow>},
    // Where a problem report went, over the pause menu it is most often asked from.
    {"ui/report.json", Apply<UI::Windows::ReportNoticeWindow>},
};

}  // namespace

std::vector<WidgetFile> LoadWindowLayouts(const std::string& contentFolder, const Tables& tables) {
    // Each file is read on a thread of its own: they share nothing, and reading them was most of the start.
    // They are taken in order, so the fault named is the first file's, as when they were read one by one.
    std::vector<std::future<WidgetFile>> reads;
    // `kind` must be a reference: the lambda captures it by reference and so means the element of
    // the table, which outlasts the thread. A copy would be gone at the end of each turn.
    for (const WindowKind& kind : windowKinds) {
        // The async policy makes the read start at once, where the default one may put it off
        // until get(). A fault thrown inside is kept in the future.
        reads.push_back(std::async(std::launch::async, [&contentFolder, &kind] {
            return LoadWidgetFile(contentFolder, kind.file);
        }));
    }
    std::vector<WidgetFile> layouts;
    for (std::size_t i = 0; i < std::size(windowKinds); ++i) {
        const WindowKind& kind = windowKinds[i];
        // Waits for this file and throws here what its read threw. The remaining futures are then
        // destroyed with `reads`, and each waits for its thread, so the function does not leave
        // while a read is still running.
        layouts.push_back(reads[i].get());
        // Both layouts are checked whatever the device, so a start on a desktop also finds a child
        // missing from the mobile one.
        for (const bool isMobile : {true, false}) {
            kind.apply(layouts.back(), layouts.back().Root(isMobile), nullptr, tables);
        }
    }
    return layouts;
}

void BuildWindows(Engine::Runtime& runtime, Engine::GameObject& manager,
                  const std::vector<WidgetFile>& layouts, const Tables& tables, bool isMobile) {
    // layouts[i] is paired with windowKinds[i] by index alone, so the list must keep the order
    // LoadWindowLayouts gave it. The second bound keeps a longer list from running past the table.
    for (std::size_t i = 0; i < layouts.size() && i < std::size(windowKinds); ++i) {
        const WidgetNode& tree = layouts[i].Root(isMobile);
        Engine::GameObject& root = BuildWidgets(runtime, manager, tree, isMobile);
        // Gets the same tree the objects were just built from. The window is added only now,
        // because the binder searches for its fields among objects that must already exist.
        windowKinds[i].apply(layouts[i], tree, &root, tables);
    }
}

}  // namespace Scenes
