#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The system's default sound output through OpenAL, or nullptr with the reason in
// `reason` when there is none (a machine without a sound card): the caller then goes on
// with a SilentAudioDevice. Its voices end in real time, on OpenAL's own clock, and its
// Play throws AudioError naming the clip when OpenAL refuses the samples. A clip decoded as
// it plays is read from its bytes until its voice ends, so it must outlive the voice, and
// Update must come often enough (once a frame) to keep its queue fed. One such device at a
// time: it makes its OpenAL context the current one.
std::unique_ptr<AudioDevice> MakeOpenAlAudioDevice(std::string& reason);

}  // namespace engine
