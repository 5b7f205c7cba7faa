// Test fixture: the shipped game scene booted headless in the desktop or the phone layout, its windows
// reached through the window manager and pressed through the runtime's pointer input.
#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/BoxControllers.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/player/CreatorController.h"
#include "game/quests/GameController.h"
#include "game/scenes/Game.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WidgetTree.h"
#include "game/ui/InventoryButton.h"
#include "game/ui/UIManager.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/TempFolder.h"

namespace Testing {

class GameUiScene : public RuntimeTest {
protected:
    explicit GameUiScene(bool isMobile = false) {
        content = Scenes::LoadGameContent(IRONWORKS_CONTENT_DIR);
        content.flags.analyticIsActive = false;
        content.flags.isNeedTutorial = false;
        content.flags.isMobile = isMobile;
        // The texts the tests read are the English ones, whatever the machine's language.
        content.language = TypeLanguage::EN;
        Scenes::StartGame(runtime, content, folder.Path());
        for (int i = 0; i < 300 && !Started(); ++i) {
            Step();
        }
        // The quick bar comes up in the start's last frame; its row places the slots in the frame after.
        Step();
        if (UI::UIManager* manager = UI::UIManager::Instance()) {
            manager->WindowIsOpenEvent.Join([this](bool open) { announced.push_back(open); });
        }
    }

    static bool Started() {
        auto* game = Core::BoxControllers::GetController<Gameplay::GameController>();
        return game != nullptr && game->IsGameStarted();
    }

    template <class T>
    static T& Controller() {
        T* found = Core::BoxControllers::GetController<T>();
        if (found == nullptr) {
            throw std::runtime_error("no controller " + Engine::ClassId::Of<T>().FullName());
        }
        return *found;
    }

    template <class T>
    static T& Window() {
        T* found = UI::UIManager::GetWindow<T>();
        if (found == nullptr) {
            throw std::runtime_error("no window " + Engine::ClassId::Of<T>().FullName());
        }
        return *found;
    }

    // The object `path` names below a window's own object ("Background/Substrate").
    static Engine::GameObject& Part(const UI::Windows::Window& window, const std::string& path) {
        Engine::GameObject* found = Scenes::FindPath(window.GetGameObject(), path);
        if (found == nullptr) {
            throw std::runtime_error("no part " + path);
        }
        return *found;
    }

    static bool Shown(const Engine::GameObject& object) { return object.ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const Engine::Ref<T>& target) {
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return target && target->ActiveInHierarchy();
        } else {
            return target && target->GetGameObject().ActiveInHierarchy();
        }
    }

    // What a slot shows: "empty", or its icon with its count when the count is shown.
    static std::string Shows(const UI::Building::InventoryButton& slot) {
        if (!Shown(slot.itemImage)) {
            return "empty";
        }
        return slot.itemImage->sprite + (Shown(slot.countText) ? " " + slot.countText->GetText() : "");
    }

    static void Give(TypeResource kind, int count) {
        Controller<Gameplay::ResourceController>().AddResource(kind, count);
    }

    // A press and a release at the widget's centre, taken in the next frame.
    void Click(const Engine::UI::Widget& widget) {
        Engine::UI::ScriptedPointer::Click(runtime, widget);
        Step();
    }

    // How many button clicks have sounded so far.
    int ClickSounds() {
        int count = 0;
        for (const auto& played : Engine::Audio::Of(runtime).Recorder()->GetPlayed()) {
            count += played.clip == "ClickButton" ? 1 : 0;
        }
        return count;
    }

    // A factory standing on the level's deposit `depositId` with `stock` in it, as placing one leaves it.
    Entities::Building::Factory& PlaceFactory(int depositId, int stock) {
        auto* mine = Controller<Gameplay::InitSceneObjectsController>().GetResourceById(depositId);
        Entities::Building::Factory* factory =
            Controller<Gameplay::CreatorController>().CreateBuilding(TypeBuilding::FactoryIron);
        if (mine == nullptr || factory == nullptr) {
            throw std::runtime_error("no deposit or factory");
        }
        factory->StartMine(*mine, stock);
        return *factory;
    }

    TempFolder folder;
    Scenes::GameContent content;
    // What the window manager announced since the start, in order.
    std::vector<bool> announced;
};

}  // namespace Testing
