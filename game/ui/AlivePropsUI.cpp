/*
 * Turns the number of props still alive into a "found/total" text, visible from the start of the
 * player's seek stage until a win or lose stage starts. The stage subscriptions are made once in
 * awake, while the one for prop changes is held only between StartWatching and StopWatching. The
 * total is fixed when watching starts, and each change is measured against it.
 */
#include "game/ui/AlivePropsUI.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/stages/LoseStage.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/WinStage.h"
#include "game/units/ActivePropsCounter.h"

namespace hideaway {

void AlivePropsUI::awake() {
    if (!alivePropsCounter)
        engine::Debug::warning(
            engine::str("AlivePropsUI on \"", gameObject().name(), "\" has no counter text"));
    seekStart = SeekStagePlayer::EventStageStart.subscribe([this] { StartWatching(); });
    winStart = WinStage::EventStageStart.subscribe([this] { StopWatching(); });
    loseStart = LoseStage::EventStageStart.subscribe([this] { StopWatching(); });
}

void AlivePropsUI::StartWatching() {
    SetShown(true);
    const ActivePropsCounter* counter = ActivePropsCounter::Instance();
    const int alive = counter ? counter->ActiveProps() : 0;
    // No counter, or a count of 0, falls back to maximumPlayers.
    total = alive > 0 ? alive : maximumPlayers;
    propAmountChanged = ActivePropsCounter::EventPropAmountChanged.subscribe(
        [this](int aliveProps) { ShowAlive(aliveProps); });
    // Draws the starting "0/5" without waiting for a first change.
    ShowAlive(total);
}

void AlivePropsUI::StopWatching() {
    propAmountChanged.reset();
    SetShown(false);
}

void AlivePropsUI::SetShown(bool shown) {
    if (alivePropsCounter) alivePropsCounter->setEnabled(shown);
    if (skullImage) skullImage->setEnabled(shown);
    if (skullUnderlay) skullUnderlay->setEnabled(shown);
}

void AlivePropsUI::ShowAlive(int aliveProps) {
    // With a total of 5 and 3 alive this gives 2; more alive than at the start gives 0, not a
    // negative.
    const int found = std::clamp(total - aliveProps, 0, total);
    char digits[12];
    builder.clear();
    builder.append(digits, std::to_chars(digits, digits + sizeof digits, found).ptr);
    builder.push_back('/');
    builder.append(digits, std::to_chars(digits, digits + sizeof digits, total).ptr);
    if (engine::Text* text = alivePropsCounter.get()) text->setText(builder);
}

}  // namespace hideaway
