// Save() of a realistic record and of one with 1,000 placed factories: the whole record serialised and
// written with its flush to the disk.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"
#include "game/services/LoadSaveManager.h"

namespace {

void SaveRecord(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "ironworks-bench-save").string();
    Engine::Runtime runtime;
    runtime.CreateObject("LoadSaveManager").AddComponent<Core::LoadSaveManager>(folder);
    runtime.CreateObject("BoxControllers").AddComponent<Core::BoxControllers>();
    Core::LoadSaveManager::DeleteAllSave(false);
    Core::LoadSaveManager::SetResources(
        std::make_shared<std::vector<SaveSystem::ResourceData>>(std::vector<SaveSystem::ResourceData>{
            {TypeResource::Iron, 12}, {TypeResource::Stone, 4}, {TypeResource::Gears, 2}}));
    Core::LoadSaveManager::SetBuildingsInInventory(std::make_shared<std::vector<SaveSystem::BuildingData>>(
        std::vector<SaveSystem::BuildingData>{{TypeBuilding::FactoryIron, 1}}));
    auto factories = std::make_shared<std::vector<SaveSystem::FactoryData>>();
    for (int i = 0; i < state.range(0); ++i) {
        factories->push_back({i, i % 21});
    }
    Core::LoadSaveManager::SetFactoriesData(factories);
    for (auto _ : state) {
        Core::LoadSaveManager::Save();
    }
    std::filesystem::remove_all(folder);
}
// Three factories is a player's save mid-game.
BENCHMARK(SaveRecord)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
