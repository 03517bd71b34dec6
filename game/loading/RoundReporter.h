#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/StaticEvent.h"

namespace hideaway {

struct RoundResult {
    int round = 0;
    std::string level;
    bool playerWasProp = true;
    bool won = false;
    float seconds = 0.0f;
    int propsFound = 0;
    int props = 0;
    bool tails = false;  // a tails round: the player's part is its unit, and thefts are counted
    bool startedWithTail = false;
    int thefts = 0;

    std::string Line() const;
};

// Keeps the tally of finished rounds and hands one line per round to its output.
class RoundReporter : public engine::Component {
public:
    static inline engine::StaticEvent<const RoundResult&> EventRoundFinished{engine::withNoOpSubscriber};

    std::function<void(const std::string&)> output;

    void awake() override;
    int FinishedRounds() const { return finished; }
    const RoundResult& Last() const { return last; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void RoundStarted();
    void TailsRoundStarted();
    void RoundEnded(bool won);

    RoundResult current;
    RoundResult last;
    int finished = 0;
    double startTime = 0.0;
    bool running = false;
    engine::Subscription roll, seekBot, seekPlayer, win, lose, died, tailsStart, tailsWin, tailsLose;
};

}  // namespace hideaway
