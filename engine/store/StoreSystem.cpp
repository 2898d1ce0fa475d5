/*
 * Keeps a store batch open from each scene change until the next physics step begins.
 */
#include "engine/store/StoreSystem.h"

namespace engine {

void StoreSystem::BetweenScenes() {
    // Ending the old batch first hands its writes over before the durable point.
    m_sceneStart.reset();
    m_store.DurablePoint();
    m_sceneStart.emplace(m_store);
}

void StoreSystem::BeforePhysics(Scene&) {
    m_sceneStart.reset();
}

void StoreSystem::PauseChanged(Engine&, bool paused) {
    if (paused) m_store.DurablePoint();
}

}  // namespace engine
