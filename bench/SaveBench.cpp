// Save() on the frame, for a realistic record and for ones with 1,000 and 10,000 placed factories: the record
// copied and handed to the writer thread, which serialises and writes it off the frame.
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
    // The last write lands before its folder goes.
    Core::LoadSaveManager::Flush();
    std::filesystem::remove_all(folder);
}
// Three factories is a player's save mid-game.
BENCHMARK(SaveRecord)->Arg(3)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
