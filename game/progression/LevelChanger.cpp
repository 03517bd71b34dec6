/*
 * Keeps the player's level progress in PlayerPrefs and puts the matching level into the scene.
 * Wins from both win stages count down to the next unlock, which only sets a flag; the next
 * ChangeLevel then decides between spawning a level and resetting the one that stands. The loading
 * itself runs in routines that clear or reset the old level, wait a frame, and then change the
 * stage. The forced loads and the tails level use the same routine pattern without touching the
 * saved progress.
 */
#include "game/progression/LevelChanger.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "game/levels/Level.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"

namespace hideaway {

LevelChanger::LevelChanger(std::vector<LevelTemplate> levels, LevelTemplate tailsLevel)
    : levels(std::move(levels)), tailsLevel(std::move(tailsLevel)) {}

void LevelChanger::awake() {
    SceneSingleton::awake();
    if (!IsInstanceOfSingleton()) return;
    // Progress has to be loaded first, because ChangeLevel spawns the level at currentIndex.
    LoadProgress();
    ChangeLevel(Stages::Menu);
    winSubscription = WinStage::EventStageStart.subscribe([this] { Win(); });
    tailsWinSubscription = TailsWinStage::EventStageStart.subscribe([this] { Win(); });
}

void LevelChanger::LoadProgress() {
    using engine::PlayerPrefs;
    // This one key stands for the whole save; without it a fresh save is written.
    if (!PlayerPrefs::hasKey(PrefCurrentLevelIndex)) {
        winsRemaining = AmountOfLevelsToUnlockNew;
        currentIndex = 0;
        currentShownLevel = 1;
        SaveProgress();
        return;
    }
    // With five levels a stored 7 becomes 4. With no levels the clamp gives -1, the next check
    // makes it 0, and ValidIndex refuses to spawn it.
    currentIndex = PlayerPrefs::getInt(PrefCurrentLevelIndex, 0);
    // Fewer levels than when it was saved (an update removed some): the last one is played.
    if (currentIndex >= LevelCount()) currentIndex = LevelCount() - 1;
    // A negative index is no level at all; the list is never empty when the scene is set up right.
    if (currentIndex < 0) {
        engine::Debug::warning(engine::str("LevelChanger: stored level index ", currentIndex,
                                           " is no level; starting from the first"));
        currentIndex = 0;
    }
    currentShownLevel = PlayerPrefs::getInt(PrefCurrentShownLevel, 1);
    // The shown number only counts up from 1; an edited one is brought back where the next win can add to it.
    if (currentShownLevel < 1 || currentShownLevel > MaxShownLevel) {
        const int brought = currentShownLevel < 1 ? 1 : MaxShownLevel;
        engine::Debug::warning(engine::str("LevelChanger: stored shown level ", currentShownLevel,
                                           " is out of range; showing level ", brought));
        currentShownLevel = brought;
    }
    // The cap keeps WinsPercentage from going negative when the stored number is too high.
    winsRemaining = std::min(PlayerPrefs::getInt(PrefWinsRemaining, AmountOfLevelsToUnlockNew),
                             AmountOfLevelsToUnlockNew);
    // A win that leaves none remaining unlocks the next level and starts again from three, so at least one
    // win is always still needed; fewer would draw the progress bar past full.
    if (winsRemaining < 1) {
        engine::Debug::warning(engine::str("LevelChanger: stored wins remaining ", winsRemaining,
                                           " is below one; one win is still needed"));
        winsRemaining = 1;
    }
}

void LevelChanger::SaveProgress() const {
    engine::PlayerPrefs::setInt(PrefCurrentLevelIndex, currentIndex);
    engine::PlayerPrefs::setInt(PrefCurrentShownLevel, currentShownLevel);
    engine::PlayerPrefs::setInt(PrefWinsRemaining, winsRemaining);
}

float LevelChanger::WinsPercentage() const {
    // The unlocking win has already put winsRemaining back to the full amount, so the formula
    // would give 0 just when the bar should be full. Otherwise, with three wins per level, two
    // remaining give 1/3.
    if (needToChangeLevel) return 1.0f;
    return static_cast<float>(AmountOfLevelsToUnlockNew - winsRemaining) / 3.0f;
}

void LevelChanger::Win() {
    winsRemaining -= 1;
    if (winsRemaining > 0) {
        needToChangeLevel = false;
    } else {
        currentIndex += 1;
        winsRemaining = AmountOfLevelsToUnlockNew;
        // After the last level the index wraps while the shown number goes on: with five levels,
        // an unlock at index 4 and shown level 5 leads to index 0 and shown level 6.
        if (currentIndex >= LevelCount()) currentIndex = 0;
        if (currentShownLevel < MaxShownLevel) currentShownLevel += 1;
        needToChangeLevel = true;
    }
    // Saved on each win, before the new level is spawned, so quitting in between does not lose the
    // unlock.
    SaveProgress();
}

bool LevelChanger::ValidIndex(int lvlIndex) const {
    // The bounds are tested before the list is indexed, and an entry without a Spawn function
    // counts as no level.
    if (lvlIndex >= 0 && lvlIndex < LevelCount() && levels[static_cast<size_t>(lvlIndex)].Spawn) return true;
    engine::Debug::error(engine::str("LevelChanger: there is no level ", lvlIndex, " (", LevelCount(),
                                     " levels); nothing is spawned"));
    return false;
}

void LevelChanger::ChangeLevel(Stages stageToLoad) {
    // Catches a level in the scene that is not the one progress points to, as after a forced load
    // of another index.
    if (currentIndex != lastSpawnedLevel) needToChangeLevel = true;
    // After a tails level there is no normal level to reset, so control falls through to the spawn
    // even if the index has not changed.
    if (lastLevelWasTails) {
        lastLevelWasTails = false;
    } else if (!needToChangeLevel) {
        startRoutine(ResetLevel(stageToLoad));
        return;
    }
    needToChangeLevel = false;
    startRoutine(SpawnLevel(currentIndex, stageToLoad));
}

void LevelChanger::ForceLoadLevel(int lvlIndex, Stages stageToLoad) {
    // currentIndex stays as it is, so a forced level is a detour: the next ChangeLevel goes back
    // to the level of the player's progress.
    needToChangeLevel = false;
    startRoutine(SpawnLevel(lvlIndex, stageToLoad));
}

void LevelChanger::ForceLoadWithoutStageStart(int lvlIndex) {
    needToChangeLevel = false;
    // Stages::Empty tells SpawnLevel to leave the current stage alone.
    startRoutine(SpawnLevel(lvlIndex, Stages::Empty));
}

void LevelChanger::LoadTailsLevel() {
    // The tails level does not update lastSpawnedLevel, so comparing indices would not reveal it;
    // this flag makes the next ChangeLevel spawn.
    lastLevelWasTails = true;
    startRoutine(SpawnTailsLevel());
    needToChangeLevel = true;
}

Level* LevelChanger::SpawnTemplate(const LevelTemplate& level) {
    engine::GameObject& root = level.Spawn(nullptr);
    Level* spawned = root.getComponent<Level>();
    if (!spawned)
        engine::Debug::error(engine::str("LevelChanger: level \"", level.id, "\" has no Level component"));
    return spawned;
}

engine::Routine LevelChanger::SpawnLevel(int lvlIndex, Stages stageToLoad) {
    if (Level* level = currentLevel.get()) engine::destroy(level->gameObject());
    // Also removes a level that is registered as current but is not the one held here.
    if (Level* current = Level::Current()) engine::destroy(current->gameObject());
    co_await engine::nextFrame;
    // By now the old level has been destroyed, so a bad index leaves the scene without a new one
    // and the stage unchanged; callers should pass an existing index.
    if (!ValidIndex(lvlIndex)) co_return;
    // Set before the stage changes, so that code run by the new stage finds the new level here.
    currentLevel = engine::Ref<Level>(SpawnTemplate(levels[static_cast<size_t>(lvlIndex)]));
    if (stageToLoad != Stages::Empty) {
        if (GameStagesController* controller = GameStagesController::Instance())
            controller->ChangeStage(stageToLoad);
    }
    lastSpawnedLevel = lvlIndex;
}

engine::Routine LevelChanger::ResetLevel(Stages stageToLoad) {
    // The level object is kept and only its props are put back; the stage still changes a frame
    // later, as it does after a spawn.
    if (Level* level = currentLevel.get()) level->ResetPropPositions();
    co_await engine::nextFrame;
    if (GameStagesController* controller = GameStagesController::Instance())
        controller->ChangeStage(stageToLoad);
}

engine::Routine LevelChanger::SpawnTailsLevel() {
    if (Level* level = currentLevel.get()) engine::destroy(level->gameObject());
    co_await engine::nextFrame;
    // Ends before the stage change, so the Tails stage is not entered without a level for it.
    if (!tailsLevel.Spawn) {
        engine::Debug::error("LevelChanger: there is no tails level; staying in the menu");
        co_return;
    }
    currentLevel = engine::Ref<Level>(SpawnTemplate(tailsLevel));
    if (GameStagesController* controller = GameStagesController::Instance())
        controller->ChangeStage(Stages::Tails);
}

}  // namespace hideaway
