/*
 * Looks up the game's singletons for the player's controls afresh on each call, so callers see one
 * that has appeared or gone since. Where one is missing, the value getters return defaults, the
 * ring calls do nothing, and the joystick and wall mask lookups log and return null or an empty
 * reference.
 */
#include "game/units/input/PlayerControlServices.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "game/camera/CirclePlayerFollower.h"
#include "game/common/TimeManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBalance.h"
#include "game/units/WallMaskAttacher.h"
#include "game/widgets/FixedJoystick.h"

namespace hideaway::PlayerControlServices {

const LevelBalance& CurrentBalance() {
    // Static, so the reference handed out stays valid after the call when there is no level.
    static const LevelBalance defaults;
    const Level* level = Level::Current();
    return level ? level->LevelBalance() : defaults;
}

float PropFixedDeltaTime() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->PropFixedDeltaTime() : engine::Time::fixedDeltaTime();
}

float HunterFixedDeltaTime() {
    const TimeManager* time = TimeManager::Instance();
    return time ? time->HunterFixedDeltaTime() : engine::Time::fixedDeltaTime();
}

FixedJoystick* Joystick(std::string_view owner) {
    FixedJoystick* joystick = FixedJoystick::Instance();
    // Callers have to cope with the null that follows; HunterInputPlayer skips its steps without a
    // joystick.
    if (!joystick)
        engine::Debug::error(engine::str(owner, ": there is no joystick; the player cannot steer"));
    return joystick;
}

void StartRing(engine::Transform& target, float size) {
    if (CirclePlayerFollower* ring = CirclePlayerFollower::Instance()) ring->StartFollowing(&target, size);
}

void StopRing() {
    if (CirclePlayerFollower* ring = CirclePlayerFollower::Instance()) ring->StopFollowing();
}

engine::Ref<CommonWallMask> AttachWallMask(engine::GameObject& character) {
    WallMaskAttacher* attacher = WallMaskAttacher::Instance();
    if (!attacher) {
        engine::Debug::warning(engine::str(character.name(), ": no wall mask attacher; walls may hide it"));
        // An empty reference is a normal result, so callers test the mask before using it.
        return {};
    }
    return attacher->AttachWallMask(character);
}

void DetachWallMask(engine::Ref<CommonWallMask>& mask) {
    if (WallMaskAttacher* attacher = WallMaskAttacher::Instance()) attacher->DetachWallMask(mask);
    // Runs with or without an attacher, so the caller's reference always ends up empty. It comes
    // last because the attacher needs the mask first.
    mask.reset();
}

}  // namespace hideaway::PlayerControlServices
