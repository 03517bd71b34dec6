/*
 * Turns stage starts into screen changes. On awake the list of screens becomes a lookup by type,
 * and each stage event is tied to a kept callback that by default calls ChangeScreen. ChangeScreen
 * finds the target, stops any running sequence, starts the next one and records the target as
 * current.
 */
#include "game/screens/ScreenManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {

void ScreenManager::awake() {
    SceneSingleton::awake();
    // A manager that is not the singleton instance stops here, so it does not answer stage starts
    // a second time.
    if (!IsInstanceOfSingleton()) return;
    PopulateDictionary();
    SubscribeForStages();
}

void ScreenManager::PopulateDictionary() {
    for (const engine::Ref<Screen>& screen : screens) {
        if (!screen) {
            engine::Debug::error("ScreenManager: an empty entry in the screens list is skipped");
            continue;
        }
        // emplace leaves an existing entry alone, so on a duplicate `it` points to the screen kept
        // first and both names can be reported.
        const auto [it, added] = screenDictionary.emplace(screen->ScreenType(), screen);
        if (!added) {
            engine::Debug::error(engine::str("ScreenManager: two screens of type ",
                                             ToString(screen->ScreenType()), " (\"",
                                             it->second->gameObject().name(), "\" and \"",
                                             screen->gameObject().name(), "\"); the first is kept"));
        }
    }
}

void ScreenManager::Subscribe(engine::Event<>& stageStart, hideaway::ScreenType screen) {
    // The map keeps its elements in place, so every stage of a type calls the one kept callback.
    const StageCallback* callback = &StageChangedEventHandler(screen);
    stageSubscriptions.push_back(stageStart.subscribe([callback] { (*callback)(); }));
}

void ScreenManager::SubscribeForStages() {
    using hideaway::ScreenType;
    Subscribe(MenuStage::EventStageStart, ScreenType::Start);
    Subscribe(LocationsRouletteStage::EventStageStart, ScreenType::LocationsRoulette);
    Subscribe(RollStage::EventStageStart, ScreenType::Roll);
    Subscribe(TailsStage::EventStageStart, ScreenType::Tails);
    Subscribe(HideStagePlayer::EventStageStart, ScreenType::Hide);
    Subscribe(HideStageBot::EventStageStart, ScreenType::Hide);
    Subscribe(SeekStageBot::EventStageStart, ScreenType::Seek);
    Subscribe(SeekStagePlayer::EventStageStart, ScreenType::Seek);
    Subscribe(WinStage::EventStageStart, ScreenType::Win);
    Subscribe(TailsWinStage::EventStageStart, ScreenType::Win);
    Subscribe(LoseStage::EventStageStart, ScreenType::Lose);
    Subscribe(TailsLoseStage::EventStageStart, ScreenType::Lose);
}

const ScreenManager::StageCallback& ScreenManager::StageChangedEventHandler(hideaway::ScreenType screen,
                                                                            StageCallback action) {
    // A kept callback wins over a later `action`. SubscribeForStages creates one for each type in
    // its table during awake, so a custom action for such a type takes effect only if it is passed
    // in earlier. In the same way, the bot's hide stage finds the callback made for the player's.
    auto it = stageChangeCallbacks.find(screen);
    if (it != stageChangeCallbacks.end()) return it->second;
    if (!action) action = [this, screen] { ChangeScreen(screen, &ScreenChangeSequence::HideThenShow); };
    return stageChangeCallbacks.emplace(screen, std::move(action)).first->second;
}

Screen* ScreenManager::GetScreen(hideaway::ScreenType type) const {
    auto it = screenDictionary.find(type);
    // Null covers both a type that was not listed and a screen that has since been destroyed.
    return it == screenDictionary.end() ? nullptr : it->second.get();
}

void ScreenManager::ChangeScreen(hideaway::ScreenType type, ChangeSequence sequence) {
    Screen* newScreen = GetScreen(type);
    if (!newScreen) {
        engine::Debug::error(
            engine::str("ScreenManager: no screen of type ", ToString(type), "; the current screen stays"));
        return;
    }
    if (!sequence) sequence = &ScreenChangeSequence::HideThenShow;
    // Checked before the running change is stopped, so a refused request leaves that change and
    // currentScreen as they were.
    if (!gameObject().activeInHierarchy()) {
        engine::Debug::error(engine::str("ScreenManager: switched off, cannot change to ", ToString(type)));
        return;
    }
    // A change still running is cut where it stands; its new screen is the one this change leaves.
    stopRoutine(screenChangeRoutine);
    // The sequence gets its own copy of currentScreen before the next line overwrites it. Going
    // from Start to Roll, it still hides Start although currentScreen already reads Roll. On the
    // first change the reference is empty and there is nothing to hide.
    screenChangeRoutine = startRoutine(sequence(currentScreen, engine::Ref<Screen>(newScreen)));
    currentScreen = engine::Ref<Screen>(newScreen);
}

}  // namespace hideaway
