#pragma once

#include <array>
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
// A handle stays readable after its countdown completes, until StopTimer removes it or, since the stages
// never stop a countdown that ran out on its own, until enough later countdowns have run out too.
class Timer : public SceneSingleton<Timer> {
public:
    using Callback = std::function<void()>;

    // Run-out countdowns kept readable: well over the one handle each of the four timed stages holds. An
    // older one then reads -1 like a stopped one, which the HUD and the stages take as no time left too.
    static constexpr int KeptRunOutCountdowns = 16;

    class TimerInstance {
    public:
        TimerInstance(Timer& parent, uint64_t handle, float seconds, Callback OnComplete);
        ~TimerInstance();
        TimerInstance(const TimerInstance&) = delete;
        TimerInstance& operator=(const TimerInstance&) = delete;

        float TimeLeft() const { return timeLeft; }
        void StopTimer();
        bool IsRunning() const { return routine.has_value(); }

    private:
        engine::Routine Countdown(float seconds);

        Timer* parent;
        uint64_t handle;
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
    // Keeps the latest run-out countdowns and drops the oldest beyond them, so the table does not grow
    // round after round.
    void RanOut(uint64_t handle);

    static inline uint64_t hashCounter = 0;
    static inline engine::StaticReset resetHashCounter{[] { hashCounter = 0; }};
    std::unordered_map<uint64_t, std::unique_ptr<TimerInstance>> instances;
    std::array<uint64_t, KeptRunOutCountdowns> runOut{};  // a ring, oldest at runOutNext once full
    int runOutCount = 0;
    int runOutNext = 0;
};

}  // namespace hideaway
