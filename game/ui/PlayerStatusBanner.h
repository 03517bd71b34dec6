#pragma once

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace hideaway {

// One line of the result screens' list: a participant's name with an alive or a dead variant.
class PlayerStatusBanner : public engine::Component {
public:
    // Nested: the ads have a banner status of their own.
    enum class BannerStatus : int32_t { None = 0, Lose = 1, Win = 2 };

    float appearingTime = 0.3f;
    float scaleMultiplyer = 2.0f;  // size added at the start of the pop-in, as a multiple of the rest size
    float speedMultiplyer = 0.3f;  // radians per second of the idle wobble
    float magnitudeMultiplyer = 2.0f;  // degrees, peak to peak

    engine::Ref<engine::RectTransform> rootRectTransform;
    engine::Ref<engine::GameObject> winBanner;
    engine::Ref<engine::Image> winImage;
    engine::Ref<engine::GameObject> loseBanner;
    engine::Ref<engine::Image> loseImage;
    engine::Ref<engine::Text> text;

    void awake() override;

    engine::RectTransform* RectTransform() const { return rootRectTransform.get(); }
    BannerStatus Status() const { return currentBannerStatus; }
    std::string PlayerName() const;
    float Height() const;

    void DisplayAlivePlayer(const std::string& playerName);
    void DisplayDeadPlayer(const std::string& playerName);
    void Enable();
    void Disable();

    // Routines hosted by whoever shows the list; each stops cleanly when this banner is gone.
    engine::Routine Show();
    engine::Routine Idle();
    engine::Routine Hide();

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    struct IconRest {
        float angle = 0.0f;
        glm::vec3 scale{1.0f};
    };
    static void Pose(engine::Image* icon, const IconRest& rest, float angle, float scaleFactor, float alpha);

    BannerStatus currentBannerStatus = BannerStatus::None;
    // Rest poses are read once, so a pop-in cut short never becomes the next one's rest size.
    IconRest winRest, loseRest;
};

// Orders banners by status, descending: alive before dead.
struct PlayerBannersComparer {
    static int Compare(const PlayerStatusBanner& x, const PlayerStatusBanner& y) {
        return static_cast<int>(y.Status()) - static_cast<int>(x.Status());
    }
    bool operator()(const PlayerStatusBanner* x, const PlayerStatusBanner* y) const {
        return Compare(*x, *y) < 0;
    }
};

}  // namespace hideaway
