/*
 * Holds the table that turns controller names into objects, and checks a scene's list of names
 * against it. Each row pairs a name with the names it needs and a maker function; controllers that
 * take nothing from content share one template maker, while the others get a function that fills
 * their fields. The list is checked while content is read, so a fault carries its place in the
 * file, and the game scene later looks up each name again and calls its maker.
 */
#include "game/scenes/ControllerTable.h"

#include <algorithm>
#include <map>

#include "game/core/EventsController.h"
#include "game/economy/BuildController.h"
#include "game/economy/DataController.h"
#include "game/economy/IconsController.h"
#include "game/economy/InfoController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/ConverterController.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/quests/GameController.h"
#include "game/quests/QuestController.h"
#include "game/quests/TutorialController.h"
#include "game/scenes/Content.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/Templates.h"

namespace Scenes {
namespace {

// The unused parameter keeps the signature equal to ControllerKind::make, so each instantiation
// fits the table's plain function pointer.
template <class T>
std::unique_ptr<Core::Controller> Plain(const GameContent&) {
    return std::make_unique<T>();
}

std::unique_ptr<Core::Controller> MakeData(const GameContent& content) {
    auto data = std::make_unique<Gameplay::DataController>();
    data->buildingPrices = content.tables.prices;
    data->quests = content.tables.quests;
    return data;
}

std::unique_ptr<Core::Controller> MakeIcons(const GameContent& content) {
    auto icons = std::make_unique<Gameplay::IconsController>();
    icons->defaultIcon = content.tables.defaultIcon;
    icons->laserIcon = content.tables.laserIcon;
    icons->cursorIcon = content.tables.cursorIcon;
    icons->buildMaterial =
        Engine::MakeMaterial(content.tables.buildMaterialName, content.tables.buildMaterialColor);
    icons->resourceIcons = content.tables.resourceIcons;
    icons->buildingIcons = content.tables.buildingIcons;
    return icons;
}

std::unique_ptr<Core::Controller> MakeCreator(const GameContent& content) {
    auto creator = std::make_unique<Gameplay::CreatorController>();
    creator->playerTemplate = MakePlayerTemplate(content.templates);
    creator->gearsResourceMineTemplate = MakeGearsDepositTemplate(content.templates);
    creator->factoryTemplate = MakeFactoryTemplate(content.templates);
    return creator;
}

}  // namespace

const std::vector<ControllerKind>& ControllerKinds() {
    // Built on the first call and kept until the program ends, so the pointers FindControllerKind
    // gives out stay valid. A row names direct needs only: TutorialController asks for
    // QuestController, and that one's own row brings in DataController.
    static const std::vector<ControllerKind> kinds{
        {"EventsController", {}, Plain<Core::EventsController>},
        {"DataController", {}, MakeData},
        {"IconsController", {}, MakeIcons},
        {"ResourceController", {"EventsController"}, Plain<Gameplay::ResourceController>},
        {"CreatorController", {}, MakeCreator},
        {"FactoriesController", {"CreatorController"}, Plain<Gameplay::FactoriesController>},
        {"BuildController",
         {"EventsController", "DataController", "ResourceController"},
         Plain<Gameplay::BuildController>},
        {"InfoController", {}, Plain<Gameplay::InfoController>},
        {"ConverterController", {"ResourceController"}, Plain<Gameplay::ConverterController>},
        {"QuestController",
         {"EventsController", "DataController", "ResourceController"},
         Plain<QuestSystem::QuestController>},
        {"TutorialController",
         {"EventsController", "IconsController", "QuestController"},
         Plain<Tutorial::TutorialController>},
        {"GameController",
         {"CreatorController", "QuestController", "TutorialController"},
         Plain<Gameplay::GameController>},
    };
    return kinds;
}

const ControllerKind* FindControllerKind(std::string_view name) {
    const auto& kinds = ControllerKinds();
    // Names must match exactly, case included.
    auto found = std::find_if(kinds.begin(), kinds.end(),
                              [&](const ControllerKind& kind) { return kind.name == name; });
    return found != kinds.end() ? &*found : nullptr;
}

// Entries are checked one by one first, then the list as a whole, because a need may stand after
// the controller that asks for it. Faults of an entry name its own place; faults of the whole list
// name the list.
std::vector<std::string> ReadControllerList(const ContentNode& node) {
    std::vector<std::string> list;
    // Each controller is registered by its class, once.
    std::map<std::string, std::string> places;
    for (const ContentNode& item : node.Items()) {
        const std::string name = item.String();
        // Refusing unknown names here is what lets the loop over needs below use
        // FindControllerKind's result without a null test.
        if (FindControllerKind(name) == nullptr) {
            item.Fail("unknown controller '" + name + "'");
        }
        // On a duplicate, emplace keeps the old entry and returns it, so the fault at entry 3 can
        // also point to the first listing, say "/controllers/0".
        if (auto [found, added] = places.emplace(name, item.Place()); !added) {
            item.Fail("controller '" + name + "' is listed twice (also at " + found->second + ")");
        }
        list.push_back(name);
    }
    auto listed = [&](const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (const char* required : {"EventsController", "GameController"}) {
        if (!listed(required)) {
            node.Fail(std::string("the list must hold ") + required);
        }
    }
    // Only presence is checked here, not order; the one order rule follows below.
    for (const std::string& name : list) {
        for (const std::string& need : FindControllerKind(name)->needs) {
            if (!listed(need)) {
                node.Fail(name + " needs " + need + ", which the list lacks");
            }
        }
    }
    // The factories registry re-creates saved factories under the creator's containers, so it comes later.
    const auto creator = std::find(list.begin(), list.end(), "CreatorController");
    const auto registry = std::find(list.begin(), list.end(), "FactoriesController");
    // FactoriesController is optional, hence the test against end. A missing creator would also
    // compare as later, but the needs check has already stopped such a list.
    if (registry != list.end() && creator > registry) {
        node.Fail("CreatorController must come before FactoriesController");
    }
    return list;
}

}  // namespace Scenes
