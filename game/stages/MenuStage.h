/*
 * The menu stage, which also remembers when its offer last came due.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/events/RoundEvents.h"
#include "game/stages/Stage.h"

namespace hideaway {

class MenuStage : public Stage {
public:
    static inline engine::Event<>& EventStageStart = RoundEvents::MenuStageStart;
    static constexpr const char* PREF_FIRST_TIME = "FirstTime";

    MenuStage();
    void StartStage() override;

private:
    void TryToShowWelcomeBack();

    // The played-game count at the last due offer; -1 until the first menu start.
    int lastShownRound = -1;
};

}  // namespace hideaway
