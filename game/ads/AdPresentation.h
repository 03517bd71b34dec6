#pragma once

#include <functional>

namespace hideaway {

enum class AdKind { None, Interstitial, Rewarded };

// One full-screen advertisement on screen: a countdown and a close button. The ad panel draws this state and
// calls Close() or Complete(); nothing here knows about drawing.
class AdPresentation {
public:
    struct Timing {
        float seconds = 5.0f;        // length of the countdown
        float closableAfter = 0.0f;  // the close button appears this long after the start
    };
    struct Outcome {
        std::function<void()> rewarded;  // a rewarded video played to its end
        std::function<void()> closed;    // the advertisement left the screen
    };

    void Begin(AdKind kind, Timing timing, Outcome outcome);
    // Advances the countdown; a rewarded video that reaches the end grants its reward once.
    void Tick(float seconds);

    // The close button: a rewarded video closed before its end grants nothing. Ignored while it cannot close.
    void Close();
    // The advertisement played out: a rewarded video grants its reward, then the advertisement closes.
    void Complete();

    AdKind Showing() const { return kind_; }
    bool IsShowing() const { return kind_ != AdKind::None; }
    float SecondsLeft() const { return secondsLeft_; }
    bool CanClose() const { return IsShowing() && elapsed_ >= timing_.closableAfter; }
    bool Rewarded() const { return rewarded_; }
    bool CountdownFinished() const { return IsShowing() && secondsLeft_ <= 0.0f; }

private:
    void GrantReward();
    void End();

    AdKind kind_ = AdKind::None;
    Timing timing_;
    Outcome outcome_;
    float secondsLeft_ = 0.0f;
    float elapsed_ = 0.0f;
    bool rewarded_ = false;
};

}  // namespace hideaway
