#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hideaway {

// A particle effect as the renderer will draw it: a named effect that plays for its duration.
class ParticleEffect : public engine::Component {
public:
    ParticleEffect() = default;
    ParticleEffect(std::string name, float duration) : effectName(std::move(name)), duration(duration) {}

    std::string effectName = "puff";
    float duration = 1.0f;  // the main effect's length in seconds

    // Plays from the start, with the effects on the children when asked.
    void Play(bool withChildren = true);
    void Stop();
    bool IsPlaying() const { return playing; }
    // 0 at Play, 1 once `duration` seconds of game time have passed since; what the renderer draws from.
    float Progress() const;
    // The effects playing now, so that drawing them needs no search of the scene each frame.
    static const std::vector<const ParticleEffect*>& Playing() { return playingEffects(); }

    void onDisable() override { Stop(); }
    void onDestroy() override { Stop(); }
    int PlayCount() const { return playCount; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    static std::vector<const ParticleEffect*>& playingEffects();

    bool playing = false;
    int playCount = 0;
    double startTime = 0.0;
};

}  // namespace hideaway
