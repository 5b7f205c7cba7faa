// A frame of the shipped game scene with the player at work: strafing while the laser cuts a deposit, and
// strafing while a building's preview is carried over a free deposit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "bench/ShippedGame.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "game/autoplay/Pilot.h"
#include "game/core/BoxControllers.h"
#include "game/economy/ResourceController.h"
#include "game/entities/InitSceneObjectsController.h"
#include "game/entities/LaserCutter.h"
#include "game/entities/ResourceMine.h"
#include "game/player/Player.h"

namespace {

constexpr double frameTime = 1.0 / 60.0;
constexpr double frameBudgetSeconds = 1.0 / 60.0;
// Frames of strafing one way before turning back.
constexpr int strafeFrames = 30;

glm::vec3 DepositCentre(int id) {
    const auto* level = Core::BoxControllers::GetController<Gameplay::InitSceneObjectsController>();
    return level->GetResourceById(id)->GetTransform().GetPosition();
}

// Steps until `done`, for at most `frames` frames.
template <class Done>
bool StepUntil(Engine::Runtime& runtime, int frames, Done done) {
    for (int i = 0; i < frames && !done(); ++i) {
        runtime.Step(frameTime);
    }
    return done();
}

// Side to side in front of `target` at about `distance`, keeping the crosshair on it: one frame's input.
// Strafing while facing the target spirals outwards, so the walk keys hold the distance.
class Strafe {
public:
    Strafe(Engine::Runtime& runtime, Autoplay::Pilot& pilot, glm::vec3 target, float distance)
        : runtime(runtime), pilot(pilot), target(target), distance(distance) {}

    void Push() {
        if (frame % strafeFrames == 0) {
            const bool left = (frame / strafeFrames) % 2 == 0;
            Hold(left ? 'd' : 'a', false);
            Hold(left ? 'a' : 'd', true);
        }
        ++frame;
        glm::vec3 across = target - pilot.GetPlayer()->GetTransform().GetPosition();
        across.y = 0.0f;
        const float now = glm::length(across);
        Hold('w', now > distance + 0.2f);
        Hold('s', now < distance - 0.2f);
        pilot.Look(target);
    }

private:
    void Hold(int key, bool down) {
        if (held.contains(key) == down) {
            return;
        }
        Engine::Input::Of(runtime).Push(down ? Engine::InputEvent::KeyDown(key)
                                             : Engine::InputEvent::KeyUp(key));
        if (down) {
            held.insert(key);
        } else {
            held.erase(key);
        }
    }

    Engine::Runtime& runtime;
    Autoplay::Pilot& pilot;
    glm::vec3 target;
    float distance;
    std::set<int> held;
    long long frame = 0;
};

// Times each frame by hand, without the input's scripting, so the share of the frame budget can be reported
// as a plain figure; `each` sees the game after every frame.
template <class Each>
void RunFrames(benchmark::State& state, Engine::Runtime& runtime, Strafe& strafe, Each each) {
    double seconds = 0.0;
    for (auto _ : state) {
        strafe.Push();
        const auto start = std::chrono::steady_clock::now();
        runtime.Step(frameTime);
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        each();
    }
    // 0.01 is 1% of a 60 Hz frame.
    state.counters["frame_budget_share"] =
        seconds / static_cast<double>(state.iterations()) / frameBudgetSeconds;
}

void GameFrameWhileWalkingAndMining(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "ironworks-bench-mining").string();
    {
        Engine::Runtime runtime;
        Bench::BootShippedGame(runtime, folder);
        Autoplay::Pilot pilot(runtime, false);
        const glm::vec3 iron = DepositCentre(1);
        if (!StepUntil(runtime, 900, [&] { return pilot.Walk(iron, 2.6f); }) ||
            !StepUntil(runtime, 240, [&] { return pilot.Look(iron, 0.5f); })) {
            state.SkipWithError("the player did not get to the iron deposit");
            return;
        }
        pilot.PressMouse();
        runtime.Step(frameTime);
        const auto* resources = Core::BoxControllers::GetController<Gameplay::ResourceController>();
        const auto* laser =
            pilot.GetPlayer()->GetGameObject().GetComponentInChildren<Entities::LaserCutter>();
        const int ironBefore = resources->GetCountResource(TypeResource::Iron);
        Strafe strafe(runtime, pilot, iron, 2.6f);
        long long cutting = 0;
        RunFrames(state, runtime, strafe, [&] { cutting += laser->GetResourceMine() != nullptr ? 1 : 0; });
        const auto frames = static_cast<double>(state.iterations());
        state.counters["cutting_share"] = static_cast<double>(cutting) / frames;
        state.counters["iron_per_minute"] =
            (resources->GetCountResource(TypeResource::Iron) - ironBefore) / (frames * frameTime / 60.0);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(GameFrameWhileWalkingAndMining)->UseManualTime()->Unit(benchmark::kMicrosecond);

void GameFrameWhileCarryingAPreview(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "ironworks-bench-preview").string();
    {
        // Enough buildings held that one is always there to carry.
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/SaveGame.json")
            << R"({"BuildingsInInventory":[{"TypeBuilding":0,"Count":5}]})";
        Engine::Runtime runtime;
        Bench::BootShippedGame(runtime, folder);
        Autoplay::Pilot pilot(runtime, false);
        const glm::vec3 deposit = DepositCentre(2);
        if (!StepUntil(runtime, 900, [&] { return pilot.Walk(deposit, 3.0f); }) ||
            !StepUntil(runtime, 240, [&] { return pilot.Look(deposit, 0.5f); })) {
            state.SkipWithError("the player did not get to the free deposit");
            return;
        }
        pilot.Tap('1');
        runtime.Step(frameTime);
        const Entities::PlayerSystem::Player& player = *pilot.GetPlayer();
        if (player.GetBuildingForBuild() == nullptr) {
            state.SkipWithError("no preview was carried");
            return;
        }
        Strafe strafe(runtime, pilot, deposit, 3.0f);
        long long snapped = 0;
        RunFrames(state, runtime, strafe,
                  [&] { snapped += player.GetSceneObjectForBuild() != nullptr ? 1 : 0; });
        state.counters["snapped_share"] =
            static_cast<double>(snapped) / static_cast<double>(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(GameFrameWhileCarryingAPreview)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
