#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Sound data in memory: signed 16-bit samples, interleaved when there is more than one channel. A clip does
// not depend on the sound device, so clips load the same with or without one.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // What a loaded clip keeps: its samples, or only its length where nothing will be heard (no sound
    // device), which is all a silent source needs to keep time.
    enum class Keep { Samples, LengthOnly };

    // Reads a PCM WAV file (16-bit, one or two channels). Anything else logs one line and gives nothing.
    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& path,
                                                    Keep keep = Keep::Samples);
    // The same from bytes already in memory; `name` is used in the log line.
    static std::shared_ptr<const AudioClip> fromWavBytes(const std::string& name,
                                                         const std::vector<uint8_t>& bytes,
                                                         std::string& error, Keep keep = Keep::Samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Empty for a clip that keeps only its length.
    const std::vector<int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return frames_; }
    // Seconds at normal pitch.
    float length() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
    std::size_t frames_;
};

}  // namespace engine
