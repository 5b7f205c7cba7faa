// Frames: a scene of 1,000 objects with every-frame hooks; the shipped game scene with a full input queue;
// the sweep of a few destroyed objects in scenes of growing size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/ShippedGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "game/core/BoxControllers.h"

namespace {

constexpr double frameTime = 1.0 / 60.0;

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
    runtime.Step(frameTime);
    for (auto _ : state) {
        runtime.Step(frameTime);
    }
    benchmark::DoNotOptimize(runtime.FrameCount());
}
BENCHMARK(StepThousandObjects);

// What a busy player sends in one frame: keys, mouse motion, two fingers on the screen.
std::vector<Engine::InputEvent> FullQueue() {
    using Engine::InputEvent;
    std::vector<InputEvent> events;
    for (int key : {'w', 'a', 's', 'd', 'e', ' ', 'r', '1'}) {
        events.push_back(InputEvent::KeyDown(key));
        events.push_back(InputEvent::KeyUp(key));
    }
    for (int i = 0; i < 16; ++i) {
        events.push_back(InputEvent::MouseMotion({960.0f + i, 540.0f}, {1.0f, 0.5f}));
    }
    for (int finger = 1; finger <= 2; ++finger) {
        const glm::vec2 at(300.0f * finger, 900.0f);
        events.push_back(InputEvent::PointerDown(finger, at));
        for (int i = 0; i < 6; ++i) {
            events.push_back(InputEvent::PointerMove(finger, at + glm::vec2(4.0f * i, -3.0f * i)));
        }
        events.push_back(InputEvent::PointerUp(finger, at + glm::vec2(24.0f, -18.0f)));
    }
    return events;
}

void StepGameSceneWithFullInputQueue(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "ironworks-bench-step").string();
    {
        Engine::Runtime runtime;
        Bench::BootShippedGame(runtime, folder);
        const std::vector<Engine::InputEvent> queue = FullQueue();
        Engine::Input& input = Engine::Input::Of(runtime);
        for (auto _ : state) {
            for (const Engine::InputEvent& event : queue) {
                input.Push(event);
            }
            runtime.Step(frameTime);
        }
        state.counters["events_per_frame"] = static_cast<double>(queue.size());
        state.counters["objects"] = static_cast<double>(runtime.ObjectCount());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StepGameSceneWithFullInputQueue)->Unit(benchmark::kMicrosecond);

// Ten objects destroyed and swept per frame; the cost should not grow with the objects that stay (plain
// objects, so the frame's hook passes have nothing to walk).
void SweepTenAmong(benchmark::State& state) {
    Engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        runtime.CreateObject("Stays");
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Engine::GameObject*> doomed;
        for (int i = 0; i < 10; ++i) {
            doomed.push_back(&runtime.CreateObject("Goes"));
            doomed.back()->AddComponent<Spinner>().SetEnabled(false);
        }
        state.ResumeTiming();
        for (Engine::GameObject* object : doomed) {
            runtime.Destroy(*object);
        }
        runtime.Step(frameTime);
    }
}
BENCHMARK(SweepTenAmong)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
