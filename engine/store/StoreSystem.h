#pragma once

#include <optional>

#include "engine/core/EngineSystem.h"
#include "engine/store/Store.h"

namespace engine {

// The store's part in the frame: each scene change and each pause is a durable point, and
// what a new scene writes while it starts (its created and started hooks: the whole first
// launch) is one batch.
class StoreSystem : public EngineSystem {
public:
    explicit StoreSystem(Store& store) : m_store(store) {}

    void BetweenScenes() override;
    void BeforePhysics(Scene& scene) override;
    void PauseChanged(Engine& engine, bool paused) override;

private:
    Store& m_store;
    std::optional<Store::Batch> m_sceneStart;
};

}  // namespace engine
