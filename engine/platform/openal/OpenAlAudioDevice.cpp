#include "engine/platform/openal/OpenAlAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioError.h"
#include "engine/audio/Ogg.h"

namespace engine {

namespace {

// A voice id names its slot in the low bits and counts plays above them, so the id of
// a finished voice never matches the slot's next one.
constexpr int kSlotBits = 8;
constexpr VoiceId kSlotMask = (VoiceId{1} << kSlotBits) - 1;
// Voices at once; OpenAL Soft itself allows 256 sources.
constexpr size_t kMaxVoices = 64;
static_assert(kMaxVoices <= kSlotMask + 1);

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

ALint SourceInt(ALuint source, ALenum what) {
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

// An OpenAL buffer per clip held as samples, made on the clip's first play and kept for the
// device's life; a clip decoded as it plays goes through a few buffers queued on its voice's
// source, each refilled with the tune's next block once played; a pool of OpenAL sources,
// one per voice, reused once their sound ends.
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
    // Frames a queued buffer holds, and buffers queued: at the tunes' 22050 Hz, 1.5 s ahead,
    // more than the longest frame of a loading scene, in 64 KB of stereo.
    static constexpr size_t kBlockFrames = 8192;
    static constexpr size_t kQueued = 4;
    // Tunes decoded at once: the game plays one at a time, two while one source hands over.
    static constexpr size_t kMaxStreams = 4;
    struct Stream {
        std::array<ALuint, kQueued> buffers{};
        std::optional<OggStream> decoder;  // empty while free
        bool loop = false;
    };
    static constexpr size_t kNoStream = kMaxStreams;
    struct Slot {
        ALuint source;
        VoiceId voice;  // kNoVoice while free
        size_t stream;  // kNoStream unless the clip is decoded as it plays
    };
    ALuint BufferFor(const AudioClip& clip);
    // Queues the first blocks of a tune on the slot's source; false with every stream taken.
    bool StartStream(Slot& slot, const AudioClip& clip, bool loop);
    // Fills the buffer with the stream's next block; false once the tune has no more.
    bool Refill(Stream& stream, ALuint buffer);
    bool Playing(const Slot& slot) const;
    // Stops the slot's sound and frees its stream.
    void Release(Slot& slot);
    Slot* FreeSlot();
    const Slot* Find(VoiceId voice) const;

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::vector<Slot> m_slots;
    std::unordered_map<uint64_t, ALuint> m_buffers;  // by clip id
    std::array<Stream, kMaxStreams> m_streams;
    std::vector<int16_t> m_block;  // a block on its way from the decoder to a buffer
    uint64_t m_plays = 0;
    bool m_paused = false;
};

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : m_device(device), m_context(context), m_block(kBlockFrames * 2) {
    m_slots.reserve(kMaxVoices);
    for (Stream& stream : m_streams)
        alGenBuffers(static_cast<ALsizei>(kQueued), stream.buffers.data());
}

OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (Slot& slot : m_slots) {
        Release(slot);
        alDeleteSources(1, &slot.source);
    }
    for (const Stream& stream : m_streams)
        alDeleteBuffers(static_cast<ALsizei>(kQueued), stream.buffers.data());
    for (const auto& [clip, buffer] : m_buffers)
        alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

VoiceId OpenAlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    const ALuint buffer = clip.Streamed() ? 0 : BufferFor(clip);
    Slot* slot = FreeSlot();
    if (!slot) return kNoVoice;
    if (clip.Streamed()) {
        if (!StartStream(*slot, clip, loop)) return kNoVoice;
    } else {
        alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    alSourcef(slot->source, AL_GAIN, volume);
    alSourcePlay(slot->source);
    auto index = static_cast<VoiceId>(slot - m_slots.data());
    slot->voice = (++m_plays << kSlotBits) | index;
    return slot->voice;
}

void OpenAlAudioDevice::Stop(VoiceId voice) {
    if (Find(voice)) {
        Slot& slot = m_slots[voice & kSlotMask];
        Release(slot);
        slot.voice = kNoVoice;
    }
}

bool OpenAlAudioDevice::IsPlaying(VoiceId voice) const {
    const Slot* slot = Find(voice);
    return slot && Playing(*slot);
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
    // OpenAL mixes on its own clock; finished voices free their slots when looked for. Only
    // the tunes need this frame: their played buffers take the next blocks.
    if (m_paused) return;
    for (Slot& slot : m_slots) {
        if (slot.voice == kNoVoice || slot.stream == kNoStream) continue;
        Stream& stream = m_streams[slot.stream];
        for (ALint played = SourceInt(slot.source, AL_BUFFERS_PROCESSED); played > 0; --played) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(slot.source, 1, &buffer);
            if (Refill(stream, buffer)) alSourceQueueBuffers(slot.source, 1, &buffer);
        }
        if (SourceInt(slot.source, AL_BUFFERS_QUEUED) == 0) {
            Release(slot);  // the tune has ended
        } else if (SourceState(slot.source) == AL_STOPPED) {
            alSourcePlay(slot.source);  // a long frame let the queue run dry: go on
        }
    }
}

bool OpenAlAudioDevice::StartStream(Slot& slot, const AudioClip& clip, bool loop) {
    auto free = std::find_if(m_streams.begin(), m_streams.end(),
                             [](const Stream& s) { return !s.decoder; });
    if (free == m_streams.end()) return false;
    free->decoder.emplace(clip.Ogg(), clip.Name());
    free->loop = loop;
    alSourcei(slot.source, AL_BUFFER, 0);
    alSourcei(slot.source, AL_LOOPING, AL_FALSE);  // the stream loops itself
    alGetError();
    for (ALuint buffer : free->buffers) {
        if (!Refill(*free, buffer)) break;
        alSourceQueueBuffers(slot.source, 1, &buffer);
    }
    slot.stream = static_cast<size_t>(free - m_streams.begin());
    if (ALenum error = alGetError(); error != AL_NO_ERROR) {
        Release(slot);
        throw AudioError(fmt::format("clip \"{}\": OpenAL refuses its samples (AL error {:#x})",
                                     clip.Name(), error));
    }
    return true;
}

bool OpenAlAudioDevice::Refill(Stream& stream, ALuint buffer) {
    OggStream& decoder = *stream.decoder;
    const size_t room = kBlockFrames * static_cast<size_t>(decoder.Channels());
    const std::span<int16_t> block(m_block.data(), room);
    size_t frames = decoder.Read(block);
    if (frames == 0 && stream.loop) {
        decoder.Rewind();
        frames = decoder.Read(block);
    }
    if (frames == 0) return false;
    alBufferData(
        buffer, decoder.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_block.data(),
        static_cast<ALsizei>(frames * static_cast<size_t>(decoder.Channels()) * sizeof(int16_t)),
        decoder.SampleRate());
    return true;
}

bool OpenAlAudioDevice::Playing(const Slot& slot) const {
    if (SourcePlaying(slot.source)) return true;
    // A stopped tune with frames left to queue ran dry in a long frame and goes on.
    if (slot.voice == kNoVoice || slot.stream == kNoStream) return false;
    const Stream& stream = m_streams[slot.stream];
    return stream.decoder && (stream.loop || stream.decoder->Left() > 0);
}

void OpenAlAudioDevice::Release(Slot& slot) {
    alSourceStop(slot.source);
    if (slot.stream == kNoStream) return;
    alSourcei(slot.source, AL_BUFFER, 0);  // unqueues the stream's buffers
    m_streams[slot.stream].decoder.reset();
    slot.stream = kNoStream;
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
        if (slot.voice == kNoVoice || !Playing(slot)) {
            Release(slot);
            return &slot;
        }
    }
    if (m_slots.size() == kMaxVoices) return nullptr;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    m_slots.push_back({source, kNoVoice, kNoStream});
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
    // Only what the game uses: its voices, every sound being mono, and (on OpenAL Soft) no
    // auxiliary sends, since it has no effects: OpenAL Soft reserves their state on each of
    // the voices it makes with the context, 0.75 MB. OpenAL Soft's limiter keeps stacked
    // sounds (an explosion over a chime over the music) from clipping the output; the
    // browser's OpenAL (over WebAudio) has neither to ask for.
    constexpr auto kVoices = static_cast<ALCint>(kMaxVoices);
#ifdef ALC_OUTPUT_LIMITER_SOFT
    const ALCint attributes[] = {ALC_MONO_SOURCES,
                                 kVoices,
                                 ALC_STEREO_SOURCES,
                                 0,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 0};
#else
    const ALCint attributes[] = {ALC_MONO_SOURCES, kVoices, ALC_STEREO_SOURCES, 0, 0};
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
