/*
 * Gives the tuning values a second way in, by name. One table pairs each name with a pointer to
 * its member, and the setter and getter both walk that table, so a value without a row can be
 * neither written nor read by name.
 */
#include "game/levels/LevelBalance.h"

namespace hideaway {

// The arguments come player first, then bot, for hiding and then for seeking. They are all floats,
// so a call with two of them swapped still compiles.
void LevelBalance::ApplyRemoteConfigTimes(float hideTime, float hideTimeBot, float seekTime,
                                          float seekTimeBot) {
    hideStageBotTime = hideTimeBot;
    hideStagePlayerTime = hideTime;
    seekStageBotTime = seekTimeBot;
    seekStagePlayerTime = seekTime;
}

const std::array<LevelBalance::Field, 21>& LevelBalance::Fields() {
    // Built on the first call and shared by every instance, as it holds member pointers and no
    // values. A new field needs a row here and a higher count in the array type.
    static const std::array<Field, 21> fields = {{
        {"hunterSearchRadius", &LevelBalance::hunterSearchRadius},
        {"staticPropWeight", &LevelBalance::staticPropWeight},
        {"defaultPropWeight", &LevelBalance::defaultPropWeight},
        {"anotherAreaPropWeight", &LevelBalance::anotherAreaPropWeight},
        {"playerWeightModifier", &LevelBalance::playerWeightModifier},
        {"hideStageBotTime", &LevelBalance::hideStageBotTime},
        {"hideStagePlayerTime", &LevelBalance::hideStagePlayerTime},
        {"seekStageBotTime", &LevelBalance::seekStageBotTime},
        {"seekStagePlayerTime", &LevelBalance::seekStagePlayerTime},
        {"tailsStageTime", &LevelBalance::tailsStageTime},
        {"myAreaPropChance", &LevelBalance::myAreaPropChance},
        {"hunterSpeed", &LevelBalance::hunterSpeed},
        {"hunterAngleSpeed", &LevelBalance::hunterAngleSpeed},
        {"propSpeed", &LevelBalance::propSpeed},
        {"propJumpThreshold", &LevelBalance::propJumpThreshold},
        {"characterSize", &LevelBalance::characterSize},
        {"attackInteriorChance", &LevelBalance::attackInteriorChance},
        {"playerAttackMultiplier", &LevelBalance::playerAttackMultiplier},
        {"propJumpRadius", &LevelBalance::propJumpRadius},
        {"propJumpDelay", &LevelBalance::propJumpDelay},
        {"chestSpawnChance", &LevelBalance::chestSpawnChance},
    }};
    return fields;
}

bool LevelBalance::SetField(std::string_view name, float value) {
    for (const Field& field : Fields()) {
        if (field.name == name) {
            this->*field.member = value;
            return true;
        }
    }
    return false;
}

// An unknown name gives the fallback, which looks the same as a field holding that value.
float LevelBalance::GetField(std::string_view name, float fallback) const {
    for (const Field& field : Fields()) {
        if (field.name == name) return this->*field.member;
    }
    return fallback;
}

}  // namespace hideaway
