#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class Object;

// One playing of a clip on a device. Ids are never reused; kNoVoice is never playing.
using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

// The groups of the mix: each source plays in one, and each group has its own level, so the
// music, the engine's drone, the effects and the interface's clicks are balanced in one place.
enum class MixGroup : uint8_t { Effects, Music, Engine, Interface };
inline constexpr size_t kMixGroups = 4;

// The sound output the audio sources play through: a sound card, or a silent one that
// only keeps time. Asking about a stopped or finished voice is harmless.
class AudioDevice {
public:
    using PlayListener = std::function<void(const AudioClip& clip, std::string_view sourcePath)>;

    virtual ~AudioDevice() = default;

    // Starts the clip at once at volume 0..1. kNoVoice when every voice is taken.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // The volume a voice plays at now; 0 once it is not playing.
    virtual float Volume(VoiceId voice) const = 0;
    // Called once a frame with the frame's time.
    virtual void Update(float frameTime) = 0;
    // Pauses every voice under way where it is, or lets them go on; a paused voice still
    // counts as playing.
    virtual void SetPaused(bool paused) = 0;

    // A group's level, 0..1, multiplies the volume of every source of the group from its
    // next play or volume change on. Throws std::invalid_argument outside 0..1.
    void SetGroupLevel(MixGroup group, float level);
    float GroupLevel(MixGroup group) const { return m_levels[static_cast<size_t>(group)]; }

    // Hears of every clip an audio source plays, with the source object's path: the
    // event record of a headless run lists the sounds.
    void SetPlayListener(PlayListener listener) { m_playListener = std::move(listener); }
    void ReportPlayed(const AudioClip& clip, const Object& source) const;

private:
    PlayListener m_playListener;
    std::array<float, kMixGroups> m_levels{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace engine
