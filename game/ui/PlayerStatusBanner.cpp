/*
 * Shows one participant's result and animates its icon. The Display methods choose the variant and
 * record it as the status, and Enable later uses that status to bring the same variant back after
 * Disable. Show and Idle are per-frame routines that pose both icons from the rest values read in
 * awake, so the hidden one stays in step.
 */
#include "game/ui/PlayerStatusBanner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hideaway {

namespace {

float AngleAboutNormal(const engine::Image* icon) {
    return icon ? icon->transform().localEulerAngles().z : 0.0f;
}

glm::vec3 ScaleOf(const engine::Image* icon) {
    return icon ? icon->transform().localScale() : glm::vec3(1.0f);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}

}  // namespace

void PlayerStatusBanner::awake() {
    // A missing icon gets angle 0 and scale 1 as its rest, and Pose skips it later.
    winRest = {AngleAboutNormal(winImage.get()), ScaleOf(winImage.get())};
    loseRest = {AngleAboutNormal(loseImage.get()), ScaleOf(loseImage.get())};
}

std::string PlayerStatusBanner::PlayerName() const {
    return text ? text->text() : std::string();
}

float PlayerStatusBanner::Height() const {
    const engine::RectTransform* root = rootRectTransform.get();
    return root ? root->rect().height() : 0.0f;
}

void PlayerStatusBanner::DisplayAlivePlayer(const std::string& playerName) {
    SetActive(winBanner, true);
    SetActive(loseBanner, false);
    currentBannerStatus = BannerStatus::Win;
    if (text) text->setText(playerName);
}

void PlayerStatusBanner::DisplayDeadPlayer(const std::string& playerName) {
    SetActive(winBanner, false);
    SetActive(loseBanner, true);
    currentBannerStatus = BannerStatus::Lose;
    if (text) text->setText(playerName);
}

// With the status still None, both variants stay hidden and only the root and the name appear.
void PlayerStatusBanner::Enable() {
    if (engine::RectTransform* root = rootRectTransform.get()) root->gameObject().setActive(true);
    SetActive(winBanner, currentBannerStatus == BannerStatus::Win);
    SetActive(loseBanner, currentBannerStatus == BannerStatus::Lose);
    if (text) text->setEnabled(true);
}

void PlayerStatusBanner::Disable() {
    if (engine::RectTransform* root = rootRectTransform.get()) root->gameObject().setActive(false);
    SetActive(winBanner, false);
    SetActive(loseBanner, false);
    if (text) text->setEnabled(false);
}

void PlayerStatusBanner::Pose(engine::Image* icon, const IconRest& rest, float angle, float scaleFactor,
                              float alpha) {
    if (!icon) return;
    // Sets the whole rotation instead of adding to it, so calls do not build up; a tilt about x or
    // y is replaced.
    icon->transform().setLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
    icon->transform().setLocalScale(rest.scale * scaleFactor);
    icon->color.a = alpha;
}

engine::Routine PlayerStatusBanner::Show() {
    const engine::Ref<PlayerStatusBanner> self(*this);
    Enable();
    float elapsed = 0.0f;
    // With an appearingTime of 0 the loop is skipped, so nothing divides by it, and the icons go
    // straight to rest.
    while (elapsed < appearingTime) {
        const float progress = elapsed / appearingTime;
        // With a multiplier of 2 the icon starts at 3 times its rest size, is at 2 times halfway
        // and shrinks to 1, while its alpha rises from 0.
        const float swell = 1.0f + scaleMultiplyer * (1.0f - progress);
        Pose(winImage.get(), winRest, winRest.angle, swell, progress);
        Pose(loseImage.get(), loseRest, loseRest.angle, swell, progress);
        co_await engine::nextFrame;
        // The banner may be destroyed during the wait, so no member may be touched before this
        // check.
        if (!self) co_return;
        elapsed += engine::Time::deltaTime();
    }
    // The loop ends without having drawn progress 1, so the exact rest pose is set here.
    Pose(winImage.get(), winRest, winRest.angle, 1.0f, 1.0f);
    Pose(loseImage.get(), loseRest, loseRest.angle, 1.0f, 1.0f);
}

engine::Routine PlayerStatusBanner::Idle() {
    const engine::Ref<PlayerStatusBanner> self(*this);
    float t = 0.0f;
    // Runs until its host stops it or the banner is gone.
    for (;;) {
        // Half the magnitude to each side: 2 degrees peak to peak swing between -1 and +1. At 0.3
        // radians per second a full swing takes about 21 seconds.
        const float wobble = magnitudeMultiplyer * 0.5f * std::sin(t * speedMultiplyer);
        Pose(winImage.get(), winRest, winRest.angle + wobble, 1.0f, 1.0f);
        Pose(loseImage.get(), loseRest, loseRest.angle + wobble, 1.0f, 1.0f);
        co_await engine::nextFrame;
        if (!self) co_return;
        t += engine::Time::deltaTime();
    }
}

engine::Routine PlayerStatusBanner::Hide() {
    Disable();
    // Makes this a coroutine, so a host can run it like Show and Idle although it never waits.
    co_return;
}

}  // namespace hideaway
