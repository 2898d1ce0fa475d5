/*
 * Fills the scene registry, prefabs and store once the bench window exists, then lets the
 * autopilot act ahead of each engine frame.
 */
#include "bench/support/WindowedGame.h"

#include "scenes/AircraftPrefabs.h"
#include "scenes/SceneList.h"

namespace bench {

WindowedGame::WindowedGame(const std::filesystem::path& assetRoot, uint32_t seed)
    : m_window(m_scenes, assetRoot, seed, true) {
    scenes::RegisterScenes(m_scenes);
    scenes::RegisterAircraftPrefabs(m_window.Assets());
    engine::MemoryStore& store = m_window.Store();
    store.SetInt("AlreadyPlay", 1);
    store.SetString("Difficulty", "Normal");
    store.SetString("Plane", "SpowithF1Camel");
}

void WindowedGame::Step() {
    m_pilot.BeforeFrame(m_window.Engine());
    // Nothing is shown yet: the caller does that through Window().Show().
    m_window.Step();
}

}  // namespace bench
