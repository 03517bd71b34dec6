#pragma once

#include <cstdint>

namespace engine::audio_internal {

// One sound being played, held by value in its source so that starting a sound allocates nothing. Which
// backend started it says how to read it.
struct Voice {
    enum class Kind : uint8_t { None, Silent, Device };
    Kind kind = Kind::None;
    bool loop = false;
    // Silent: the clip's length at its pitch, on the engine's unscaled clock.
    float length = 0.0f;
    double startedAt = 0.0;
    double pausedAt = -1.0;
    // Device: the mixer channel and the serial it was started under, valid for one opening of the device.
    int channel = -1;
    uint64_t serial = 0;
    uint64_t generation = 0;
};

}  // namespace engine::audio_internal
