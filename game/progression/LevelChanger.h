#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/levels/LevelTemplate.h"
#include "game/stages/Stages.h"
#include "game/tools/Singletons.h"

namespace hideaway {

class Level;

// Owns the level templates and the player's progress through them: one level further every three wins, the
// shown number counting on while the index wraps. It spawns, resets and replaces the level objects.
class LevelChanger : public SceneSingleton<LevelChanger> {
public:
    static constexpr int AmountOfLevelsToUnlockNew = 3;
    // Far beyond any real progress, and far enough below the int limit that counting on is always safe.
    static constexpr int MaxShownLevel = 1000000000;
    static constexpr const char* PrefCurrentLevelIndex = "CurrentLevelIndex";
    static constexpr const char* PrefCurrentShownLevel = "CurrentShownLevel";
    static constexpr const char* PrefWinsRemaining = "WinsRemaining";

    LevelChanger(std::vector<LevelTemplate> levels, LevelTemplate tailsLevel);

    void awake() override;

    int CurrentShownLevel() const { return currentShownLevel; }
    int WinsRemaining() const { return winsRemaining; }
    int CurrentIndex() const { return currentIndex; }
    float WinsPercentage() const;
    int LevelCount() const { return static_cast<int>(levels.size()); }
    const std::vector<LevelTemplate>& Levels() const { return levels; }
    Level* CurrentLevel() const { return currentLevel.get(); }
    int LastSpawnedLevel() const { return lastSpawnedLevel; }

    void ChangeLevel(Stages stageToLoad);
    void ForceLoadLevel(int lvlIndex, Stages stageToLoad);
    void ForceLoadWithoutStageStart(int lvlIndex);
    void LoadTailsLevel();

private:
    void LoadProgress();
    void SaveProgress() const;
    void Win();
    bool ValidIndex(int lvlIndex) const;
    Level* SpawnTemplate(const LevelTemplate& level);
    engine::Routine SpawnLevel(int lvlIndex, Stages stageToLoad);
    engine::Routine ResetLevel(Stages stageToLoad);
    engine::Routine SpawnTailsLevel();

    std::vector<LevelTemplate> levels;
    LevelTemplate tailsLevel;
    int currentIndex = 0;
    int currentShownLevel = 1;
    int winsRemaining = AmountOfLevelsToUnlockNew;
    bool needToChangeLevel = true;
    int lastSpawnedLevel = -1;
    bool lastLevelWasTails = false;
    engine::Ref<Level> currentLevel;
    engine::Subscription winSubscription;
    engine::Subscription tailsWinSubscription;
};

}  // namespace hideaway
