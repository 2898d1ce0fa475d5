#include "engine/platform/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#include <fmt/format.h>

#include <unordered_map>
#include <vector>

#include "engine/audio/AudioError.h"

namespace engine {

namespace {

// A voice id names its slot in the low bits and counts plays above them, so the id of
// a finished voice never matches the slot's next one.
constexpr int kSlotBits = 8;
constexpr VoiceId kSlotMask = (VoiceId{1} << kSlotBits) - 1;

ALint SourceState(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// A paused voice is still under way: its slot is not free and its sound has not ended.
bool SourcePlaying(ALuint source) {
    const ALint state = SourceState(source);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// An OpenAL buffer per clip, made on the clip's first play and kept for the device's
// life; a pool of OpenAL sources, one per voice, reused once their sound ends.
class OpenAlAudioDevice final : public AudioDevice {
public:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context);
    ~OpenAlAudioDevice() override;
    OpenAlAudioDevice(const OpenAlAudioDevice&) = delete;
    OpenAlAudioDevice& operator=(const OpenAlAudioDevice&) = delete;

    VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    float Volume(VoiceId voice) const override;
    void Update(float frameTime) override;
    void SetPaused(bool paused) override;

private:
    struct Slot {
        ALuint source;
        VoiceId voice;  // kNoVoice while free
    };
    // Voices at once; OpenAL Soft itself allows 256 sources.
    static constexpr size_t kMaxVoices = 64;
    static_assert(kMaxVoices <= kSlotMask + 1);

    ALuint BufferFor(const AudioClip& clip);
    Slot* FreeSlot();
    const Slot* Find(VoiceId voice) const;

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::vector<Slot> m_slots;
    std::unordered_map<uint64_t, ALuint> m_buffers;  // by clip id
    uint64_t m_plays = 0;
    bool m_paused = false;
};

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : m_device(device), m_context(context) {
    m_slots.reserve(kMaxVoices);
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (const Slot& slot : m_slots)
        alDeleteSources(1, &slot.source);
    for (const auto& [clip, buffer] : m_buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

VoiceId OpenAlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    ALuint buffer = BufferFor(clip);
    Slot* slot = FreeSlot();
    if (!slot) return kNoVoice;
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot->source, AL_GAIN, volume);
    alSourcePlay(slot->source);
    auto index = static_cast<VoiceId>(slot - m_slots.data());
    slot->voice = (++m_plays << kSlotBits) | index;
    return slot->voice;
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (const Slot* slot = Find(voice)) {
        alSourceStop(slot->source);
        m_slots[voice & kSlotMask].voice = kNoVoice;
    }
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    const Slot* slot = Find(voice);
    return slot && SourcePlaying(slot->source);
}

void OpenAlAudioDevice::SetVolume(VoiceId voice, float volume) {
    if (const Slot* slot = Find(voice)) alSourcef(slot->source, AL_GAIN, volume);
}

float OpenAlAudioDevice::Volume(VoiceId voice) const {
    if (!IsPlaying(voice)) return 0.0f;
    ALfloat gain = 0.0f;
    alGetSourcef(Find(voice)->source, AL_GAIN, &gain);
    return gain;
}

void OpenAlAudioDevice::SetPaused(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    for (const Slot& slot : m_slots) {
        if (slot.voice == kNoVoice) continue;
        const ALint state = SourceState(slot.source);
        if (paused && state == AL_PLAYING) alSourcePause(slot.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(slot.source);
    }
}

void OpenAlAudioDevice::Update(float /*frameTime*/) {
    // OpenAL mixes on its own clock; finished voices free their slots when looked for.
}

ALuint OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = m_buffers.find(clip.Id()); it != m_buffers.end()) return it->second;
    alGetError();  // clear what earlier calls left
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    alBufferData(buffer, clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])),
                 clip.SampleRate());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        throw AudioError(fmt::format("clip \"{}\": OpenAL refuses its samples (AL error {:#x})",
                                     clip.Name(), error));
    }
    m_buffers.emplace(clip.Id(), buffer);
    return buffer;
}

OpenAlAudioDevice::Slot* OpenAlAudioDevice::FreeSlot() {
    for (Slot& slot : m_slots) {
        if (slot.voice == kNoVoice || !SourcePlaying(slot.source)) return &slot;
    }
    if (m_slots.size() == kMaxVoices) return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    m_slots.push_back({source, kNoVoice});
    return &m_slots.back();
}

const OpenAlAudioDevice::Slot* OpenAlAudioDevice::Find(VoiceId voice) const {
    size_t index = voice & kSlotMask;
    if (voice == kNoVoice || index >= m_slots.size() || m_slots[index].voice != voice) {
        return nullptr;
    }
    return &m_slots[index];
}

}  // namespace

std::unique_ptr<AudioDevice> MakeOpenAlAudioDevice(std::string& reason) {
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    std::string what = fmt::format("the sound output \"{}\"", name ? name : "(none)");
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        reason = fmt::format("cannot open {} (ALC error {:#x})", what, alcGetError(nullptr));
        return nullptr;
    }
    // OpenAL Soft's limiter keeps stacked sounds (an explosion over a chime over the music)
    // from clipping the output; the browser's OpenAL (over WebAudio) has none to ask for.
#ifdef ALC_OUTPUT_LIMITER_SOFT
    const ALCint attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
#else
    const ALCint attributes[] = {0};
#endif
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        reason =
            fmt::format("cannot start mixing on {} (ALC error {:#x})", what, alcGetError(device));
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioDevice>(device, context);
}

}  // namespace engine
