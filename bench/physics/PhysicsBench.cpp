#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Object;

// One trigger detection of a run-like scene: the player, the enemy and a missile carry
// bodies; the track carries `range(0)` obstacles, some turned, with a pickup every tenth.
void TriggerDetection(benchmark::State& state) {
    engine::SceneRegistry registry;
    engine::Engine engine(registry, {}, 1);
    engine::Scene scene(engine, "Bench", 0);

    Object& rig = scene.CreateObject("Rig");
    rig.AddComponent<engine::Body>();
    Object& player = scene.CreateObject("Player", &rig);
    auto& hull = player.AddComponent<engine::CapsuleCollider>();
    hull.isTrigger = true;
    hull.direction = engine::CapsuleCollider::Axis::Z;
    for (const char* name : {"Enemy", "Missile"}) {
        Object& o = scene.CreateObject(name);
        o.GetTransform().SetLocalPosition({2, 0, 3});
        o.AddComponent<engine::Body>();
        o.AddComponent<engine::CapsuleCollider>().isTrigger = true;
    }
    const int obstacles = static_cast<int>(state.range(0));
    for (int i = 0; i < obstacles; ++i) {
        Object& o = scene.CreateObject("Obstacle");
        o.GetTransform().SetLocalPosition({(i % 9) - 4.0f, 0, 450.0f * i / obstacles});
        o.GetTransform().SetLocalEulerAngles({0, 15.0f * (i % 6), 0});
        if (i % 10 == 0) {
            o.AddComponent<engine::SphereCollider>().isTrigger = true;
        } else {
            o.AddComponent<engine::BoxCollider>().SetSize({1, 3, 1});
        }
    }

    engine::PhysicsWorld physics;
    int step = 0;
    for (auto _ : state) {
        // The player sweeps sideways over the first obstacles, meeting some on each pass.
        rig.GetTransform().SetLocalPosition({-5.0f + 0.2f * (step++ % 50), 0, 0});
        physics.AfterPhysicsTicks(scene);
    }
    state.SetItemsProcessed(state.iterations() * (obstacles + 3));
}

BENCHMARK(TriggerDetection)->Arg(100)->Arg(400)->Arg(1600);

}  // namespace
