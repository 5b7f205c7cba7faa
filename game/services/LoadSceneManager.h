// The scene loader: loads a scene behind the loader screen and hands over to the game scene's driver.
#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Singleton.h"
#include "game/core/Types.h"

class LoadSceneManager final : public Core::Singleton<LoadSceneManager> {
public:
    // Set by the scene: the loader screen's root, its background and its progress slider.
    Engine::Ref<Engine::GameObject> loaderCanvas;
    Engine::Ref<Engine::UI::Image> background;
    Engine::Ref<Engine::UI::Slider> loadSlider;

    void LoadGameScene();
    void LoadMainMenu();
    bool IsMainSceneNow() const { return currentScene == TypeScene::Main; }
    bool IsGameSceneNow() const { return currentScene == TypeScene::Game; }
    bool IsLoading() const { return operation != nullptr; }

private:
    Engine::Routine CoLoadScene(int number);
    void EndLoadScene();

    std::shared_ptr<const Engine::AsyncOperation> operation;
    TypeScene currentScene = TypeScene::Main;
    bool sceneIsLoad = false;
    bool sliderIsLoad = false;
};
