/*
 * Plays a started game by itself, tutorial first and then quest by quest, and quits when it has
 * won, got stuck or found the content impossible. No plan is stored: a call of Update looks at the
 * game as it is now, picks a small next action for `pilot`, and the next call goes on from
 * whatever came of it. Track and Unwinnable judge the run, Tutorial and Quests choose the goal,
 * and the methods after them walk, aim, mine, craft, build and collect. They share `busyUntil`,
 * which holds back the next action after a press.
 */
#include "game/autoplay/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Stick.h"
#include "game/core/BoxControllers.h"
#include "game/core/Quest.h"
#include "game/economy/BuildController.h"
#include "game/economy/DataController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/entities/SceneObjects.h"
#include "game/player/FactoriesController.h"
#include "game/player/Player.h"
#include "game/quests/GameController.h"
#include "game/quests/QuestController.h"
#include "game/quests/SceneTutorial.h"
#include "game/quests/TutorialController.h"
#include "game/services/AppManager.h"
#include "game/services/LoadSaveManager.h"
#include "game/services/SettingsManager.h"
#include "game/ui/EndGameWindow.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InteractWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/UIManager.h"

namespace Autoplay {
namespace {

using Entities::Building::Factory;
using Entities::ResourceSystem::ResourceMine;

// How close it walks to what it works on, and how long its hands rest after a click.
constexpr float workDistance = 2.3f;
// Key and Press add this to the time of the press and store the sum in `busyUntil`: after a click
// at 10.00 Update chooses nothing new before 10.35, so the interface has time to answer before it
// is looked at again.
constexpr double clickPause = 0.35;
// A new tutorial step is read before it is done, as a person reads what the screen asks.
constexpr double readPause = 0.8;
// How long a press of the laser may take to show before it is made again.
constexpr double laserPatience = 0.3;
// A glance aside, enough for the camera stick to notice.
constexpr glm::vec2 glance{6.0f, 0.0f};
// Walking that gains less than this in a second is stuck against something.
constexpr float leastProgress = 0.3f;

// Game time as a person reads it: seconds to a tenth.
std::string Seconds(double value) {
    // The buffer bounds the text: snprintf cuts a longer number short rather than write past the
    // 32 bytes. 12.34 comes out as "12.3 s".
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", value);
    return text;
}

// Null counts as hidden, so callers can hand over the result of a lookup untested.
bool Shown(const Engine::UI::Widget* widget) {
    return widget != nullptr && widget->GetGameObject().ActiveInHierarchy();
}

// Null counts as closed, so a window the UI manager could not give needs no test of its own.
bool WindowOpen(const UI::Windows::Window* window) {
    return window != nullptr && window->IsShown();
}

glm::vec3 CentreOf(const Engine::GameObject& object) {
    return object.GetTransform().GetPosition();
}

// Where the player's rays should meet a factory: the middle of its body.
glm::vec3 BodyOf(const Factory& factory) {
    return factory.GetTransform().GetPosition() + glm::vec3(0.0f, 1.2f, 0.0f);
}

}  // namespace

// The order of the checks matters. The content check has to run before Track overwrites
// `lastStep`, and a pause has to be handled before `busyUntil`: time stands still in a paused
// game, so a wait begun just before the pause would not run out and the pause window would stay
// open.
void AutoPlayer::Update() {
    if (outcome != Outcome::Playing) {
        return;
    }
    auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
    if (game == nullptr || !game->IsGameStarted() || game->GetPlayer() == nullptr) {
        return;
    }
    Engine::Runtime& runtime = GetRuntime();
    // Made by the first Update that finds a started game with a player. The methods that move or
    // aim use `pilot` without testing it, so they must be reached only after this point. Without
    // an AppManager the game is played as on a desktop, and the choice is not looked up again.
    if (!pilot) {
        const Core::AppManager* app = Core::AppManager::Instance();
        isMobile = app != nullptr && app->IsMobile();
        pilot.emplace(runtime, isMobile);
        // Patience counts from here, so time spent before the game was started does not make the
        // run look stuck.
        lastProgress = runtime.Time();
    }
    auto* tutorial = Core::BoxControllers::GetController<Tutorial::TutorialController>();
    const int step = tutorial != nullptr ? tutorial->GetStep() : 0;
    // A negative `lastStep` marks a run that Track has not recorded yet, so the content is judged
    // at the start, before anything is pressed.
    if (lastStep < 0) {
        if (const std::optional<std::string> why =
                Unwinnable(step >= 1 && !Core::LoadSaveManager::TutorialIsComplete())) {
            Engine::Log::Error("Autoplay cannot win this content: " + *why);
            outcome = Outcome::Refused;
            runtime.Quit();
            return;
        }
    }
    // Track may end the run, hence the second look at `outcome`: without it a stuck run would
    // still act once more in this call.
    Track(step, Core::LoadSaveManager::NumberCurrentQuest());
    if (outcome != Outcome::Playing) {
        return;
    }
    if (auto* end = UI::UIManager::GetWindow<UI::Windows::EndGameWindow>();
        end != nullptr && end->IsShown()) {
        // The laser's button is let go before the quit, so the run does not end with the mouse
        // still held.
        Laser(false);
        pilot->Rest();
        Engine::Log::Info("Autoplay reached the end of the game at " + Seconds(runtime.Time()));
        outcome = Outcome::Finished;
        runtime.Quit();
        return;
    }
    // A game found paused (the window lost focus) is taken on again; its time stands still till then.
    if (UI::Windows::PauseWindow::IsOpen()) {
        if (const UI::Windows::Window* page = UI::UIManager::GetTopmostOpenWindow()) {
            Press(page->GetCloseButton());
        }
        return;
    }
    if (runtime.Time() < busyUntil) {
        return;
    }
    // Step 0, which also stands for a missing controller, goes on to the quests. So does a
    // tutorial saved as complete, even if its step number is still set.
    if (step >= 1 && !Core::LoadSaveManager::TutorialIsComplete()) {
        Tutorial(step);
    } else {
        Quests();
    }
}

// Progress means a change of the tutorial step or of the quest number, and nothing else restarts
// the patience clock. Gathering a large amount for a single quest therefore has to be done within
// `patience`.
void AutoPlayer::Track(int tutorialStep, int questNumber) {
    const double now = GetRuntime().Time();
    if (tutorialStep != lastStep && tutorialStep > 0) {
        Engine::Log::Info(Engine::Format("Autoplay: tutorial step {0} at {1}", tutorialStep, Seconds(now)));
        // The later of two waits holds: with a click pause running to 10.35 and a new step seen at
        // 10.10, the hands rest until 10.90.
        busyUntil = std::max(busyUntil, now + readPause);
    }
    // A negative `lastQuest` means none was recorded yet, so the quest a loaded game begins with
    // is not taken for a finished one. Quests count from 0 but are logged from 1: going from 2 to
    // 3 logs quest 3 as done.
    if (questNumber != lastQuest && lastQuest >= 0) {
        Engine::Log::Info(Engine::Format("Autoplay: quest {0} done at {1}", lastQuest + 1, Seconds(now)));
    }
    if (tutorialStep != lastStep || questNumber != lastQuest) {
        lastStep = tutorialStep;
        lastQuest = questNumber;
        lastProgress = now;
        return;
    }
    if (now - lastProgress <= patience) {
        return;
    }
    const auto* quests = Core::BoxControllers::GetController<QuestSystem::QuestController>();
    const QuestSystem::Quest* quest = quests != nullptr ? quests->GetCurrentQuest() : nullptr;
    const std::string where =
        tutorialStep >= 1 && !Core::LoadSaveManager::TutorialIsComplete()
            ? Engine::Format("tutorial step {0}", tutorialStep)
            : Engine::Format("quest {0} ({1})", questNumber + 1,
                             quest != nullptr ? NameOf(quest->TypeQuest) : std::string("none"));
    Engine::Log::Error(
        Engine::Format("Autoplay is stuck at {0}: nothing advanced for {1}", where, Seconds(patience)));
    outcome = Outcome::Stuck;
    GetRuntime().Quit();
}

// Goes through the remaining quests in order without playing them, keeping track of the factories
// in hand and whether one stands, and returns the first reason that rules out a win. Nothing
// returned means no obstacle was found. For a resource it asks only whether some usable deposit
// gives it, not how much or how far away.
std::optional<std::string> AutoPlayer::Unwinnable(bool withTutorial) const {
    const auto* level = Core::SceneObjects::Instance();
    const std::vector<ResourceMine*> deposits =
        level != nullptr ? level->GetAllResource() : std::vector<ResourceMine*>();
    // What it mines and builds on are the deposits with a factory spot, as it finds them while it plays.
    const auto offered = [&](TypeResource kind) {
        return std::any_of(deposits.begin(), deposits.end(), [kind](const ResourceMine* deposit) {
            return deposit != nullptr && deposit->GetTypeResource() == kind &&
                   deposit->GetPositionForFactoty() != nullptr;
        });
    };
    const auto* data = Core::BoxControllers::GetController<Gameplay::DataController>();
    const Data::Convert::BuildingPrice* price = nullptr;
    if (data != nullptr) {
        // Looked up quietly: a missing price is this check's finding, not a fault to log.
        const auto& prices = data->GetAllBuildingPrices();
        const auto found = std::find_if(prices.begin(), prices.end(), [](const auto& entry) {
            return entry.TypeBuilding == TypeBuilding::FactoryIron &&
                   entry.LevelBuilding == Data::Convert::craftedLevel;
        });
        price = found != prices.end() ? &*found : nullptr;
    }
    // `craft` and `spot` each hold the reason why a factory cannot be made or placed, and stay
    // empty when it can. They are worked out once, then used for the tutorial and for the quests
    // alike.
    std::string craft;
    if (price == nullptr) {
        craft = "the factory has no price to craft it for";
    } else if (!offered(price->TypeNeedResource)) {
        craft =
            "the factory's price is paid in " + NameOf(price->TypeNeedResource) + ", which no deposit gives";
    }
    const std::string spot = offered(TypeResource::Iron) ? "" : "no iron deposit has a spot for a factory";
    // The tutorial both crafts a factory and places it on iron, so either reason rules it out.
    // When both apply, the one about the price is told.
    if (withTutorial && !(craft + spot).empty()) {
        return "the tutorial: " + (craft.empty() ? spot : craft);
    }
    const auto* build = Core::BoxControllers::GetController<Gameplay::BuildController>();
    const auto* registry = Core::BoxControllers::GetController<Gameplay::FactoriesController>();
    int inHand = build != nullptr ? build->GetCountBuilding(TypeBuilding::FactoryIron) : 0;
    // The tutorial leaves a factory standing, so with it still ahead a collecting quest counts as
    // possible although the registry is empty now.
    bool factoryPlaced = withTutorial || (registry != nullptr && !registry->GetFactories().empty());
    // Without the data controller the count is 0 and the loop is not entered, which is why `data`
    // can be used inside it without a test.
    const int count = data != nullptr ? static_cast<int>(data->quests.size()) : 0;
    for (int number = Core::LoadSaveManager::NumberCurrentQuest(); number < count; ++number) {
        const QuestSystem::Quest* quest = data->GetQuestData(number);
        if (quest == nullptr) {
            continue;
        }
        std::string why;
        switch (quest->TypeQuest) {
            case TypeQuest::MineResource: {
                const auto kind = static_cast<const QuestSystem::MineQuest&>(*quest).TypeResource;
                why = offered(kind) ? "" : "it asks for " + NameOf(kind) + ", which no deposit gives";
                break;
            }
            case TypeQuest::CraftQuest:
                why = craft;
                ++inHand;
                break;
            case TypeQuest::BuildQuest:
                // With none in hand a build quest is still possible if crafting is, since Build
                // crafts one itself. Starting from 0, the quests craft, build, build leave 1, 0
                // and 0 in hand: the first build uses the crafted factory, the second depends on
                // `craft`.
                why = !spot.empty() ? spot : inHand > 0 ? "" : craft;
                inHand = std::max(inHand - 1, 0);
                factoryPlaced = true;
                break;
            case TypeQuest::GetResourceFromFactoryIron:
                why = factoryPlaced ? "" : "it collects from a factory, and none is placed before it";
                break;
            // Quests does nothing for this kind, so accepting it would only end in a stuck run
            // once patience ran out.
            case TypeQuest::ConvertResource:
                why = "the built-in player does not use the converter";
                break;
        }
        if (!why.empty()) {
            return Engine::Format("quest {0} ({1}): {2}", number + 1, NameOf(quest->TypeQuest), why);
        }
    }
    return std::nullopt;
}

// Does what the current step asks, call after call; the step itself is read from the controller
// and not advanced here. A widget or deposit that is missing leads to no action, and if that lasts
// Track ends the run.
void AutoPlayer::Tutorial(int step) {
    auto* guide = Tutorial::SceneTutorial::Instance();
    if (guide == nullptr) {
        return;
    }
    auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    auto* factoryWindow = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    switch (step) {
        case 1:
            if (isMobile) {
                Press(guide->rotateJoystick.Get());
            } else {
                pilot->Turn(glance);
            }
            break;
        case 2:
            // Press tests by itself that the stick is shown. Approach has no such test, so the
            // desktop branch asks first and does not walk before the guide shows its stick.
            if (isMobile) {
                Press(guide->moveJoystick.Get());
            } else if (Shown(guide->moveJoystick.Get()) && guide->resourceIron) {
                Approach(CentreOf(guide->resourceIron->GetGameObject()), workDistance);
            }
            break;
        case 3:
            if (Shown(guide->laserButton.Get())) {
                pilot->Rest();
                Laser(true);
            }
            break;
        case 4:
        case 5:
            if (guide->resourceIron) {
                MineAt(*guide->resourceIron);
            }
            break;
        case 6:
            // The button may still be held from the mining steps, and it has to be let go before
            // the inventory opens.
            Laser(false);
            pilot->Rest();
            OpenInventory();
            break;
        case 7:
            if (inventory != nullptr) {
                Press(inventory->GetInventoryButton(TypeBuilding::FactoryIron));
            }
            break;
        case 8:
            if (inventory != nullptr) {
                Press(inventory->craftButton.Get());
            }
            break;
        case 9:
            ChooseOnBar();
            break;
        case 10:
            if (guide->resourceIron && PlacePreviewOn(*guide->resourceIron)) {
                Interact();
            }
            break;
        case 11:
            if (Factory* factory = NearestFactory()) {
                OpenFactory(*factory);
            }
            break;
        case 12:
            if (factoryWindow != nullptr) {
                Press(factoryWindow->takeResourceButton.Get());
            }
            break;
        default:
            break;
    }
}

void AutoPlayer::Quests() {
    auto* quests = Core::BoxControllers::GetController<QuestSystem::QuestController>();
    const QuestSystem::Quest* quest = quests != nullptr ? quests->GetCurrentQuest() : nullptr;
    if (quest == nullptr) {
        return;
    }
    switch (quest->TypeQuest) {
        case TypeQuest::MineResource: {
            CloseWindows(false, false);
            // The cast is unchecked: it relies on `TypeQuest` alone, so a quest marked
            // MineResource has to be a MineQuest.
            const auto& mine = static_cast<const QuestSystem::MineQuest&>(*quest);
            Mine(mine.TypeResource, mine.NeedCount);
            break;
        }
        case TypeQuest::CraftQuest:
            Craft();
            break;
        case TypeQuest::BuildQuest:
            Build();
            break;
        case TypeQuest::GetResourceFromFactoryIron:
            Collect();
            break;
        // Nothing to do: Unwinnable refuses a run that still has such a quest ahead.
        case TypeQuest::ConvertResource:
            break;
    }
}

// Without the resource controller this is 0, so the caller goes on mining rather than believing it
// has enough.
int AutoPlayer::Held(TypeResource kind) const {
    const auto* ledger = Core::BoxControllers::GetController<Gameplay::ResourceController>();
    return ledger != nullptr ? ledger->GetCountResource(kind) : 0;
}

// `wanted` is the total to hold, not an amount to add: with 3 in stock and 10 wanted it mines
// until the stock shows 10, then switches the laser off and returns true. Until then it returns
// false, also when no deposit of the kind is found.
bool AutoPlayer::Mine(TypeResource kind, int wanted) {
    if (Held(kind) >= wanted) {
        Laser(false);
        return true;
    }
    if (ResourceMine* deposit = NearestDeposit(kind, false)) {
        MineAt(*deposit);
    }
    return false;
}

void AutoPlayer::MineAt(ResourceMine& deposit) {
    const Entities::PlayerSystem::Player* player = pilot->GetPlayer();
    // Height is left out of the distance, since a deposit's centre may lie above or below the
    // player's own position and no walking would close that gap.
    glm::vec3 across = CentreOf(deposit.GetGameObject()) - player->GetTransform().GetPosition();
    across.y = 0.0f;
    // Walking aims for 2.3 but starts again only beyond 2.5, so a small drift does not switch
    // between walking and mining: at 2.4 it stays and mines, at 2.6 it lets go of the laser and
    // comes closer.
    if (glm::length(across) > workDistance + 0.2f) {
        Laser(false);
        Approach(CentreOf(deposit.GetGameObject()), workDistance);
        return;
    }
    pilot->Rest();
    // The laser waits for Look to report success. Once on, it is not switched off here if a later
    // call reports false.
    if (pilot->Look(CentreOf(deposit.GetGameObject()), 2.0f)) {
        Laser(true);
    }
}

// Meant to be called on every Update with the state wanted. `laserHeld` records whether this
// player pressed the mouse, while the cutter tells whether the laser really runs; the two can
// differ for a while after a press.
void AutoPlayer::Laser(bool on) {
    const double now = GetRuntime().Time();
    if (!on) {
        // Only a press made here is released, so repeated calls with false do nothing.
        if (laserHeld) {
            pilot->ReleaseMouse();
            laserHeld = false;
        }
        return;
    }
    const auto* cutter = pilot->GetPlayer()->GetGameObject().GetComponentInChildren<Entities::LaserCutter>();
    if (cutter != nullptr && cutter->IsLaserEnabled()) {
        return;
    }
    // Held, and yet the laser is off: the press came while it could not be taken. Let go, press again.
    if (laserHeld) {
        // Pressed at 10.00 with the laser still off at 10.31, the button is released in this call
        // and pressed again in the next one that wants the laser, so release and press do not fall
        // into the same call.
        if (now - laserPressedAt > laserPatience) {
            pilot->ReleaseMouse();
            laserHeld = false;
        }
        return;
    }
    pilot->PressMouse();
    laserHeld = true;
    laserPressedAt = now;
}

// Walks towards `target`, unless a detour is under way, which then has the say until its time is
// up. `lastPosition` moves on only after a gain of at least 0.3, so slow creeping adds up instead
// of being judged from one frame to the next.
void AutoPlayer::Approach(glm::vec3 target, float distance) {
    const double now = GetRuntime().Time();
    const glm::vec3 at = pilot->GetPlayer()->GetTransform().GetPosition();
    if (detour && now < detourUntil) {
        pilot->Walk(*detour, 0.3f);
        return;
    }
    detour.reset();
    // Stuck against something on the way: step aside for a moment, then try again. The side changes with
    // each try, since the one taken may be where the obstacle lies: short steps catch on a deposit's corner
    // that long ones slide round.
    if (glm::length(at - lastPosition) >= leastProgress) {
        lastPosition = at;
        lastMoved = now;
    } else if (now - lastMoved > 1.0) {
        glm::vec3 toward = target - at;
        toward.y = 0.0f;
        // Swapping x and z and negating one gives a direction square to the way ahead: for a
        // target straight along z, (0, 0, 5) gives (1, 0, 0). Standing right on the target there
        // is no direction to normalise, so the x axis is used.
        const glm::vec3 aside = glm::length(toward) > 1e-3f
                                    ? glm::normalize(glm::vec3(toward.z, 0.0f, -toward.x))
                                    : glm::vec3(1.0f, 0.0f, 0.0f);
        detourSide = -detourSide;
        // The point lies 2.5 to the side and 0.5 back, which frees the player from the obstacle
        // before it slides past. The tiny offset keeps normalize from dividing by zero when
        // `toward` is zero.
        detour = at + aside * (2.5f * detourSide) - glm::normalize(toward + glm::vec3(1e-4f)) * 0.5f;
        detourUntil = now + 1.2;
        // Restarts the one-second watch. A detour lasts 1.2 s, so one that gained less than 0.3 is
        // followed at once by another to the opposite side.
        lastMoved = now;
        return;
    }
    pilot->Walk(target, distance);
}

// Closes at most one window per call, the inventory before the factory's; with both open, the
// second goes on a later Update, after the click pause. The flags name the windows the caller
// still needs.
void AutoPlayer::CloseWindows(bool keepInventory, bool keepFactory) {
    auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    auto* factoryWindow = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    UI::Windows::Window* closing = nullptr;
    if (!keepInventory && WindowOpen(inventory)) {
        closing = inventory;
    } else if (!keepFactory && WindowOpen(factoryWindow)) {
        closing = factoryWindow;
    }
    if (closing == nullptr) {
        return;
    }
    // Escape closes the window on top; the close button is clicked when it is not that one.
    if (!isMobile && UI::UIManager::GetTopmostOpenWindow() == closing) {
        Key(Engine::Control::Key(Engine::KeyCode::Escape), closing->GetCloseButton());
        return;
    }
    Press(closing->GetCloseButton());
}

// Takes the first step still missing: gather the price, open the inventory, select the factory,
// press craft. Starting over from the top on each call lets it recover when a window was closed or
// the stock fell short in between.
void AutoPlayer::Craft() {
    auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    const auto* data = Core::BoxControllers::GetController<Gameplay::DataController>();
    const auto* price = data != nullptr ? data->GetBuildingPrice(TypeBuilding::FactoryIron, 1) : nullptr;
    if (price != nullptr && Held(price->TypeNeedResource) < price->CountNeedResource) {
        CloseWindows(false, false);
        Mine(price->TypeNeedResource, price->CountNeedResource);
        return;
    }
    Laser(false);
    pilot->Rest();
    if (!WindowOpen(inventory)) {
        // The inventory is known to be closed here, so this can only close a factory window
        // standing in the way.
        CloseWindows(false, false);
        OpenInventory();
        return;
    }
    // The craft button acts on the selected building, so both the selection and the button have to
    // be right before it is pressed.
    if (inventory->GetSelectedBuilding() != TypeBuilding::FactoryIron ||
        !Shown(inventory->craftButton.Get())) {
        Press(inventory->GetInventoryButton(TypeBuilding::FactoryIron));
        return;
    }
    Press(inventory->craftButton.Get());
}

// Needs a factory in stock, then one chosen on the bar, then a free iron deposit under the
// preview. Without stock it hands over to Craft, which may in turn go mining, so a build quest
// works without a craft quest before it.
void AutoPlayer::Build() {
    const auto* build = Core::BoxControllers::GetController<Gameplay::BuildController>();
    if (build != nullptr && build->GetCountBuilding(TypeBuilding::FactoryIron) < 1) {
        Craft();
        return;
    }
    CloseWindows(false, false);
    Laser(false);
    const Entities::PlayerSystem::Player* player = pilot->GetPlayer();
    if (player->GetBuildingForBuild() == nullptr) {
        pilot->Rest();
        ChooseOnBar();
        return;
    }
    if (ResourceMine* deposit = NearestDeposit(TypeResource::Iron, true);
        deposit != nullptr && PlacePreviewOn(*deposit)) {
        Interact();
    }
}

// Brings the player to the deposit and aims at it. True comes only when the player's own build
// target is this very deposit, so the caller does not confirm a placement somewhere else; with no
// building in hand it is false at once.
bool AutoPlayer::PlacePreviewOn(ResourceMine& deposit) {
    const Entities::PlayerSystem::Player* player = pilot->GetPlayer();
    if (player->GetBuildingForBuild() == nullptr) {
        return false;
    }
    const glm::vec3 centre = CentreOf(deposit.GetGameObject());
    glm::vec3 across = centre - player->GetTransform().GetPosition();
    across.y = 0.0f;
    // The player may stand up to 3.3 away before it walks, though it then walks for 2.3, which
    // leaves room to aim without setting off again.
    if (glm::length(across) > workDistance + 1.0f) {
        Approach(centre, workDistance);
        return false;
    }
    pilot->Rest();
    pilot->Look(centre, 2.0f);
    return player->GetSceneObjectForBuild() == &deposit;
}

// True means the window is already open. The call that presses the key still returns false, since
// the result is seen only on a later Update.
bool AutoPlayer::OpenFactory(Factory& factory) {
    auto* window = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    if (WindowOpen(window)) {
        return true;
    }
    const Entities::PlayerSystem::Player* player = pilot->GetPlayer();
    const glm::vec3 body = BodyOf(factory);
    glm::vec3 across = body - player->GetTransform().GetPosition();
    across.y = 0.0f;
    if (glm::length(across) > workDistance + 1.0f) {
        Approach(body, workDistance + 0.5f);
        return false;
    }
    pilot->Rest();
    // Aiming is not enough: something else may be in front, so the player has to report this
    // factory as what it would interact with.
    if (pilot->Look(body, 3.0f) && player->GetInteractObject() == &factory) {
        Interact();
    }
    return false;
}

// Opens the nearest factory's window and takes from it in separate calls. The inventory is closed
// first, while the factory window is kept, or it would be shut again before its button could be
// pressed.
void AutoPlayer::Collect() {
    auto* window = UI::UIManager::GetWindow<UI::Interact::InteractWindow>();
    CloseWindows(false, true);
    Laser(false);
    if (WindowOpen(window)) {
        Press(window->takeResourceButton.Get());
        return;
    }
    if (Factory* factory = NearestFactory()) {
        OpenFactory(*factory);
    }
}

// On a desktop the bound key is tapped, but only while the hand button is shown, so both kinds of
// play wait for the same sign that there is something to use. Without the panel nothing happens.
void AutoPlayer::Interact() {
    auto* panel = UI::UIManager::GetWindow<UI::InputWindow>();
    const Engine::UI::Widget* hand = panel != nullptr ? panel->interactButton.Get() : nullptr;
    if (isMobile) {
        Press(hand);
    } else {
        Key(Core::SettingsManager::Bound(Core::Action::Use), hand);
    }
}

void AutoPlayer::OpenInventory() {
    auto* panel = UI::UIManager::GetWindow<UI::InputWindow>();
    const Engine::UI::Widget* chest = panel != nullptr ? panel->openInventoryButton.Get() : nullptr;
    if (isMobile) {
        Press(chest);
    } else {
        Key(Core::SettingsManager::Bound(Core::Action::Inventory), chest);
    }
}

void AutoPlayer::ChooseOnBar() {
    auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>();
    const Engine::UI::Button* slot =
        bar != nullptr ? bar->GetInventoryButton(TypeBuilding::FactoryIron) : nullptr;
    if (isMobile) {
        Press(slot);
        return;
    }
    // The key of the slot the building is in.
    for (std::size_t i = 0; bar != nullptr && i < bar->inventoryButtons.size() && i < 6; ++i) {
        const auto& held = bar->inventoryButtons[i];
        if (held && held->GetComponent<Engine::UI::Button>() == slot) {
            // Slots are numbered from 1 in the bindings and from 0 in the list, so the third
            // button, at index 2, uses SlotAction(3). The search stops after six slots.
            Key(Core::SettingsManager::Bound(Core::SlotAction(static_cast<int>(i) + 1)), slot);
            return;
        }
    }
}

// `control` is not clicked; it only tells whether the key is on offer now. When it is hidden or
// null, no key is tapped and no pause begins.
void AutoPlayer::Key(Engine::Control key, const Engine::UI::Widget* control) {
    // A person presses the key the screen shows, when it shows it.
    if (!Shown(control)) {
        return;
    }
    pilot->Tap(key);
    busyUntil = GetRuntime().Time() + clickPause;
}

bool AutoPlayer::Press(const Engine::UI::Widget* control) {
    // The cast gives null for widgets that are no buttons, such as the sticks, and these need only
    // be shown and accept raycasts. A button must be interactable as well.
    const auto* button = dynamic_cast<const Engine::UI::Button*>(control);
    if (!Shown(control) || !control->raycastTarget || (button != nullptr && !button->interactable)) {
        return false;
    }
    pilot->Click(*control);
    busyUntil = GetRuntime().Time() + clickPause;
    return true;
}

// `freeOnly` also leaves out deposits for which IsMine is true; Build asks for that, while mining
// does not care. Of equally near ones the first in the list wins, and null means none fits.
ResourceMine* AutoPlayer::NearestDeposit(TypeResource kind, bool freeOnly) const {
    auto* level = Core::SceneObjects::Instance();
    if (level == nullptr) {
        return nullptr;
    }
    const glm::vec3 at = pilot->GetPlayer()->GetTransform().GetPosition();
    ResourceMine* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (ResourceMine* deposit : level->GetAllResource()) {
        // A deposit without a factory spot is the converter's: out of the laser's and the building's way.
        if (deposit == nullptr || deposit->GetTypeResource() != kind ||
            deposit->GetPositionForFactoty() == nullptr || (freeOnly && deposit->IsMine())) {
            continue;
        }
        const float distance = glm::length(CentreOf(deposit->GetGameObject()) - at);
        if (distance < best) {
            best = distance;
            nearest = deposit;
        }
    }
    return nearest;
}

// The pointer is not owned by the caller, and is looked up afresh on each Update rather than kept.
// Null means there is no registry or no factory in it.
Factory* AutoPlayer::NearestFactory() const {
    const auto* registry = Core::BoxControllers::GetController<Gameplay::FactoriesController>();
    if (registry == nullptr) {
        return nullptr;
    }
    const glm::vec3 at = pilot->GetPlayer()->GetTransform().GetPosition();
    Factory* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& factory : registry->GetFactories()) {
        if (factory && glm::length(BodyOf(*factory) - at) < best) {
            best = glm::length(BodyOf(*factory) - at);
            nearest = factory.Get();
        }
    }
    return nearest;
}

}  // namespace Autoplay
