#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Scene.h"

namespace testing_support {

// Writes down each scene's name, after a prefix, as the engine builds it.
class SceneRecord : public engine::EngineSystem {
public:
    explicit SceneRecord(std::vector<std::string>& out, std::string prefix = "")
        : m_out(out), m_prefix(std::move(prefix)) {}
    void SceneBuilding(const engine::Scene& scene) override {
        m_out.push_back(m_prefix + scene.Name());
    }

private:
    std::vector<std::string>& m_out;
    std::string m_prefix;
};

}  // namespace testing_support
