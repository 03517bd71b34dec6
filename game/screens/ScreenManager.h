#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/Screen.h"
#include "game/screens/ScreenChangeSequence.h"
#include "game/screens/ScreenType.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// Keeps one screen of each type and switches between them when a stage starts or a navigation button asks.
// At most one change runs at a time: a new change stops the one before it where it stands. The
// stage-to-screen table is here and nowhere else.
class ScreenManager : public SceneSingleton<ScreenManager> {
public:
    using StageCallback = std::function<void()>;

    ScreenManager() = default;
    // The scene's screens, each type at most once; read when the manager awakes.
    explicit ScreenManager(std::vector<engine::Ref<Screen>> screens) : screens(std::move(screens)) {}

    void awake() override;

    // A type with no screen changes nothing (one error line).
    void ChangeScreen(hideaway::ScreenType type,
                      ChangeSequence sequence = &ScreenChangeSequence::HideThenShow);

    // The one callback kept for `screen`: `action` when none is kept yet and one is given, else a change to
    // `screen` with HideThenShow. Asking again for the same type gives back the same callback.
    const StageCallback& StageChangedEventHandler(hideaway::ScreenType screen,
                                                  StageCallback action = nullptr);

    Screen* CurrentScreen() const { return currentScreen.get(); }
    Screen* GetScreen(hideaway::ScreenType type) const;
    bool IsChanging() const { return isRoutineRunning(screenChangeRoutine); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void PopulateDictionary();
    void SubscribeForStages();
    void Subscribe(engine::Event<>& stageStart, hideaway::ScreenType screen);

    std::vector<engine::Ref<Screen>> screens;
    std::map<hideaway::ScreenType, engine::Ref<Screen>> screenDictionary;
    engine::Ref<Screen> currentScreen;
    engine::RoutineHandle screenChangeRoutine;
    std::map<hideaway::ScreenType, StageCallback> stageChangeCallbacks;
    std::vector<engine::Subscription> stageSubscriptions;
};

}  // namespace hideaway
