#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/tools/Singletons.h"

namespace engine {
class Transform;
}

namespace hideaway {

// Tells the player what to do in the chase: grab a tail while without one, keep it once holding one.
class TailAnnouncerPopup : public CurrentComponent<TailAnnouncerPopup> {
public:
    static constexpr const char* GrabTheTail = "GRAB THE TAIL!";
    static constexpr const char* KeepTheTail = "KEEP THE TAIL!";
    static constexpr float delayTime = 2.0f;  // how long the words stay up

    // Set up by the scene builder.
    engine::Ref<engine::Text> announceText;
    float popupDuration = 0.3f;

    // The text "Tail Announcement" high on a canvas (an object of its own holds this component), scaled away.
    static TailAnnouncerPopup& Create(engine::Transform& canvas);

    void GrabAnnounce() { Announce(GrabTheTail); }
    void KeepAnnounce() { Announce(KeepTheTail); }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    void Announce(const char* key);
};

}  // namespace hideaway
