// A localization lookup by id in the current language, over the shipped texts.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "game/scenes/GameContent.h"
#include "game/services/Localizator.h"

namespace {

void LookUpText(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.CreateObject("Localizator")
        .AddComponent<Localization::Localizator>(Scenes::LoadLocalizationTexts(IRONWORKS_CONTENT_DIR))
        .Init(TypeLanguage::EN);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Localization::Localizator::GetTextUI("TakeResourceFromFactory"));
    }
}
BENCHMARK(LookUpText);

}  // namespace
