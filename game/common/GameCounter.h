#pragma once

#include "engine/core/StaticEvent.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Counts the games finished on this device; offers are spaced by it.
class GameCounter : public CurrentComponent<GameCounter> {
public:
    static inline engine::StaticEvent<> EventOnGameFinished{engine::withNoOpSubscriber};
    static constexpr const char* PrefPlayedGameCount = "PlayedGameCount";
    // Offers space themselves by sums of this count; keeping it well below the int limit keeps those sums
    // safe.
    static constexpr int MaxPlayedGameCount = 1000000000;

    void awake() override;
    int PlayedGameCount() const { return playedGameCount; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void OnGameFinished();

    int playedGameCount = 0;
    engine::Subscription win, tailsWin, lose, tailsLose;
};

}  // namespace hideaway
