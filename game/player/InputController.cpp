#include "game/player/InputController.h"

#include <algorithm>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ProblemReports.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Shortcut.h"
#include "engine/ui/Stick.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventChannel.h"
#include "game/economy/BuildController.h"
#include "game/player/Player.h"
#include "game/services/AppManager.h"
#include "game/services/SettingsManager.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/LaserButton.h"
#include "game/ui/PauseWindow.h"
#include "game/ui/TutorialWindow.h"
#include "game/ui/UIManager.h"

namespace PlayerSystem {
namespace {

// Squared lengths below this count as no movement.
constexpr float stillness = 9.99999944e-11f;
// A tilt of the left stick past this moves a window's focus one step; back under the other, it may again.
constexpr float stickStep = 0.5f;
constexpr float stickRest = 0.3f;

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
    // A player away from the window finds the game waiting for them.
    if (Engine::Input::Of(GetRuntime()).LostFocus()) {
        UI::Windows::PauseWindow::Open();
    }
    if (!isMobile) {
        // The keys act while a window is open too: a window's own controls stay shown, the panel's do not.
        ReadKeys();
        ReadGamepad();
        // The mouse looks around unless a window wants it for clicking.
        Engine::Input::Of(GetRuntime()).WantMouseLook(UI::UIManager::GetTopmostOpenWindow() == nullptr);
    }
}

void InputController::ReadKeys() {
    using Core::Action;
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Input& input = Engine::Input::Of(runtime);
    // A problem report may be asked for at any moment, paused or not, whatever is open.
    if (input.GetKeyDown(Engine::KeyCode::F9)) {
        Engine::ProblemReports::Of(runtime).Ask();
    }
    UI::InputWindow* panel = inputWindow.Get();
    if (panel == nullptr) {
        return;
    }
    // A press of a mouse button on the interface is the interface's: it fires nothing behind it. Asked only
    // when a mouse button went down, since the search runs through every widget.
    std::optional<bool> onInterface;
    const auto overInterface = [&] {
        if (!onInterface) {
            const glm::vec2 pointer = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(input.MousePosition());
            onInterface = Engine::UI::Pointer::IsOverWidget(runtime, pointer);
        }
        return *onInterface;
    };
    const auto pressed = [&](Action action) {
        const Engine::Control control = Core::SettingsManager::Bound(action);
        return input.GetControlDown(control) && !(control.IsMouse() && overInterface());
    };
    if (pressed(Action::Laser) && !laserHeld && !triggerHeld && panel->laserButton) {
        laserHeld = Engine::UI::Shortcut::Press(*panel->laserButton);
    }
    // Read whatever has opened or hidden meanwhile, so the laser never stays on after its control is let go,
    // nor when the control changes under a held laser.
    if (laserHeld && !input.GetControl(Core::SettingsManager::Bound(Action::Laser))) {
        laserHeld = false;
        if (panel->laserButton) {
            Engine::UI::Shortcut::Release(*panel->laserButton);
        }
    }
    // While the game stands paused only Escape acts, on the page on top.
    if (UI::Windows::PauseWindow::IsOpen()) {
        if (input.GetKeyDown(Engine::KeyCode::Escape)) {
            Back();
        }
        return;
    }
    if (pressed(Action::Use)) {
        Click(panel->interactButton);
    }
    if (pressed(Action::Jump)) {
        Click(panel->jumpButton);
    }
    if (pressed(Action::Inventory)) {
        ToggleInventory();
    }
    if (pressed(Action::SkipTutorial)) {
        SkipTutorial();
    }
    // With nothing to close or put away, Escape pauses.
    if (input.GetKeyDown(Engine::KeyCode::Escape) && !Back()) {
        UI::Windows::PauseWindow::Open();
    }
    for (int number = 1; number <= 6; ++number) {
        if (pressed(Core::SlotAction(number))) {
            if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
                bar->ChooseBuilding(number);
            }
        }
    }
}

void InputController::SkipTutorial() {
    if (auto* tutorial = UI::UIManager::GetWindow<UI::Tutorial::TutorialWindow>()) {
        Click(tutorial->skipButton);
    }
}

void InputController::ToggleInventory() {
    UI::InputWindow* panel = inputWindow.Get();
    if (panel == nullptr || Click(panel->openInventoryButton)) {
        return;
    }
    // It opens the inventory and closes it again, while the screen offers both.
    if (auto* inventory = UI::UIManager::GetWindow<UI::Windows::InventoryWindow>();
        inventory != nullptr && inventory->IsShown()) {
        Click(inventory->closeButton);
    }
}

bool InputController::Back() {
    UI::Windows::Window* top = UI::UIManager::GetTopmostOpenWindow();
    if (top != nullptr && top->Cancel()) {
        return true;
    }
    Engine::UI::Button* close = top != nullptr ? top->GetCloseButton() : nullptr;
    if (close != nullptr && Engine::UI::Shortcut::Click(*close)) {
        return true;
    }
    // Only a building being carried is put away: with none there is nothing to go back from.
    if (!player || player->GetBuildingForBuild() == nullptr) {
        return false;
    }
    auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>();
    return bar != nullptr && Click(bar->cancelButton);
}

void InputController::ReadGamepad() {
    using Pad = Engine::GamepadButton;
    const Engine::Input& input = Engine::Input::Of(GetRuntime());
    UI::InputWindow* panel = inputWindow.Get();
    if (panel == nullptr) {
        return;
    }
    // The right trigger holds the laser button as the left mouse button does; neither takes it from the
    // other.
    if (input.GetGamepadButtonDown(Pad::RightTrigger) && !laserHeld && !triggerHeld && panel->laserButton) {
        triggerHeld = Engine::UI::Shortcut::Press(*panel->laserButton);
    }
    if (input.GetGamepadButtonUp(Pad::RightTrigger) && triggerHeld) {
        triggerHeld = false;
        if (panel->laserButton) {
            Engine::UI::Shortcut::Release(*panel->laserButton);
        }
    }
    // While the game stands paused the pad acts only on the page on top: its focus, B back a page, and
    // Start to go on playing.
    if (UI::Windows::PauseWindow::IsOpen()) {
        if (const UI::Windows::Window* top = UI::UIManager::GetTopmostOpenWindow()) {
            Navigate(*top, input);
        }
        if (input.GetGamepadButtonDown(Pad::B)) {
            Back();
        }
        if (input.GetGamepadButtonDown(Pad::Start)) {
            UI::Windows::PauseWindow::Resume();
        }
        return;
    }
    if (input.GetGamepadButtonDown(Pad::X)) {
        Click(panel->interactButton);
    }
    // In a window A clicks the focused button; out of one it jumps.
    if (const UI::Windows::Window* top = UI::UIManager::GetTopmostOpenWindow()) {
        Navigate(*top, input);
    } else if (input.GetGamepadButtonDown(Pad::A)) {
        Click(panel->jumpButton);
    }
    if (input.GetGamepadButtonDown(Pad::Y)) {
        ToggleInventory();
    }
    if (input.GetGamepadButtonDown(Pad::B)) {
        Back();
    }
    if (input.GetGamepadButtonDown(Pad::Start)) {
        UI::Windows::PauseWindow::Open();
    }
    if (input.GetGamepadButtonDown(Pad::Back)) {
        SkipTutorial();
    }
    if (input.GetGamepadButtonDown(Pad::LeftShoulder)) {
        StepQuickBar(-1);
    }
    if (input.GetGamepadButtonDown(Pad::RightShoulder)) {
        StepQuickBar(1);
    }
    // A window gone, this frame or before, takes its focus with it.
    if (UI::UIManager::GetTopmostOpenWindow() == nullptr) {
        focus.Clear();
    }
}

void InputController::Navigate(const UI::Windows::Window& window, const Engine::Input& input) {
    using Pad = Engine::GamepadButton;
    const Engine::GameObject* root = window.GetBackground();
    // The focus shows only to a player on the gamepad; the mouse has its own cursor.
    if (root == nullptr || input.LastDevice() != Engine::InputDevice::Gamepad) {
        focus.Clear();
        return;
    }
    focus.Keep(*root);
    glm::vec2 step(0.0f);
    step.y += static_cast<float>(input.GetGamepadButtonDown(Pad::DPadUp)) -
              static_cast<float>(input.GetGamepadButtonDown(Pad::DPadDown));
    step.x += static_cast<float>(input.GetGamepadButtonDown(Pad::DPadRight)) -
              static_cast<float>(input.GetGamepadButtonDown(Pad::DPadLeft));
    // The stick steps once as it is pushed over, and again only after coming back towards the middle.
    const glm::vec2 tilt(input.GetGamepadAxis(Engine::GamepadAxis::LeftX),
                         input.GetGamepadAxis(Engine::GamepadAxis::LeftY));
    if (glm::length(tilt) >= stickStep && !stickTilted) {
        stickTilted = true;
        step += tilt;
    } else if (glm::length(tilt) < stickRest) {
        stickTilted = false;
    }
    focus.Move(*root, step);
    if (input.GetGamepadButtonDown(Pad::A)) {
        focus.Click();
    }
}

void InputController::StepQuickBar(int by) {
    auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>();
    const auto* build = Core::BoxControllers::GetController<Gameplay::BuildController>();
    if (bar == nullptr || build == nullptr) {
        return;
    }
    // The buildings fill the bar's first slots; the chosen one shows its frame.
    const int kinds =
        static_cast<int>(std::min(build->GetBuildingsInInventory().size(), bar->inventoryButtons.size()));
    if (kinds == 0) {
        return;
    }
    int chosen = 0;
    for (int number = 1; number <= kinds; ++number) {
        const auto& slot = bar->inventoryButtons[static_cast<std::size_t>(number) - 1];
        if (slot && slot->frameImage && slot->frameImage->ActiveSelf()) {
            chosen = number;
        }
    }
    const int next = chosen == 0 ? (by > 0 ? 1 : kinds) : (chosen - 1 + by % kinds + kinds) % kinds + 1;
    bar->ChooseBuilding(next);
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
