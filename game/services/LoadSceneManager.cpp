/*
 * Runs a scene change behind a loader screen. A coroutine raises the slider, starts its fill and
 * then awaits the asynchronous scene load. The fill and the load can end in either order and each
 * then calls EndLoadScene, which acts only once both flags are set. It fades the background, drops
 * the slider, hides the loader and, for the game scene, initializes the controllers through their
 * driver.
 */
#include "game/services/LoadSceneManager.h"

#include "engine/core/Runtime.h"
#include "game/core/SceneControllers.h"

namespace {

constexpr double riseTime = 0.4;
constexpr double fillTime = 0.4;
constexpr double fadeTime = 0.5;
constexpr double leaveTime = 0.4;
constexpr float riseBy = 300.0f;
// The slider drops further than it rose, so it leaves the screen for good.
constexpr float dropBy = 400.0f;

}  // namespace

void LoadSceneManager::LoadGameScene() {
    StartRoutine(CoLoadScene(static_cast<int>(TypeScene::Game)));
    currentScene = TypeScene::Game;
}

void LoadSceneManager::LoadMainMenu() {
    StartRoutine(CoLoadScene(static_cast<int>(TypeScene::Main)));
    currentScene = TypeScene::Main;
}

Engine::Routine LoadSceneManager::CoLoadScene(int number) {
    Engine::Tweens& tweens = GetRuntime().GetTweens();
    if (loaderCanvas) {
        loaderCanvas->SetActive(true);
    }
    if (loadSlider) {
        Engine::Transform& slider = loadSlider->GetTransform();
        // The target takes only its y from the slider; x and z go to 0.
        tweens.MoveLocal(slider, glm::vec3(0.0f, slider.GetLocalPosition().y + riseBy, 0.0f), riseTime);
    }
    co_await Engine::Seconds{riseTime};

    if (loadSlider) {
        // The fill is linked to the slider; the loader is checked on its own.
        tweens.Value(*loadSlider, 1.0f, fillTime).OnComplete([self = Engine::Ref<LoadSceneManager>(this)] {
            if (self) {
                self->sliderIsLoad = true;
                self->EndLoadScene();
            }
        });
    } else {
        // With no slider there is no fill to wait for, so the load alone decides when the screen
        // closes.
        sliderIsLoad = true;
    }
    operation = GetRuntime().LoadSceneAsync(number);
    co_await Engine::Until{operation};

    // IsLoading answers by this pointer, so it turns false here, before the loader screen has
    // left.
    operation = nullptr;
    sceneIsLoad = true;
    if (loadSlider) {
        loadSlider->SetValue(1.0f);
    }
    EndLoadScene();
}

void LoadSceneManager::EndLoadScene() {
    if (!sceneIsLoad || !sliderIsLoad) {
        return;
    }
    // Cleared so that the next load again waits for both ends.
    sceneIsLoad = false;
    sliderIsLoad = false;
    Engine::Tweens& tweens = GetRuntime().GetTweens();
    if (background) {
        tweens.Fade(*background, 0.0f, fadeTime);
    }
    auto handOver = [this] {
        if (loaderCanvas) {
            loaderCanvas->SetActive(false);
        }
        // Only the game scene has a driver to hand over to.
        if (currentScene == TypeScene::Game) {
            if (auto* driver = Core::SceneControllers::Instance()) {
                driver->InitControllers();
            }
        }
    };
    if (!loadSlider) {
        handOver();
        return;
    }
    Engine::Transform& slider = loadSlider->GetTransform();
    // A slider at y = 300 ends at -100. handOver captures a bare this, hence the link to this
    // component.
    tweens.MoveLocal(slider, glm::vec3(0.0f, slider.GetLocalPosition().y - dropBy, 0.0f), leaveTime)
        .OnComplete(handOver)
        .SetLink(*this);
}
