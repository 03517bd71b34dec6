#pragma once

#include <cstdint>
#include <vector>

#include "Synth.h"

namespace soundgen {

// A mono 16-bit PCM WAV file at SampleRate, every sample rounded and held within full scale.
std::vector<uint8_t> EncodeWav(const Samples& samples);

}  // namespace soundgen
