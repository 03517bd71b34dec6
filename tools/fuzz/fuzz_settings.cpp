// libFuzzer target for the settings reader: any file gives usable settings, never a crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Debug.h"
#include "game/services/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::setStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hideaway::GameSettings s = hideaway::GameSettings::Parse(text, "fuzz");
    const hideaway::AdSettings& ads = s.ads;
    // A comparison with NaN is false, so the range tests refuse NaN as well as values out of
    // range. rewardedSeconds has no range here and is therefore tested with isfinite. One failed
    // condition makes the whole expression false and aborts.
    const bool sound = ads.fillRate >= 0.0f && ads.fillRate <= 1.0f && ads.loadLatencySeconds >= 0.0f &&
                       std::isfinite(ads.rewardedSeconds) && ads.showTimeLimitSeconds >= 1.0f &&
                       s.remoteConfigTimeoutSeconds > 0.0f;
    if (!sound) std::abort();
    return 0;
}
