// A frame with 1,000, 3,000 and 10,000 placed factories extracting (10 s of game time), and a ray cast
// against the shipped level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/ShippedGame.h"
#include "engine/physics/Physics.h"
#include "game/core/BoxControllers.h"
#include "game/core/EventsController.h"
#include "game/economy/ResourceController.h"
#include "game/entities/Factory.h"
#include "game/player/CreatorController.h"
#include "game/player/FactoriesController.h"
#include "game/scenes/Templates.h"
#include "game/services/LoadSaveManager.h"

namespace {

constexpr double frameTime = 1.0 / 60.0;

// Only the range loop near the end counts towards the reported frame time; building the world, the
// deposits and their factories happens before it.
void FrameWithFactories(benchmark::State& state) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / "ironworks-bench-factories").string();
    const Scenes::TemplateValues values = Scenes::LoadTemplateValues(IRONWORKS_CONTENT_DIR);
    Engine::Runtime runtime;
    runtime.CreateObject("LoadSaveManager").AddComponent<Core::LoadSaveManager>(folder);
    // The folder's name is the same on each run, so a run that ended before its own clean-up could
    // leave saves behind; they go before the controllers are set up.
    Core::LoadSaveManager::DeleteAllSave(false);
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    Core::EventsController events;
    Gameplay::ResourceController resources;
    Gameplay::CreatorController creator;
    creator.factoryTemplate = Scenes::MakeFactoryTemplate(values);
    Gameplay::FactoriesController factories;
    // The loop below reaches the creator and the factories through GetController, so they have to
    // be registered before it.
    Core::BoxControllers::InitControllers({&events, &resources, &creator, &factories});
    runtime.Step(frameTime);
    runtime.Step(frameTime);
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject& object = runtime.CreateObject("Deposit");
        // A grid 40 deposits wide, 3 units apart both ways: deposit 85 is in column 5 of row 2, at
        // x 15, z 6.
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 40) * 3.0f, 0.0f, static_cast<float>(i / 40) * 3.0f});
        Scenes::DepositData deposit{i, TypeResource::Iron, 1000, 1.0f, {}, {1.0f, 1.0f, 1.0f}, false, {}};
        auto& mine = Scenes::DressDeposit(object, deposit, values);
        auto* factory = Core::BoxControllers::GetController<Gameplay::CreatorController>()->CreateBuilding(
            TypeBuilding::FactoryIron);
        factory->StartMine(mine, 0);
        Core::BoxControllers::GetController<Gameplay::FactoriesController>()->AddFactory(*factory);
    }
    // The new factories' first two frames start them, and starting builds each one's gauge: that is their
    // making, not a frame with them at work, so it is timed apart.
    const auto started = std::chrono::steady_clock::now();
    runtime.Step(frameTime);
    runtime.Step(frameTime);
    state.counters["start_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    for (auto _ : state) {
        runtime.Step(frameTime);
    }
    // Includes the four steps made before the loop: 604 steps of 1/60 s come to about 10.07 s, not
    // 10.
    state.counters["game_seconds"] = runtime.Time();
    std::filesystem::remove_all(folder);
}
// The iteration count is fixed so that each size plays the same stretch of game time, however slow
// its frames are.
BENCHMARK(FrameWithFactories)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

void RaycastAgainstTheLevel(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "ironworks-bench-ray").string();
    Engine::Runtime runtime;
    Bench::BootShippedGame(runtime, folder);
    Engine::Physics& physics = Engine::Physics::Of(runtime);
    const glm::vec3 eye(18.0f, 1.6f, 16.0f);
    // The offset from eye to target, (5, -1, 5), is not normalised here; its length is about 7.1,
    // well within the cast's reach of 30.
    const glm::vec3 towardIron = glm::vec3(23.0f, 0.6f, 21.0f) - eye;
    int hits = 0;
    for (auto _ : state) {
        hits += physics.Raycast(eye, towardIron, 30.0f, Engine::allLayers).has_value() ? 1 : 0;
    }
    state.counters["colliders"] = physics.ColliderCount();
    // The same ray is cast each time and the runtime is not stepped in between, so the share
    // should be 1 or 0; at 0 the time measured is that of a miss.
    state.counters["hit_share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(RaycastAgainstTheLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
