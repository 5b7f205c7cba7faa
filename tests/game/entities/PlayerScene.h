// Test fixture: the shipped game scene with the player's parts at hand, a save to start from, and a journal
// of what the bus and the window manager announce.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/ui/CanvasScaler.h"
#include "game/core/EventsController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/UIManager.h"
#include "tests/support/PlayedGame.h"

namespace Testing {

class PlayerScene : public PlayedGame {
protected:
    // The control panel, the inventory and the quick bar of the game scene.
    static UI::InputWindow& Panel() { return *UI::UIManager::GetWindow<UI::InputWindow>(); }
    static UI::Windows::InventoryWindow& Inventory() {
        return *UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
    }
    static UI::Inventory::FastInventoryWindow& Bar() {
        return *UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>();
    }

    // Written before the boot, so the game starts from it.
    void StartFrom(const std::string& saveJson) { folder.Write("SaveGame.json", saveJson); }

    // Boots and waits until the player, spawned a little above the ground, stands on it.
    void BootStanding(bool isMobile, const std::function<void(Scenes::GameContent&)>& edit = {}) {
        Boot(isMobile, edit);
        const auto* body = ThePlayer().GetComponent<Engine::CharacterController>();
        ASSERT_TRUE(StepUntil([&] { return body->IsGrounded(); }, 2.0));
    }

    Entities::PlayerSystem::Player& ThePlayer() const { return *pilot->GetPlayer(); }
    Entities::LaserCutter& Laser() const {
        return *ThePlayer().GetGameObject().GetComponentInChildren<Entities::LaserCutter>();
    }
    PlayerSystem::InputController& Controls() const {
        return *ThePlayer().GetComponent<PlayerSystem::InputController>();
    }
    glm::vec3 Feet() const { return ThePlayer().GetTransform().GetPosition(); }

    static Entities::ResourceSystem::ResourceMine& Deposit(int id) {
        return *Get<Gameplay::InitSceneObjectsController>().GetResourceById(id);
    }
    static glm::vec3 Centre(const Engine::GameObject& object) { return object.GetTransform().GetPosition(); }
    static glm::vec3 Centre(const Engine::Component& part) { return Centre(part.GetGameObject()); }
    int Count(TypeResource kind) { return Get<Gameplay::ResourceController>().GetCountResource(kind); }

    bool LookAt(glm::vec3 target, float degrees = 0.5f) {
        return StepUntil([&] { return pilot->Look(target, degrees); }, 4.0);
    }
    bool WalkTo(glm::vec3 target, float distance) {
        return StepUntil([&] { return pilot->Walk(target, distance); }, 15.0);
    }
    void Tap(int key) {
        pilot->Tap(key);
        Step();
    }

    // The mouse pointer over a canvas point, as the front end reports it.
    void MouseTo(glm::vec2 canvasPoint) {
        Engine::Input& input = Engine::Input::Of(runtime);
        input.Push(Engine::InputEvent::MouseMotion(
            Engine::UI::CanvasScaler::Of(runtime).ToWindow(canvasPoint), glm::vec2(0.0f)));
    }

    // From now on the journal lists the mining, selection and placing announcements and the windows opened
    // and closed through the manager, in the order they come.
    void Listen() {
        auto& bus = Get<Core::EventsController>();
        bus.SubscribeOnStartMineEvent(Engine::Listener<Entities::ResourceSystem::ResourceMine*>::Function(
            [this](auto* mine) { journal.push_back("start mine " + Name(mine)); }));
        bus.SubscribeOnStopMineEvent(Engine::Listener<Entities::ResourceSystem::ResourceMine*>::Function(
            [this](auto* mine) { journal.push_back("stop mine " + Name(mine)); }));
        bus.SubscribeOnSelectBuildingForBuildEvent(Engine::Listener<TypeBuilding>::Function(
            [this](TypeBuilding kind) { journal.push_back("select " + NameOf(kind)); }));
        bus.SubscribeOnUnselectBuildingForBuildEvent(Engine::Listener<TypeBuilding>::Function(
            [this](TypeBuilding kind) { journal.push_back("unselect " + NameOf(kind)); }));
        bus.SubscribeOnBuildBuildingEvent(Engine::Listener<TypeBuilding>::Function(
            [this](TypeBuilding kind) { journal.push_back("build " + NameOf(kind)); }));
        UI::UIManager::Instance()->WindowIsOpenEvent.Join(
            [this](bool isOpen) { journal.push_back(isOpen ? "window open" : "window closed"); });
    }

private:
    static std::string Name(const Entities::ResourceSystem::ResourceMine* mine) {
        return mine != nullptr ? std::to_string(mine->GetId()) : "none";
    }
};

}  // namespace Testing
