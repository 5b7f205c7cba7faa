/*
 * Turns joysticks, keys and panel buttons into calls on the player, the movement and camera
 * controllers and the building placer. Init has to run first: it chooses phone or desktop input
 * and joins the panel's events, and until then Update does nothing. Each active frame Update
 * rewrites the move and turn vectors, hands them on, and on a desktop then reads the keys. Keys
 * and panel buttons share action methods such as Jump and Interact.
 */
#include "game/ui/InputController.h"

#include <glm/geometric.hpp>

#include "engine/control/BuildingPlacer.h"
#include "engine/control/MovementCamera.h"
#include "engine/control/MovementController.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Pointer.h"
#include "game/core/EventChannel.h"
#include "game/entities/Player.h"
#include "game/services/AppManager.h"
#include "game/ui/FastInventoryWindow.h"
#include "game/ui/InputWindow.h"
#include "game/ui/InventoryWindow.h"
#include "game/ui/UIManager.h"

namespace PlayerSystem {
namespace {

// Squared lengths below this count as no movement.
constexpr float stillness = 9.99999944e-11f;

}  // namespace

void InputController::Init(Entities::PlayerSystem::Player& owner, Engine::MovementController* move,
                           Engine::MovementCamera* look) {
    player = &owner;
    moveController = move;
    lookController = look;
    const Core::AppManager* app = Core::AppManager::Instance();
    // With no app manager the desktop input is used.
    isMobile = app != nullptr && app->IsMobile();
    if (UI::InputWindow* panel = UI::UIManager::GetWindow<UI::InputWindow>()) {
        if (isMobile) {
            // The joysticks stay null on a desktop, where Update reads the keyboard and mouse axes
            // instead.
            moveJoystick = panel->GetMoveJoystick();
            rotateJoystick = panel->GetRotateJoystick();
        }
        // On a desktop these buttons are hidden, but the tutorial shows them there too, and a control it
        // shows does what it shows.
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
    // While a window is open nothing is handed to the controllers, and both vectors keep their
    // last values, which the getters go on returning.
    if (!isInit || !isActive) {
        return;
    }
    if (isMobile) {
        const glm::vec2 move = moveJoystick ? moveJoystick->Direction() : glm::vec2(0.0f);
        const glm::vec2 turn = rotateJoystick ? rotateJoystick->Direction() : glm::vec2(0.0f);
        moveVector = {move.x, move.y, 0.0f};
        rotateVector = {turn.x, turn.y, 0.0f};
    } else {
        const Engine::Input& input = Engine::Input::Of(GetRuntime());
        moveVector = {input.GetAxisRaw(HorizontalInput), input.GetAxisRaw(VerticalInput), 0.0f};
        rotateVector = {input.GetAxis(Engine::Input::mouseX), input.GetAxis(Engine::Input::mouseY), 0.0f};
    }
    if (moveController) {
        moveController->Move(moveVector);
    }
    if (lookController) {
        lookController->Turn(rotateVector);
    }
    if (MoveEvent.HasListeners()) {
        // Squared lengths are compared, so no root is needed. The limit is a length of about
        // 0.00001: a stick pushed to 0.1 gives 0.01 and counts as moving, a centred one gives 0
        // and raises false.
        MoveEvent.Raise(glm::dot(moveVector, moveVector) >= stillness);
    }
    if (!isMobile) {
        ReadKeys();
    }
}

void InputController::ReadKeys() {
    Engine::Runtime& runtime = GetRuntime();
    const Engine::Input& input = Engine::Input::Of(runtime);
    // A press on the interface is the interface's: it does not fire the laser behind it.
    const glm::vec2 pointer = Engine::UI::CanvasScaler::Of(runtime).ToCanvas(input.MousePosition());
    if (input.GetMouseButtonDown(Engine::MouseButton::Left) &&
        !Engine::UI::Pointer::IsOverWidget(runtime, pointer)) {
        LaserChangeState(true);
    }
    // The release counts wherever the pointer is. A beam started over the world and let go over a
    // button would otherwise stay on.
    if (input.GetMouseButtonUp(Engine::MouseButton::Left)) {
        LaserChangeState(false);
    }
    if (input.GetKeyDown('e')) {
        Interact();
    }
    if (input.GetKeyDown(Engine::KeyCode::Space)) {
        Jump();
    }
    if (input.GetKeyDown('r')) {
        Building();
    }
    if (input.GetKeyDown(Engine::KeyCode::Escape)) {
        // Escape goes through the bar, which also takes the frame off the chosen slot, while the
        // panel's cancel button goes to the placer through CancelBuild.
        if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
            bar->CancelSelect();
        }
    }
    for (int number = 1; number <= 6; ++number) {
        // Adding the number to '0' gives the character of that digit, so 3 tests the key '3' and
        // chooses slot 3. If the bar has fewer than six slots, ChooseBuilding ignores the numbers
        // beyond its end.
        if (input.GetKeyDown('0' + number)) {
            if (auto* bar = UI::UIManager::GetWindow<UI::Inventory::FastInventoryWindow>()) {
                bar->ChooseBuilding(number);
            }
        }
    }
}

// Takes the wanted state and does not toggle: the mouse sends true on the press and false on the
// release, and the panel's laser event passes its own flag.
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
    // This only opens the inventory window; nothing is placed or selected here.
    UI::UIManager::ShowWindow<UI::Windows::InventoryWindow>();
}

void InputController::CancelBuild() {
    if (auto* placer = Engine::BuildingPlacer::Instance(GetRuntime())) {
        placer->ChangeMode(Engine::BuildingPlacer::Mode::None, true);
    }
}

void InputController::ConfirmBuild() {
    auto* placer = Engine::BuildingPlacer::Instance(GetRuntime());
    // With no placing under way the mode is None, and a confirm is dropped before it reaches the
    // placer.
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
