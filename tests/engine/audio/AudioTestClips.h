#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::testing {

// A mono tone of the given length at 22050 Hz, loud enough to find in a recording of the output.
inline std::shared_ptr<const AudioClip> ToneClip(float seconds, float amplitude = 0.5f,
                                                 std::string name = "tone") {
    constexpr int Rate = 22050;
    std::vector<int16_t> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * t)));
    }
    return std::make_shared<const AudioClip>(std::move(name), Rate, 1, std::move(samples));
}

}  // namespace engine::testing
