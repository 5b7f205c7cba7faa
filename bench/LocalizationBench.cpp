// A localization lookup by id in the current language, over the shipped texts.
#include <benchmark/benchmark.h>

#include "engine/core/Platform.h"
#include "engine/core/Runtime.h"
#include "game/services/Localizator.h"

namespace {

void LookUpText(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Platform::Of(runtime).SetContentPath(IRONWORKS_CONTENT_DIR);
    runtime.CreateObject("Localizator").AddComponent<Localization::Localizator>().Init(TypeLanguage::EN);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Localization::Localizator::GetTextUI("TakeResourceFromFactory"));
    }
}
BENCHMARK(LookUpText);

}  // namespace
