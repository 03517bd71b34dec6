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

    // Reads a PCM WAV file (16-bit, one or two channels). Anything else logs one line and gives nothing.
    static std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& path);
    // The same from bytes already in memory; `name` is used in the log line.
    static std::shared_ptr<const AudioClip> fromWavBytes(const std::string& name,
                                                         const std::vector<uint8_t>& bytes,
                                                         std::string& error);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Seconds at normal pitch.
    float length() const;

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
