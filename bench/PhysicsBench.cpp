// One character's walking step with gravity among the shipped level's boxes, and a ray cast there.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "game/scenes/LevelContent.h"

namespace {

constexpr double frameTime = 1.0 / 60.0;

void AddBox(Engine::Runtime& runtime, const std::string& name, glm::vec3 position, glm::vec3 size) {
    Engine::GameObject& object = runtime.CreateObject(name);
    object.GetTransform().SetPosition(position);
    object.AddComponent<Engine::BoxCollider>().size = size;
}

// The level's solid boxes as the game scene builds them: ground, deposits and the converter box.
void BuildLevel(Engine::Runtime& runtime) {
    const Scenes::LevelData level = Scenes::LoadLevel(IRONWORKS_CONTENT_DIR);
    AddBox(runtime, "Ground", level.ground.position, level.ground.size);
    for (const Scenes::DepositData& deposit : level.deposits) {
        AddBox(runtime, "Deposit " + std::to_string(deposit.id), deposit.position, deposit.size);
    }
    AddBox(runtime, "ConverterBox", level.converterBox.box.position, level.converterBox.box.size);
}

// A frame whose only work is the Physics phase: the boxes synced, then one character walking. On open
// ground (argument 0) it walks a circle of about 4 m; against a deposit (argument 1) it walks round the
// first iron deposit while pressing into it, so every step slides along a wall.
void CharacterWalkStep(benchmark::State& state) {
    const bool pressing = state.range(0) == 1;
    Engine::Runtime runtime;
    BuildLevel(runtime);
    const glm::vec3 deposit = Scenes::LoadLevel(IRONWORKS_CONTENT_DIR).deposits.front().position;
    Engine::GameObject& walker = runtime.CreateObject("Walker");
    walker.GetTransform().SetPosition(pressing ? deposit + glm::vec3(-2.0f, -deposit.y, 0.0f)
                                               : glm::vec3(18.0f, 0.0f, 16.0f));
    auto& character = walker.AddComponent<Engine::CharacterController>();
    runtime.Step(frameTime);
    float heading = 0.0f;
    long long againstSomething = 0;
    long long grounded = 0;
    for (auto _ : state) {
        glm::vec3 velocity;
        if (pressing) {
            glm::vec3 inward = deposit - walker.GetTransform().GetPosition();
            inward.y = 0.0f;
            inward = glm::normalize(inward);
            velocity = 5.0f * glm::normalize(inward + glm::vec3(-inward.z, 0.0f, inward.x));
        } else {
            heading += 0.02f;
            velocity = {5.0f * std::cos(heading), 0.0f, 5.0f * std::sin(heading)};
        }
        character.SetWalkVelocity(velocity);
        runtime.Step(frameTime);
        againstSomething +=
            Engine::HasFlag(character.GetCollisionFlags(), Engine::CollisionFlags::Sides) ? 1 : 0;
        grounded += character.IsGrounded() ? 1 : 0;
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["colliders"] = Engine::Physics::Of(runtime).ColliderCount();
    state.counters["sides_share"] = static_cast<double>(againstSomething) / steps;
    state.counters["grounded_share"] = static_cast<double>(grounded) / steps;
}
BENCHMARK(CharacterWalkStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
