#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tools/Singletons.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace hideaway {

// Leaves a finished round for the menu. Shown while a result stage is current; the result screens with their
// rewards build on it.
class ContinueButton : public SingletonMonobehaviour<ContinueButton> {
public:
    static inline engine::Event<> EventContinuePressed{engine::withNoOpSubscriber};

    engine::Ref<engine::Button> button;

    static ContinueButton& Create(engine::Transform& canvas);

    void awake() override;
    void OnClick();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Show(bool shown);

    engine::Subscription click, win, lose, tailsWin, tailsLose, menu;
};

}  // namespace hideaway
