/*
 * Holds the numbers that tune one level, each with a default that stays when nothing sets it.
 * Values from a level file arrive one at a time through the name table, the stage times can then
 * be replaced together, and readers use the getters.
 */
#pragma once

#include <array>
#include <string_view>

namespace hideaway {

// A level's tuning values: speeds, weights, chances and stage durations. Only the four stage durations change
// at run time, written by the level when it is created.
class LevelBalance {
public:
    float HunterSearchRadius() const { return hunterSearchRadius; }
    float StaticPropWeight() const { return staticPropWeight; }
    float DefaultPropWeight() const { return defaultPropWeight; }
    float AnotherAreaPropWeight() const { return anotherAreaPropWeight; }
    float PlayerWeightModifier() const { return playerWeightModifier; }
    float HideStageBotTime() const { return hideStageBotTime; }
    float HideStagePlayerTime() const { return hideStagePlayerTime; }
    float SeekStageBotTime() const { return seekStageBotTime; }
    float SeekStagePlayerTime() const { return seekStagePlayerTime; }
    float TailsStageTime() const { return tailsStageTime; }
    float MyAreaPropChance() const { return myAreaPropChance; }
    float HunterSpeed() const { return hunterSpeed; }
    float HunterAngleSpeed() const { return hunterAngleSpeed; }
    float PropSpeed() const { return propSpeed; }
    float PropJumpThreshold() const { return propJumpThreshold; }
    float CharacterSize() const { return characterSize; }
    float AttackInteriorChance() const { return attackInteriorChance; }
    float PlayerAttackMultiplier() const { return playerAttackMultiplier; }
    float PropJumpRadius() const { return propJumpRadius; }
    float PropJumpDelay() const { return propJumpDelay; }
    float ChestSpawnChance() const { return chestSpawnChance; }

    // Replaces whatever the level file set for the four stage times, so it has to run after the
    // file's values are in.
    void ApplyRemoteConfigTimes(float hideTime, float hideTimeBot, float seekTime, float seekTimeBot);

    // The fields by their names in level files, for the loader.
    struct Field {
        // A view, not a copy: it must point at text that outlives the table, as string literals
        // do.
        std::string_view name;
        // Names a member without an object; this->* supplies the object, which lets one table
        // serve every instance.
        float LevelBalance::*member;
    };
    static const std::array<Field, 21>& Fields();
    // False for a name that is no field.
    bool SetField(std::string_view name, float value);
    // Pass a fallback outside the field's possible values when a missing name must be told apart
    // from a stored 0.
    float GetField(std::string_view name, float fallback = 0.0f) const;

private:
    // These defaults are what a level plays with when its balance leaves a field out.
    float hunterSearchRadius = 10.0f;
    float staticPropWeight = 1.0f;
    float defaultPropWeight = 1.0f;
    float anotherAreaPropWeight = 5.0f;
    float playerWeightModifier = 1.0f;
    // Bots and players start with equal times: 10 to hide and 20 to seek.
    float hideStageBotTime = 10.0f;
    float hideStagePlayerTime = 10.0f;
    float seekStageBotTime = 20.0f;
    float seekStagePlayerTime = 20.0f;
    float tailsStageTime = 60.0f;
    float myAreaPropChance = 0.7f;
    float hunterSpeed = 10.0f;
    float hunterAngleSpeed = 1.0f;
    float propSpeed = 10.0f;
    float propJumpThreshold = 0.0f;
    float characterSize = 0.6f;
    float attackInteriorChance = 0.2f;
    float playerAttackMultiplier = 1.5f;
    float propJumpRadius = 1.0f;
    float propJumpDelay = 1.0f;
    float chestSpawnChance = 1.0f;
};

}  // namespace hideaway
