#pragma once

#include "engine/core/StaticEvent.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The two unit time scales: 0 freezes that side, 1 lets it act. Setting a scale always raises its event.
class TimeManager : public Singleton<TimeManager> {
public:
    static inline engine::StaticEvent<float> EventPropTimeChange{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<float> EventHunterTimeChange{engine::withNoOpSubscriber};

    float PropTimeScale() const { return propTimeScale; }
    void SetPropTimeScale(float value);
    float HunterTimeScale() const { return hunterTimeScale; }
    void SetHunterTimeScale(float value);

    float PropDeltaTime() const;
    float HunterDeltaTime() const;
    float PropFixedDeltaTime() const;
    float HunterFixedDeltaTime() const;

    // Pausing again while paused changes nothing; unpausing brings back the scales from before the pause
    // (a game that is not paused keeps its scales) and the global time scale 1.
    void PauseGame();
    void UnpauseGame();
    void StopProps() { SetPropTimeScale(0.0f); }
    void StopHunters() { SetHunterTimeScale(0.0f); }
    void UnstopProps() { SetPropTimeScale(1.0f); }
    void UnstopHunters() { SetHunterTimeScale(1.0f); }

private:
    float propTimeScale = 1.0f;
    float hunterTimeScale = 1.0f;
    float prevPropTimeScale = 0.0f;
    float prevHunterTimeScale = 0.0f;
    bool paused = false;
};

}  // namespace hideaway
