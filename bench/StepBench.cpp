// One frame of a scene of 1,000 objects, each with an every-frame hook.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class Spinner final : public Engine::Component {
protected:
    void Update() override {
        Engine::Transform& transform = GetTransform();
        transform.SetLocalPosition(transform.GetLocalPosition() + glm::vec3(0.0f, 0.01f, 0.0f));
    }
};

void StepThousandObjects(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        runtime.CreateObject("Object").AddComponent<Spinner>();
    }
    runtime.Step(1.0 / 60.0);
    for (auto _ : state) {
        runtime.Step(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(runtime.FrameCount());
}
BENCHMARK(StepThousandObjects);

}  // namespace
