#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Text.h"
#include "tests/support/TestEngine.h"

// A store, a silent device that counts what it plays, and an engine around one scene.
struct StateWorld {
    engine::MemoryStore store;
    engine::SilentAudioDevice audio;
    engine::AudioClip clip{"buy", 22050, 1, std::vector<int16_t>(2205, 1000)};
    std::vector<std::string> played;
    std::unique_ptr<testing_support::TestEngine> t;
    std::unique_ptr<engine::AudioSystem> audioSystem;

    StateWorld() {
        audio.SetPlayListener([this](const engine::AudioClip& c, std::string_view source) {
            played.push_back(c.Name() + "@" + std::string(source));
        });
    }

    // Writes the keys a returning player has, as a second launch would see them.
    void Returning() { store.SetInt("AlreadyPlay", 1); }

    void Build(std::function<void(engine::Scene&)> build) {
        t = std::make_unique<testing_support::TestEngine>(
            std::move(build), engine::EngineServices{.store = &store, .audio = &audio});
        audioSystem = std::make_unique<engine::AudioSystem>();
        t->Engine().AddSystem(*audioSystem);
        t->Frame();
    }
};
