/*
 * Turns 16-bit PCM WAV data into clips. loadWav reads the whole file and passes its bytes to
 * fromWavBytes, which checks the header and walks the chunks until it reaches the samples. A
 * failure there comes back as null with a reason, which loadWav logs. The frame count is stored
 * apart from the samples, so length() also works for a clip that kept none.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// WAV numbers are little-endian: the bytes 44 AC 00 00 give 44100. Nothing is checked here, so the
// caller must make sure that four bytes are there.
uint32_t readU32(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

uint16_t readU16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

bool tagAt(const std::vector<uint8_t>& b, std::size_t at, const char* tag) {
    return b[at] == tag[0] && b[at + 1] == tag[1] && b[at + 2] == tag[2] && b[at + 3] == tag[3];
}

constexpr uint16_t PcmFormat = 1;
constexpr int MaxSampleRate = 192000;

}  // namespace

// A rate or channel count below 1 becomes 1, so neither the frame count nor length() divides by
// zero. `frames_` is declared after `samples_` and must stay so, because it is computed from the
// vector already moved in.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate > 0 ? sampleRate : 1),
      channels_(channels > 0 ? channels : 1),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels_)) {}

float AudioClip::length() const {
    return static_cast<float>(static_cast<double>(frames()) / static_cast<double>(sampleRate_));
}

std::shared_ptr<const AudioClip> AudioClip::fromWavBytes(const std::string& name,
                                                         const std::vector<uint8_t>& bytes,
                                                         std::string& error, Keep keep) {
    if (bytes.size() < 12 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int channels = 0;
    int rate = 0;
    bool haveFormat = false;
    // Chunks follow one another, each padded to an even size; "fmt " must come before "data".
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = readU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees that `body` is within the file, so the subtraction cannot
        // wrap; adding `size` to an offset instead could overflow where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "a chunk runs past the end of the file";
            return nullptr;
        }
        if (tagAt(bytes, at, "fmt ")) {
            if (size < 16) {
                error = "the format chunk is too short";
                return nullptr;
            }
            const uint16_t format = readU16(bytes, body);
            channels = readU16(bytes, body + 2);
            // A rate too large for an int turns negative here and is refused by the `rate < 1`
            // test below.
            rate = static_cast<int>(readU32(bytes, body + 4));
            const uint16_t bits = readU16(bytes, body + 14);
            if (format != PcmFormat || bits != 16 || channels < 1 || channels > 2 || rate < 1 ||
                rate > MaxSampleRate) {
                error = "only 16-bit PCM with one or two channels is read";
                return nullptr;
            }
            haveFormat = true;
        } else if (tagAt(bytes, at, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return nullptr;
            }
            const std::size_t frameBytes = 2u * static_cast<std::size_t>(channels);
            // Only whole frames count: 10 bytes of stereo are two frames of 4 bytes, so four
            // samples are read and the last two bytes are ignored.
            const std::size_t count = (size / frameBytes) * static_cast<std::size_t>(channels);
            if (keep == Keep::LengthOnly) {
                auto clip = std::make_shared<AudioClip>(name, rate, channels, std::vector<int16_t>{});
                // The constructor got no samples and so worked out zero frames; the real count is
                // put in before the clip is returned as const.
                clip->frames_ = size / frameBytes;
                return clip;
            }
            std::vector<int16_t> samples(count);
            for (std::size_t i = 0; i < count; ++i)
                samples[i] = static_cast<int16_t>(readU16(bytes, body + 2 * i));
            return std::make_shared<const AudioClip>(name, rate, channels, std::move(samples));
        }
        // A chunk of 5 bytes whose body starts at 20 is followed by one at 26, after the padding
        // byte.
        at = body + size + (size & 1u);
    }
    error = "no data chunk";
    return nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::loadWav(const std::filesystem::path& path, Keep keep) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::warning(str("Audio clip ", path.string(), " cannot be read; it stays silent"));
        return nullptr;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto clip = fromWavBytes(path.stem().string(), bytes, error, keep);
    if (!clip)
        Debug::warning(str("Audio clip ", path.string(), " is not usable (", error, "); it stays silent"));
    return clip;
}

}  // namespace engine
