#pragma once

#include <functional>

#include "RecordingDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

namespace audio_test {

// An engine playing through a recording silent device, with the audio system on the
// frame clock; the first frame builds the test's scene.
struct AudioScene {
    RecordingDevice device;
    engine::AudioSystem system;
    testing_support::TestEngine t;

    explicit AudioScene(std::function<void(engine::Scene&)> build, float dt = 1.0f / 60.0f)
        : t(std::move(build), {.audio = &device}) {
        t.Engine().AddSystem(system);
        t.Frame(dt);
    }

    bool Playing(size_t started) const {
        return device.IsPlaying(device.started.at(started).voice);
    }
    float Volume(size_t started) const { return device.Volume(device.started.at(started).voice); }
};

}  // namespace audio_test
