#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticEvent.h"
#include "engine/ui/PointerHandler.h"
#include "game/widgets/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace hideaway {

class CoinCounterAnimator;
class PopupLauncher;

// The chest picked up in a round, opened in the menu: it shows the best prize and its chance, opens for a
// rewarded video (or free, the very first time, when the remote switch allows) or is given up.
class ChestRewardPopup : public Popup {
public:
    static constexpr const char* Name = "Chest Reward";
    static constexpr const char* PREF_FIRST_CHEST = "First_Chest";
    static constexpr float firstOrdinalChestSkinChance = 0.3f;
    static constexpr float secondOrdinalChestSkinChance = 0.7f;

    static inline engine::StaticEvent<> EventPopupOpened{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> EventPopupClosed{engine::withNoOpSubscriber};

    static ChestRewardPopup& Create(engine::Transform& canvas);

    engine::Ref<engine::Button> adRewardButton;
    engine::Ref<engine::Button> skipRewardButton;
    engine::Ref<engine::Button> firstOpenButton;
    engine::Ref<engine::RectTransform> chestModel;
    engine::Ref<engine::GameObject> bestPrizeBase;
    engine::Ref<engine::RawImage> bestPrizeCharacter;
    engine::Ref<engine::Text> bestPrizeName;
    engine::Ref<engine::GameObject> moneyReward;
    engine::Ref<engine::Text> moneyRewardText;
    engine::Ref<engine::Text> chanceText;
    float skipAdRewardButtonDelay = 2.0f;
    float animationTime = 0.5f;
    float shakingStrenght = 30.0f;
    float scaleMultiplier = 0.5f;
    float adRewardButtonAnimationSpeed = 3.0f;
    float adRewardButtonScaleMultiplier = 0.08f;
    bool firstChestIsDouble = false;
    bool regularChestIsDouble = false;

    void awake() override;
    void onDestroy() override;
    void Launch() override;

    void VideoClicked();
    void FreeClicked();
    void SkipClicked();
    // Shakes the chest and shows what came out; the buttons lead here.
    void StartOpening();
    bool IsOpen() const;
    bool IsOpening() const { return opening; }

private:
    engine::Routine Opening();
    engine::Routine SkipDelay();
    engine::Routine Pulse();
    void RewardCollected();
    void CleanUp();

    bool firstChestIsFree = false;
    bool firstChest = false;
    bool secondChest = false;
    bool skinWasDropped = false;
    bool opening = false;
    engine::RoutineHandle bounce, buttonAppearing;
    engine::Subscription adClicked, skipClicked, freeClicked, collected;
};

// What came out of the chest: a skin that turns under the finger, coins or keys. A tap collects it; coins fly
// into the wallet first.
class ChestRewardObjectPopup : public Popup, public engine::PointerHandler {
public:
    static constexpr const char* Name = "Chest Reward Object";
    static inline engine::StaticEvent<> ChestRewardPopupClicked{engine::withNoOpSubscriber};

    static ChestRewardObjectPopup& Create(engine::Transform& canvas);

    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> continueText;
    engine::Ref<engine::Text> characterRewardText;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::RawImage> characterRewardImage;
    engine::Ref<CoinCounterAnimator> coinCounterAnimator;
    engine::Ref<engine::Transform> content;  // grows in; the whole popup when empty
    float scaleTime = 0.6f;

    void awake() override;
    void onDestroy() override;
    void Launch() override;

    uint32_t pointerEvents() const override {
        return engine::PointerDown | engine::PointerUp | engine::PointerDrag;
    }
    void onPointerDown(const engine::PointerEventData&) override { wasDragged = false; }
    void onBeginDrag(const engine::PointerEventData&) override { wasDragged = true; }
    void onPointerUp(const engine::PointerEventData&) override { Tap(); }
    // A tap without a drag performs the pending action.
    void Tap();
    bool Collectable() const { return action != Action::None && touchable; }

private:
    enum class Action { None, Collect, CollectCoins };
    engine::Routine Appear();
    void Collect();
    void Grow(float scale);

    Action action = Action::None;
    bool wasDragged = false;
    bool touchable = false;
    engine::Subscription coinsLanded, startShown;
};

// Both chest popups on a canvas, registered under their names.
void BuildChestPopups(engine::Transform& canvas, PopupLauncher& launcher);

}  // namespace hideaway
