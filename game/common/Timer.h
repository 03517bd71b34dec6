#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

#include "engine/core/Routine.h"
#include "engine/core/StaticState.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Runs the countdowns of the timed stages on the engine's frame time; only the global time scale stops them.
// A handle stays readable after its countdown completes, until StopTimer removes it.
class Timer : public SceneSingleton<Timer> {
public:
    using Callback = std::function<void()>;

    class TimerInstance {
    public:
        TimerInstance(Timer& parent, float seconds, Callback OnComplete);
        ~TimerInstance();
        TimerInstance(const TimerInstance&) = delete;
        TimerInstance& operator=(const TimerInstance&) = delete;

        float TimeLeft() const { return timeLeft; }
        void StopTimer();
        bool IsRunning() const { return routine.has_value(); }

    private:
        engine::Routine Countdown(float seconds);

        Timer* parent;
        std::optional<engine::RoutineHandle> routine;
        Callback onComplete;
        float timeLeft = 0.0f;
    };

    // timeLeft of the countdown, or -1 for a handle that is not registered.
    float operator[](uint64_t handle) const;
    uint64_t StartTimer(float seconds, Callback OnComplete = {});
    void StopTimer(uint64_t handle);
    int RegisteredCount() const { return static_cast<int>(instances.size()); }

    void onDestroy() override;

private:
    static inline uint64_t hashCounter = 0;
    static inline engine::StaticReset resetHashCounter{[] { hashCounter = 0; }};
    std::unordered_map<uint64_t, std::unique_ptr<TimerInstance>> instances;
};

}  // namespace hideaway
