#include "game/player/InputController.h"

#include <glm/geometric.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Stick.h"
#include "game/core/EventChannel.h"
#include "game/player/Player.h"
#include "game/services/AppManager.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/UIManager.h"

namespace PlayerSystem {
namespace {

// Squared lengths below this count as no movement.
constexpr float stillness = 9.99999944e-11f;

// A stick moves or turns only while it is shown, as a finger can only take a stick it sees.
glm::vec3 Read(const Engine::Ref<Engine::UI::Stick>& stick) {
    if (!stick || !stick->IsActiveAndEnabled()) {
        return glm::vec3(0.0f);
    }
    const glm::vec2 direction = stick->Direction();
    return {direction.x, direction.y, 0.0f};
}

// A click of the control, when a pointer could click it now.
bool Click(const Engine::Ref<Engine::UI::Button>& control) {
    return control && Engine::UI::Shortcut::Click(*control);
}

}  // namespace

void InputController::Init(Entities::PlayerSystem::Player& owner, Engine::MovementController* move,
                           Engine::MovementCamera* look) {
    player = &owner;
    moveController = move;
    lookController = look;
    const Core::AppManager* app = Core::AppManager::Instance();
    isMobile = app != nullptr && app->IsMobile();
    if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>()) {
        inputWindow = panel;
        moveJoystick = panel->GetMoveJoystick();
        rotateJoystick = panel->GetRotateJoystick();
        // On a desktop the keys click these buttons, so both layouts come here through them.
        panel->InteractClickEvent.Join(Core::Bind(*this, &InputController::Interact));
        panel->LaserClickEvent.Join(Core::Bind(*this, &InputController::LaserChangeState));
        panel->JumpClickEvent.Join(Core::Bind(*this, &InputController::Jump));
        panel->BuildClickEvent.Join(Core::Bind(*this, &InputController::Building));
    }
    if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>()) {
        panel->CancelBuildClickEvent.Join(Core::Bind(*this, &InputController::CancelBuild));
        panel->ConfirmBuildClickEvent.Join(Core::Bind(*this, &InputController::ConfirmBuild));
        panel->RotateBuildClickEvent.Join(Core::Bind(*this, &InputController::RotateBuild));
    }
    if (UI::UIManager* manager = UI::UIManager::Instance()) {
        manager->WindowIsOpenEvent.Join(Core::Bind(*this, &InputController::WindowIsOpen));
    }
    isInit = true;
}

void InputController::Update() {
    if (!isInit) {
        return;
    }
    if (isActive) {
        moveVector = Read(moveJoystick);
        rotateVector = Read(rotateJoystick);
        if (moveController) {
            moveController->Move(moveVector);
        }
        if (lookController) {
            lookController->Turn(rotateVector);
        }
        if (MoveEvent.HasListeners()) {
            MoveEvent.Raise(glm::dot(moveVector, moveVector) >= stillness);
        }
    }
    if (!isMobile) {
        // The keys act while a window is open too: a window's own controls stay shown, the panel's do not.
        ReadKeys();
        // The mouse looks around unless a window wants it for clicking.
        Engine::Input::Of(GetRuntime()).WantMouseLook(UI::UIManager::GetTopmostOpenWindow() == nullptr);
    }
}

void InputController::ReadKeys() {
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Input& input = Engine::Input::Of(runtime);
    UI::InputWindow* panel = inputWindow.Get();
    if (panel == nullptr) {
        return;
    }
    // A press on the interface is the interface's: it does not fire the laser behind it.
    const glm::vec2 pointer = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(input.MousePosition());
    if (input.GetMouseButtonDown(Engine::MouseButton::Left) && !laserHeld && panel->laserButton &&
        !Engine::UI::Pointer::IsOverWidget(runtime, pointer)) {
        laserHeld = Engine::UI::Shortcut::Press(*panel->laserButton);
    }
    // Read whatever has opened or hidden meanwhile, so the laser never stays on after the button is let go.
    if (input.GetMouseButtonUp(Engine::MouseButton::Left) && laserHeld) {
        laserHeld = false;
        if (panel->laserButton) {
            Engine::UI::Shortcut::Release(*panel->laserButton);
        }
    }
    if (input.GetKeyDown('e')) {
        Click(panel->interactButton);
    }
    if (input.GetKeyDown(Engine::KeyCode::Space)) {
        Click(panel->jumpButton);
    }
    if (input.GetKeyDown('r') && !Click(panel->openInventoryButton)) {
        // R opens the inventory and closes it again, while the screen offers both.
        if (auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
            inventory != nullptr && inventory->IsShown()) {
            Click(inventory->closeButton);
        }
    }
    if (input.GetKeyDown(Engine::KeyCode::Escape)) {
        const UI::Windows::Window* top = UI::UIManager::GetTopmostOpenWindow();
        Engine::UI::Button* close = top != nullptr ? top->GetCloseButton() : nullptr;
        if (close == nullptr || !Engine::UI::Shortcut::Click(*close)) {
            if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
                Click(bar->cancelButton);
            }
        }
    }
    for (int number = 1; number <= 6; ++number) {
        if (input.GetKeyDown('0' + number)) {
            if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
                bar->ChooseBuilding(number);
            }
        }
    }
}

void InputController::LaserChangeState(bool isEnable) {
    if (!player) {
        return;
    }
    if (isEnable) {
        player->EnableLaser();
    } else {
        player->DisableLaser();
    }
}

void InputController::Interact() {
    if (player) {
        player->Interact();
    }
}

void InputController::Jump() {
    if (moveController) {
        moveController->Jump();
    }
}

void InputController::Building() {
    UI::UIManager::ShowWindow<UI::Windows::InventoryWindow>();
}

void InputController::CancelBuild() {
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->ChangeMode(Engine::BuildingPlacer::Mode::None, true);
    }
}

void InputController::ConfirmBuild() {
    auto* placer = Engine::BuildingPlacer::Instance(GetRuntime());
    if (placer != nullptr && placer->GetMode() != Engine::BuildingPlacer::Mode::None) {
        placer->Confirm();
    }
}

void InputController::RotateBuild() {
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->RotatePreview(false);
    }
}

}  // namespace PlayerSystem
