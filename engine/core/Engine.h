#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Time.h"

namespace engine {

struct Input;
class Log;
class Random;
class Scene;
class SceneRegistry;
class Store;
class AudioDevice;
class DeviceServices;
class Assets;

// The services a platform hands the engine; they outlive it. A service left out (a test
// that needs no sound, say) throws std::logic_error when something asks for it.
struct EngineServices {
    Store* store = nullptr;
    AudioDevice* audio = nullptr;
    DeviceServices* device = nullptr;
    Assets* assets = nullptr;
};

// Runs the scenes of the game frame by frame:
// 1 input (sampled by the platform before Frame), 2 a requested scene change,
// 3 started hooks, 4 fixed physics steps (ticks, then triggers), 5 frame ticks,
// 6 sequences waiting for a frame or seconds, 7 drawing, 8 end-of-frame sequences,
// 9 removals.
// Why the game is paused; it runs again once no reason holds.
enum class PauseReason : uint8_t {
    Player = 1 << 0,      // the player's pause (P, a controller's Start, the run's overlay)
    Advert = 1 << 1,      // a full-screen advert covers the game
    Background = 1 << 2,  // the window is hidden, minimised or unfocused; the app or page
                          // went to the background
};

class Engine {
public:
    Engine(const SceneRegistry& scenes, EngineServices services, uint32_t seed);
    ~Engine();

    void AddSystem(EngineSystem& system) { m_systems.push_back(&system); }

    Time& GetTime() { return m_time; }
    Random& GetRandom();
    Log& GetLog();
    Input& GetInput();
    Store& GetStore() { return Need(m_services.store, "settings store"); }
    AudioDevice& Audio() { return Need(m_services.audio, "audio device"); }
    DeviceServices& Device() { return Need(m_services.device, "device services"); }
    // Null when the engine was given none (a fixture's interface without a device).
    DeviceServices* FindDevice() { return m_services.device; }
    Assets& GetAssets() { return Need(m_services.assets, "assets"); }
    const SceneRegistry& Scenes() const { return m_scenes; }

    Scene* CurrentScene() { return m_scene.get(); }
    // Replaces the current scene at the start of the next frame. Unknown names throw
    // std::invalid_argument.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads over one frame, then replaces the current scene as soon as it is ready.
    void LoadSceneInBackground(std::string_view name);
    bool SceneChangePending() const { return m_pending >= 0; }

    void Frame(float frameTime);

    // A pause stops the game clock (time scale 0: no physics, sequences stand, the chrono
    // and sound hold) and tells every system; the unscaled clock and the interface go on.
    // While an advert or the background pauses the game, its behaviours see no input.
    void SetPaused(PauseReason reason, bool paused);
    bool Paused() const { return m_pauses != 0; }
    bool PausedFor(PauseReason reason) const {
        return (m_pauses & static_cast<uint8_t>(reason)) != 0;
    }
    // The platform's word that the app went to the background or came back.
    void SetInBackground(bool background) { SetPaused(PauseReason::Background, background); }

private:
    template <class T>
    static T& Need(T* service, const char* what) {
        if (!service) ThrowMissing(what);
        return *service;
    }
    [[noreturn]] static void ThrowMissing(const char* what);
    void ChangeScene();
    // The generator, the log and the input: their headers stay out of this one.
    struct Parts;

    const SceneRegistry& m_scenes;
    EngineServices m_services;
    Time m_time;
    std::unique_ptr<Parts> m_parts;
    std::vector<EngineSystem*> m_systems;
    std::unique_ptr<Scene> m_scene;
    int m_pending = -1;
    int m_pendingFrames = 0;  // frames to wait before a background load completes
    float m_accumulator = 0.0f;
    uint8_t m_pauses = 0;
};

}  // namespace engine
