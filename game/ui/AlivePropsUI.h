#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hideaway {

// The seek HUD's count of props found by the player's hunter, "3/5". It shows only through the player's seek
// stage and stops at the round's result. The total is the props alive when the seek starts (five in a round
// of six), so that levels with another number of characters never read "-2/5".
class AlivePropsUI : public engine::Component {
public:
    // The total when the live count is unknown at the start.
    static constexpr int maximumPlayers = 5;

    // Set up by the scene builder.
    engine::Ref<engine::Text> alivePropsCounter;
    engine::Ref<engine::Image> skullImage;
    engine::Ref<engine::Image> skullUnderlay;

    void awake() override;

    void StartWatching();
    void StopWatching();
    bool IsWatching() const { return propAmountChanged.active(); }
    int Total() const { return total; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void SetShown(bool shown);
    void ShowAlive(int aliveProps);

    std::string builder;
    int total = maximumPlayers;
    engine::Subscription seekStart, winStart, loseStart;
    engine::Subscription propAmountChanged;
};

}  // namespace hideaway
