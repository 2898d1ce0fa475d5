#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/services/HeadlessDeviceServices.h"
#include "engine/services/ads/AdsClient.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/UiSystem.h"
#include "game/outside/AdSettings.h"
#include "tests/support/SceneRecord.h"

namespace flow_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A silent clip of the given length in seconds (a hundred samples a second).
inline engine::AudioClip Clip(std::string name, float seconds) {
    return engine::AudioClip(std::move(name), 100, 1,
                             std::vector<int16_t>(static_cast<size_t>(seconds * 100.0f), 0));
}

// A game of several scenes on a fixed clock: a memory store, a silent audio device, a
// headless device of a chosen screen size and, unless told otherwise, the advertising
// client in test mode with the game's placements. It records every scene built, every log
// line and every clip played, with the running time.
class FlowWorld {
public:
    struct Played {
        std::string clip;
        float at;
    };

    explicit FlowWorld(glm::ivec2 screen = {1080, 1920}) : device(screen, false, "test.flow") {
        ui.SetScreenSize(screen.x, screen.y);
    }

    void Add(std::string name, engine::SceneBuilder builder) {
        scenes.Add(std::move(name), std::move(builder));
    }

    // Builds the engine and its first scene; the first frame has run when it returns.
    void Start(std::string_view first, uint32_t seed = 1, bool withAds = true,
               engine::AdsConfiguration ads = game::AdSettings::Configuration()) {
        engine = std::make_unique<engine::Engine>(
            scenes, engine::EngineServices{.store = &store, .audio = &audio, .device = &device},
            seed);
        engine->AddSystem(ui);
        engine->AddSystem(audioSystem);
        if (withAds) client = std::make_unique<engine::AdsClient>(*engine, std::move(ads));
        engine->AddSystem(sceneRecord);
        engine->GetLog().SetListener([this](std::string_view line) { log.emplace_back(line); });
        audio.SetPlayListener([this](const engine::AudioClip& clip, std::string_view) {
            played.push_back({clip.Name(), engine->GetTime().RunningTime()});
        });
        engine->LoadScene(first);
        Frame();
    }

    void Frame() { engine->Frame(kFrame); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Frames for these seconds and one more, so that a wait of exactly this long, summed
    // frame by frame in float, is over.
    void Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)) + 1); }

    engine::Scene& Scene() { return *engine->CurrentScene(); }
    engine::AdsClient& Ads() { return *client; }
    bool Logged(std::string_view line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> names;
        for (const Played& p : played)
            names.push_back(p.clip);
        return names;
    }

    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::HeadlessDeviceServices device;
    engine::UiSystem ui;
    engine::AudioSystem audioSystem;
    engine::SceneRegistry scenes;
    std::vector<std::string> loads;
    testing_support::SceneRecord sceneRecord{loads};
    std::vector<std::string> log;
    std::vector<Played> played;
    // Last, so that they go first: the client before the engine, the engine before the
    // services it was given.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::AdsClient> client;
};

// Every report of the advertising service, as text: "ready BannerMainMenu", "error ...",
// "started video", "finished video Finished".
class ReportLog : public engine::AdsListener {
public:
    void AdsReady(std::string_view id) override { reports.push_back("ready " + std::string(id)); }
    void AdsError(std::string_view message) override {
        reports.push_back("error " + std::string(message));
    }
    void AdsStarted(std::string_view id) override {
        reports.push_back("started " + std::string(id));
    }
    void AdsFinished(std::string_view id, engine::ShowResult result) override {
        static constexpr const char* kNames[] = {"Failed", "Skipped", "Finished"};
        reports.push_back("finished " + std::string(id) + " " + kNames[static_cast<int>(result)]);
    }
    // The reports that start with a prefix ("finished", "ready").
    std::vector<std::string> Of(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& r : reports) {
            if (r.starts_with(prefix)) out.push_back(r);
        }
        return out;
    }

    std::vector<std::string> reports;
};

}  // namespace flow_test
