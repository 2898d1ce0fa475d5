#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace testing_support {

// An engine with one scene, "Test", whose content the test builds; the first frame
// builds it. Services are added by the test where it needs them.
class TestEngine {
public:
    explicit TestEngine(std::function<void(engine::Scene&)> build,
                        engine::EngineServices services = {}, uint32_t seed = 1)
        : m_registry(MakeRegistry(std::move(build))), m_engine(m_registry, services, seed) {
        m_engine.LoadScene("Test");
    }

    engine::Engine& Engine() { return m_engine; }
    engine::Scene& Scene() { return *m_engine.CurrentScene(); }
    void Frame(float dt = 1.0f / 60.0f) { m_engine.Frame(dt); }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i)
            Frame(dt);
    }

private:
    static engine::SceneRegistry MakeRegistry(std::function<void(engine::Scene&)> build) {
        engine::SceneRegistry registry;
        registry.Add("Test", std::move(build));
        return registry;
    }

    engine::SceneRegistry m_registry;
    engine::Engine m_engine;
};

}  // namespace testing_support
