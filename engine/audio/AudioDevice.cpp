/*
 * Plays clips through SDL_mixer, which is loaded at run time and kept behind the Backend
 * interface. AudioDevice opens and closes one backend shared by the process; currentBackend gives
 * that one while it is open and the silent one otherwise. Starting a voice converts its clip for
 * the device, or reuses an earlier conversion, and marks both the channel and the voice with a new
 * serial. Later calls on the voice reach the channel only while the serial and the generation of
 * the opening still match.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace audio_internal {

namespace {

constexpr int OutputRate = 44100;
constexpr int OutputChannels = 2;
constexpr int BufferFrames = 1024;  // about 23 ms: short enough for a punch to land with its swing
constexpr int MixChannels = 24;     // every configured sound at once, with room to spare

// SDL_mixer is opened with the device rather than linked: with the decoders and synthesiser libraries it
// brings it is about 4 MB resident, and tests, benchmarks and headless runs never open a device.
struct Mixer {
    // decltype takes the exact signature from SDL_mixer's header without evaluating the
    // expression, so no reference to the library is left for the linker.
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannel) playChannel = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;
};

// Null, with the reason in `error`, when the library cannot be opened or lacks a function. Once opened it
// stays open for the rest of the process.
const Mixer* loadMixer(std::string& error) {
    static Mixer mixer;
    static bool loaded = false;
    // Only success is remembered; after a failure the next call tries to open the library again.
    if (loaded) return &mixer;
    void* library = SharedLibrary::open("libSDL2_mixer-2.0.so.0", error);
    if (!library) return nullptr;
    // Stops at the first function that is missing. Pointers filled in before that are not handed
    // out, since `loaded` stays false.
    loaded = SharedLibrary::resolve(library, "Mix_OpenAudio", mixer.openAudio) &&
             SharedLibrary::resolve(library, "Mix_CloseAudio", mixer.closeAudio) &&
             SharedLibrary::resolve(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
             SharedLibrary::resolve(library, "Mix_QuerySpec", mixer.querySpec) &&
             SharedLibrary::resolve(library, "Mix_QuickLoad_RAW", mixer.quickLoadRaw) &&
             SharedLibrary::resolve(library, "Mix_FreeChunk", mixer.freeChunk) &&
             SharedLibrary::resolve(library, "Mix_PlayChannel", mixer.playChannel) &&
             SharedLibrary::resolve(library, "Mix_HaltChannel", mixer.haltChannel) &&
             SharedLibrary::resolve(library, "Mix_Playing", mixer.playing) &&
             SharedLibrary::resolve(library, "Mix_Pause", mixer.pause) &&
             SharedLibrary::resolve(library, "Mix_Resume", mixer.resume) &&
             SharedLibrary::resolve(library, "Mix_Volume", mixer.volume);
    if (!loaded) {
        error = "it lacks a function the game needs";
        SharedLibrary::close(library);
        return nullptr;
    }
    return &mixer;
}

// A clip converted to the device's format at one pitch, kept until the device closes: SDL_mixer reads the
// buffer while the sound plays.
struct DeviceChunk {
    // Holding the clip keeps its address from being reused by another one, which chunkFor relies
    // on when it compares pointers.
    std::shared_ptr<const AudioClip> clip;
    float pitch = 1.0f;
    // The chunk points into this buffer and does not own it. Moving a DeviceChunk as the list
    // grows leaves the vector's heap block in place, so the chunk stays valid; resizing the buffer
    // after the chunk is made could break it.
    std::vector<uint8_t> data;
    Mix_Chunk* chunk = nullptr;
};

class MixerBackend : public Backend {
public:
    // Each failure undoes the steps before it, so a failed call leaves no audio subsystem started
    // and may be repeated.
    bool open(std::string& error) {
        mix_ = loadMixer(error);
        if (!mix_) return false;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        if (mix_->openAudio(OutputRate, AUDIO_S16SYS, OutputChannels, BufferFrames) != 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        mix_->allocateChannels(MixChannels);
        // The device may run in another format than the one asked for; clips are converted to what
        // is reported here.
        mix_->querySpec(&rate_, &format_, &channels_);
        owners_.assign(MixChannels, 0);
        open_ = true;
        ++generation_;
        return true;
    }

    void close() {
        if (!open_) return;
        // Playback must end before the chunks and their buffers go, because a playing channel
        // reads from them. The buffers themselves are freed by `chunks_.clear()`, as freeChunk
        // releases only the chunk.
        mix_->haltChannel(-1);
        mix_->closeAudio();
        for (DeviceChunk& c : chunks_) mix_->freeChunk(c.chunk);
        chunks_.clear();
        owners_.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
        ++generation_;
    }

    bool isOpen() const { return open_; }

    void start(Voice& voice, const std::shared_ptr<const AudioClip>& clip, float volume, float pitch,
               bool loop) override {
        voice = Voice{};
        voice.kind = Voice::Kind::Device;
        voice.generation = generation_;
        Mix_Chunk* chunk = clip && open_ ? chunkFor(clip, pitch) : nullptr;
        if (!chunk) return;
        // The first -1 asks for a free channel, the loop count of -1 repeats without end. When all
        // the channels are busy the result is negative and the sound is dropped.
        const int channel = mix_->playChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= static_cast<int>(owners_.size())) return;
        // Incremented before use, so the first serial is 1 and 0 can stand for a channel without a
        // voice.
        owners_[static_cast<std::size_t>(channel)] = ++serial_;
        mix_->volume(channel, toMixVolume(volume));
        voice.channel = channel;
        voice.serial = serial_;
    }

    void stop(Voice& voice) override {
        if (owns(voice)) {
            mix_->haltChannel(voice.channel);
            owners_[static_cast<std::size_t>(voice.channel)] = 0;
        }
        // The voice is reset even if it no longer owns its channel, so stopping it twice does
        // nothing more.
        voice = Voice{};
    }

    bool running(const Voice& voice) const override {
        // A sound that ends by itself leaves its serial in `owners_`, so the channel has to be
        // asked too. SDL_mixer counts a paused channel as playing, so a paused voice is still
        // running.
        return owns(voice) && mix_->playing(voice.channel) != 0;
    }

    void pause(Voice& voice) override {
        if (owns(voice)) mix_->pause(voice.channel);
    }

    void resume(Voice& voice) override {
        if (owns(voice)) mix_->resume(voice.channel);
    }

    void setVolume(Voice& voice, float volume) override {
        if (owns(voice)) mix_->volume(voice.channel, toMixVolume(volume));
    }

private:
    // Channels are reused: if a voice with serial 5 ended on channel 3 and a new one with serial 6
    // took it over, stopping the old voice finds 6 instead of 5 and leaves the new sound alone.
    bool owns(const Voice& voice) const {
        return open_ && voice.kind == Voice::Kind::Device && voice.generation == generation_ &&
               voice.channel >= 0 && voice.channel < static_cast<int>(owners_.size()) &&
               owners_[static_cast<std::size_t>(voice.channel)] == voice.serial;
    }

    static int toMixVolume(float volume) {
        // Maps 0..1 to SDL_mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 128.
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    // Looks for a chunk of the same clip at exactly the same pitch before converting. Each further
    // pitch of a clip adds a copy that stays in memory until close().
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        for (DeviceChunk& c : chunks_) {
            if (c.clip == clip && c.pitch == pitch) return c.chunk;
        }
        // A clip that kept only its length has nothing to convert, so its voice gets no channel.
        if (clip->samples().empty()) return nullptr;
        // A higher pitch is the same samples taken as if recorded at a higher rate.
        const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->sampleRate() * pitch)));
        // A 44100 Hz clip at pitch 1.5 is declared as 66150 Hz; converting it to 44100 Hz leaves
        // two thirds of the frames, which sound higher and end sooner.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
                              static_cast<Uint8>(channels_), rate_) < 0) {
            Debug::warning(
                str("Audio clip ", clip->name(), " cannot be converted for the device: ", SDL_GetError()));
            return nullptr;
        }
        DeviceChunk made;
        made.clip = clip;
        made.pitch = pitch;
        const std::size_t bytes = clip->samples().size() * sizeof(int16_t);
        // SDL converts in place, and the data may grow on the way, so the buffer needs `len_mult`
        // times the source size.
        made.data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        std::memcpy(made.data.data(), clip->samples().data(), bytes);
        if (cvt.needed) {
            cvt.buf = made.data.data();
            cvt.len = static_cast<int>(bytes);
            SDL_ConvertAudio(&cvt);
            // Cut to the converted length, or the unused rest of the buffer would be played after
            // the sound.
            made.data.resize(static_cast<std::size_t>(cvt.len_cvt));
        } else {
            made.data.resize(bytes);
        }
        // Must follow the last resize, because the chunk keeps the address and length given here.
        made.chunk = mix_->quickLoadRaw(made.data.data(), static_cast<Uint32>(made.data.size()));
        if (!made.chunk) return nullptr;
        chunks_.push_back(std::move(made));
        return chunks_.back().chunk;
    }

    const Mixer* mix_ = nullptr;  // set while open
    std::vector<DeviceChunk> chunks_;
    std::vector<uint64_t> owners_;  // the serial of the voice each channel plays, 0 when none
    uint64_t serial_ = 0;
    uint64_t generation_ = 0;  // voices of an earlier opening own nothing
    int rate_ = OutputRate;
    Uint16 format_ = AUDIO_S16SYS;
    int channels_ = OutputChannels;
    bool open_ = false;
};

// Lives for the process, so that a voice never outlives its backend.
MixerBackend& mixer() {
    static MixerBackend backend;
    return backend;
}

}  // namespace

Backend& deviceBackend() {
    return mixer();
}

Backend& currentBackend() {
    if (mixer().isOpen()) return mixer();
    return silentBackend();
}

}  // namespace audio_internal

bool AudioDevice::open() {
    // A second call returns at once, so the generation is unchanged and playing voices keep their
    // channels.
    if (isOpen()) return true;
    std::string error;
    if (!audio_internal::mixer().open(error)) {
        Debug::warning(str("No sound device (", error, "): the game plays silently"));
        return false;
    }
    Debug::log(str("Sound through SDL's ", driverName(), " driver"));
    return true;
}

void AudioDevice::close() {
    audio_internal::mixer().close();
}

bool AudioDevice::isOpen() {
    return audio_internal::mixer().isOpen();
}

std::string AudioDevice::driverName() {
    if (!isOpen()) return {};
    const char* name = SDL_GetCurrentAudioDriver();
    // SDL gives null when no driver is active, and a std::string must not be built from null.
    return name ? name : "";
}

}  // namespace engine
