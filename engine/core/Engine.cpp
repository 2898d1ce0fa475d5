/*
 * Drives the game one frame at a time, calling the systems in the order they were added at fixed
 * points around the scene's own hooks. Scene requests are only recorded when made; a later Frame
 * carries them out near its start, so the scene being ticked is not replaced under its behaviours.
 * Pausing works through the time scale: a paused frame still runs all its stages, but with a
 * scaled time of zero.
 */
#include "engine/core/Engine.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"

namespace engine {

struct Engine::Parts {
    explicit Parts(uint32_t seed) : random(seed) {}
    Random random;
    Log log;
    Input input;
};

Engine::Engine(const SceneRegistry& scenes, EngineServices services, uint32_t seed)
    : m_scenes(scenes), m_services(services), m_parts(std::make_unique<Parts>(seed)) {}

Engine::~Engine() {
    // Systems are usually made after the engine and so are gone by now; the last scene's
    // destroyed hooks (a paused run letting go of its pause) must not reach them.
    m_systems.clear();
    m_scene.reset();
}

Random& Engine::GetRandom() {
    return m_parts->random;
}

Log& Engine::GetLog() {
    return m_parts->log;
}

Input& Engine::GetInput() {
    return m_parts->input;
}

void Engine::ThrowMissing(const char* what) {
    throw std::logic_error(std::string("the engine was started without ") + what);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= m_scenes.Count()) {
        throw std::invalid_argument("no scene at build position " + std::to_string(buildIndex));
    }
    // A later request replaces an earlier one, and also cancels the wait of a background load.
    m_pending = buildIndex;
    m_pendingFrames = 0;
}

void Engine::LoadScene(std::string_view name) {
    auto index = m_scenes.IndexOf(name);
    if (!index) throw std::invalid_argument("unknown scene \"" + std::string(name) + "\"");
    LoadScene(*index);
}

void Engine::LoadSceneInBackground(std::string_view name) {
    LoadScene(name);
    // Set after LoadScene, which zeroes it. The next Frame counts it down and the one after
    // changes the scene.
    m_pendingFrames = 1;
}

void Engine::ChangeScene() {
    int index = m_pending;
    // Cleared before any hook or builder runs, so a scene they ask for stays pending for the next
    // Frame.
    m_pending = -1;
    m_scene.reset();  // the old scene's destroyed hooks run before the new one exists
    // Time left over from the old scene must not give the new one an early physics step.
    m_accumulator = 0.0f;
    for (EngineSystem* s : m_systems)
        s->BetweenScenes();
    m_scene = std::make_unique<Scene>(*this, m_scenes.NameAt(index), index);
    for (EngineSystem* s : m_systems)
        s->SceneBuilding(*m_scene);
    m_scene->Build(m_scenes.BuilderAt(index));
    for (EngineSystem* s : m_systems)
        s->SceneStarted(*m_scene);
}

void Engine::SetPaused(PauseReason reason, bool paused) {
    const bool was = Paused();
    const auto bit = static_cast<uint8_t>(reason);
    m_pauses = paused ? (m_pauses | bit) : (m_pauses & ~bit);
    // Systems hear only of a change of the whole state. With Player and Advert both set (bits 1
    // and 2, together 3), clearing Advert leaves 1: still paused, so nothing is announced.
    if (Paused() == was) return;
    m_time.timeScale = Paused() ? 0.0f : 1.0f;
    for (EngineSystem* s : m_systems)
        s->PauseChanged(*this, Paused());
}

void Engine::Frame(float unscaledFrameTime) {
    // Fixed for the whole frame: a pause set by a tick below changes the scaled time only from the
    // next Frame on.
    const float frameTime = unscaledFrameTime * m_time.timeScale;
    m_time.unscaledFrameTime = unscaledFrameTime;
    m_time.frameTime = frameTime;
    m_time.runningTime += frameTime;
    m_time.unscaledRunningTime += unscaledFrameTime;
    ++m_time.frameCount;
    if (m_scene) m_scene->Sequences().BeginFrame();

    if (m_pending >= 0) {
        if (m_pendingFrames > 0) {
            --m_pendingFrames;
        } else {
            ChangeScene();
        }
    }
    if (m_scene) {
        Scene& scene = *m_scene;
        scene.RunStartedHooks();

        for (EngineSystem* s : m_systems)
            s->BeforePhysics(scene);
        m_accumulator += frameTime;
        // A frame worth two and a half steps runs two and keeps the half for the next. While
        // paused nothing is added and less than a step remains, so no step runs.
        while (m_accumulator >= Time::kFixedStep) {
            m_accumulator -= Time::kFixedStep;
            scene.ForEachTickable([](Behaviour& b) { b.PhysicsTick(); });
            for (EngineSystem* s : m_systems)
                s->AfterPhysicsTicks(scene);
        }

        for (EngineSystem* s : m_systems)
            s->BeforeFrameTicks(scene);
        // The interface has had its presses (an advert's own controls); the game under an
        // advert or in the background hears nothing for the rest of the frame.
        const bool withheld = PausedFor(PauseReason::Advert) || PausedFor(PauseReason::Background);
        Input sampled;
        // Swaps the contents, so references from GetInput stay valid but read a fresh Input.
        // withheld is decided once, so a tick that changes the pause cannot upset the swap back,
        // which must come before EndFrame for that to act on the real input.
        if (withheld) std::swap(m_parts->input, sampled);
        scene.ForEachTickable([](Behaviour& b) { b.FrameTick(); });
        for (EngineSystem* s : m_systems)
            s->AfterFrameTicks(scene, frameTime);

        scene.Sequences().ResumeFrameWaiters(frameTime);
        for (EngineSystem* s : m_systems)
            s->Draw(scene);
        scene.Sequences().ResumeEndOfFrameWaiters();
        scene.FlushRemovals();
        if (withheld) std::swap(m_parts->input, sampled);
    }
    m_parts->input.EndFrame();
}

}  // namespace engine
