#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/StaticEvent.h"

namespace hideaway {

class ParticleEffect;

// Plays effects by name, for code that holds no reference to them (the chest opening plays "Chest").
class VFXTransmitter {
public:
    static inline engine::StaticEvent<const std::string&> EventNotifyEmitters{engine::withNoOpSubscriber};
    static void PlayVFX(const std::string& vfxName) { EventNotifyEmitters.raise(vfxName); }
};

// Plays its particle effect when its name is broadcast while it is enabled: the first one among its
// children, else one made from the template and kept.
class VFXEmitter : public engine::Component {
public:
    engine::Prefab particleSystemTemplate;
    std::string effectName;

    void onEnable() override;
    void onDisable() override { notified.reset(); }
    ParticleEffect* Particles() const { return particlesGO.get(); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void OnNotify(std::string_view name);

    engine::Ref<ParticleEffect> particlesGO;
    engine::Subscription notified;
};

}  // namespace hideaway
