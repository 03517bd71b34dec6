/*
 * Runs one advertisement from Begin to End: Tick counts down and may grant the reward, while Close
 * and Complete both finish through End, which reports the closing.
 */
#include "game/ads/AdPresentation.h"

#include <algorithm>

namespace hideaway {

void AdPresentation::Begin(AdKind kind, Timing timing, Outcome outcome) {
    kind_ = kind;
    timing_ = timing;
    outcome_ = std::move(outcome);
    secondsLeft_ = std::max(0.0f, timing.seconds);
    elapsed_ = 0.0f;
    rewarded_ = false;
}

void AdPresentation::Tick(float seconds) {
    if (!IsShowing()) return;
    elapsed_ += seconds;
    secondsLeft_ = std::max(0.0f, secondsLeft_ - seconds);
    if (secondsLeft_ <= 0.0f && kind_ == AdKind::Rewarded) GrantReward();
}

void AdPresentation::Close() {
    if (CanClose()) End();
}

void AdPresentation::Complete() {
    if (!IsShowing()) return;
    secondsLeft_ = 0.0f;
    if (kind_ == AdKind::Rewarded) GrantReward();
    End();
}

void AdPresentation::GrantReward() {
    // Tick gets here every frame once the countdown is over, and Complete may follow, so the flag
    // limits the grant to one.
    if (rewarded_) return;
    rewarded_ = true;
    if (outcome_.rewarded) outcome_.rewarded();
}

void AdPresentation::End() {
    // The outcome may begin the next advertisement; take it before clearing the state it would overwrite.
    Outcome ended = std::move(outcome_);
    // A moved-from std::function has an unspecified value, so the callbacks are emptied
    // explicitly.
    outcome_ = {};
    kind_ = AdKind::None;
    secondsLeft_ = 0.0f;
    elapsed_ = 0.0f;
    if (ended.closed) ended.closed();
}

}  // namespace hideaway
