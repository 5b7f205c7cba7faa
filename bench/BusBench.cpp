// A raise on the event bus with 1, 10 and 100 listeners.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/core/EventsController.h"

namespace {

struct Counter {
    long long total = 0;
    void OnResource(TypeResource, int count) { total += count; }
};

void BusRaise(benchmark::State& state) {
    Core::EventsController events;
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    // The vector has its full size before the first binding, so no counter moves to another
    // address while the bus may still call it.
    for (Counter& counter : counters) {
        events.SubscribeOnChangeResource(Core::Bind(counter, &Counter::OnResource));
    }
    int count = 0;
    for (auto _ : state) {
        events.ChangeResource(TypeResource::Iron, ++count);
    }
    // Using a total after the loop keeps the listeners' additions from being dropped as unused
    // work.
    benchmark::DoNotOptimize(counters.front().total);
}
BENCHMARK(BusRaise)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
