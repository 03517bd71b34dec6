/*
 * Drives the chest popups end to end against a real reward system, wallet and character shop, with
 * time advanced by hand. A test first sets what the shop holds and what the remote config says,
 * then calls Build, then launches the chest by name. From there the chest is either opened, which
 * brings up a second popup whose content must be collected, or given up with the skip button. Each
 * ending is judged by the wallet, the shop, the pending reward and the number of times the popup
 * reported closing.
 */
#include "game/ui/popups/ChestRewardPopups.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIInput.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/ui/CharacterPreviews.h"
#include "game/widgets/PopupLauncher.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

class ChestRewardPopupsTest : public ::testing::Test {
protected:
    // The engine and cloud members exist before this body runs. Saved preferences are wiped before
    // the Init calls so that nothing stored by an earlier test is there when they run, and the
    // fixed seed makes random draws repeatable.
    ChestRewardPopupsTest() {
        engine::PlayerPrefs::deleteAll();
        engine::Random::initState(21);
        Money::Init();
        Keys::Init();
        CharacterShop::Init();
        std::vector<CharacterParameters> skins(2);
        skins[0].characterName = "FIRST";
        skins[1].characterName = "SECOND";
        // With skin 1 priced at 700 and not bought, it is the skin a chest can give; the tests
        // expect reward index 1 for it.
        skins[1].cost = 700;
        CharacterShop::Instance()->SetCharacters(std::move(skins));
        closed = ChestRewardPopup::EventPopupClosed.subscribe([this] { ++closings; });
    }

    // Kept out of the constructor because tests must change the shop or the remote config before
    // the popups exist. It returns void, which the ASSERT macros require.
    void Build() {
        rewards = &engine.createObject("Reward System").addComponent<RewardSystem>();
        launcher = &engine.createObject("Popups").addComponent<PopupLauncher>();
        BuildChestPopups(theme::ScreenCanvas("Chest Popups", nullptr, 35).transform(), *launcher);
        popup = engine.findObjectOfType<ChestRewardPopup>(true);
        shown = engine.findObjectOfType<ChestRewardObjectPopup>(true);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(shown, nullptr);
    }
    // Advances in steps of a sixtieth of a second until the requested time is covered, so
    // Run(1.5f) is about 90 ticks.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) engine.tick(1.0f / 60.0f);
    }

    engine::Engine engine;
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    RewardSystem* rewards = nullptr;
    PopupLauncher* launcher = nullptr;
    ChestRewardPopup* popup = nullptr;
    ChestRewardObjectPopup* shown = nullptr;
    int closings = 0;
    // Declared last and so destroyed first: the callback captures this and must be gone before the
    // counter it increments.
    engine::Subscription closed;
};

TEST_F(ChestRewardPopupsTest, ChestCoinsFlyIntoTheWalletBeforeThePopupCloses) {
    CharacterShop::Instance()->BuyCharacter(1);  // every skin owned: any content is coins
    Build();
    launcher->Launch(ChestRewardPopup::Name);
    ASSERT_TRUE(popup->IsOpen());
    ASSERT_TRUE(rewards->HasChestReward());
    const int coins = rewards->LastChestMoneyReward();
    // A chest of zero coins would make the later wallet checks pass without proving anything.
    ASSERT_GT(coins, 0);
    // An index of -1 means the chest holds no skin.
    EXPECT_EQ(rewards->LastChestCharacterReward(), -1);

    popup->StartOpening();
    Run(1.5f);
    ASSERT_TRUE(shown->gameObject().activeSelf());
    ASSERT_TRUE(shown->Collectable());
    // Opening the chest credits nothing; the coins are paid after the tap that collects them.
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 0);
    shown->Tap();
    Run(0.2f);
    EXPECT_EQ(closings, 0) << "the popup waits for the coins";
    // By now 2.2 seconds have passed since the tap: the wallet holds the whole amount and the
    // popup has closed exactly once.
    Run(2.0f);
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), coins);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(rewards->HasChestReward());
}

TEST_F(ChestRewardPopupsTest, TheFreeFirstChestGivesTheSkinWhichADragDoesNotCollect) {
    // The remote switch has to be on before the launch, because the launch decides which of the
    // free and ad buttons is shown.
    cloud.SetReadyToUse(true);
    cloud.SetRemoteLoaded(true);
    cloud.RemoteConfig().SetActivated(RemoteKeys::FirstChestFreeOpen, true);
    Build();
    launcher->Launch(ChestRewardPopup::Name);
    // The first chest is recorded as soon as it is launched, before the player opens it.
    EXPECT_TRUE(engine::PlayerPrefs::hasKey(ChestRewardPopup::PREF_FIRST_CHEST));
    EXPECT_EQ(rewards->LastChestCharacterReward(), 1);
    EXPECT_TRUE(popup->firstOpenButton->gameObject().activeSelf());
    EXPECT_FALSE(popup->adRewardButton->gameObject().activeSelf());
    // Three seconds is past the two after which an ordinary chest shows its skip button.
    Run(3.0f);
    EXPECT_FALSE(popup->skipRewardButton->gameObject().activeSelf()) << "the free chest cannot be given up";

    popup->FreeClicked();
    Run(1.5f);
    ASSERT_TRUE(shown->Collectable());
    engine::PointerEventData press;
    shown->onPointerDown(press);
    // A drag begun between press and release turns the gesture into a rotation, so the release
    // collects nothing.
    shown->onBeginDrag(press);
    shown->onPointerUp(press);
    EXPECT_TRUE(shown->gameObject().activeSelf()) << "turning the preview is not a tap";
    // The second press has no drag, which also proves that the earlier drag is forgotten when a
    // new press starts.
    shown->onPointerDown(press);
    shown->onPointerUp(press);
    EXPECT_FALSE(shown->gameObject().activeSelf());
    EXPECT_TRUE(CharacterShop::Instance()->IsBought(1));
    // No frame has run since the release: a skin closes the popup at once, while coins hold it
    // open until they land.
    EXPECT_EQ(closings, 1);
}

// The chest shows the cheapest skin not owned through that skin's icon camera; once it is bought, the next
// chest shows the next skin, and the first skin's camera, drawing its own icon again, must no longer feed the
// picture.
TEST_F(ChestRewardPopupsTest, TheBestPrizePictureFollowsOnlyTheCheapestSkinsCamera) {
    // These replace the fixture's two skins. At 300 and 700, skin 1 is the cheapest one still to
    // be won, and skin 2 follows once it is bought.
    std::vector<CharacterParameters> skins(3);
    skins[0].characterName = "FIRST";
    skins[1].characterName = "SECOND";
    skins[1].cost = 300;
    skins[2].characterName = "THIRD";
    skins[2].cost = 700;
    CharacterShop::Instance()->SetCharacters(skins);
    Build();
    std::vector<engine::RawImage*> icons;
    for (int i = 0; i < 3; ++i)
        icons.push_back(&engine.createObject("Icon").addComponent<engine::RawImage>());
    auto& system = engine.createObject("Previews").addComponent<CharacterRenderSystem>();
    system.SetupCameras(skins, icons);
    engine::RawImage* picture = popup->bestPrizeCharacter.get();
    ASSERT_NE(picture, nullptr);
    // Tells whether the given skin's camera has the popup's picture among its target images,
    // comparing by identity.
    auto feeds = [&](int skin) {
        for (const auto& image : system.Cameras()[static_cast<size_t>(skin)]->images)
            if (image.get() == picture) return true;
        return false;
    };

    launcher->Launch(ChestRewardPopup::Name);
    EXPECT_TRUE(feeds(1));
    // Put away directly, without opening the chest, so that the next launch has to choose the
    // picture afresh.
    popup->gameObject().setActive(false);
    CharacterShop::Instance()->BuyCharacter(1);
    launcher->Launch(ChestRewardPopup::Name);
    EXPECT_TRUE(feeds(2));
    // The second launch must take the picture off the old camera as well as add it to the new one.
    EXPECT_FALSE(feeds(1));
    EXPECT_FALSE(feeds(0));
}

// Built outside a scene load, each component wakes the moment it is added: the popups' buttons must still be
// bound to them, so that a person can give a chest up or open the free one and collect what came out.
TEST_F(ChestRewardPopupsTest, ItsButtonsAnswerTapsWhereverItIsBuilt) {
    // No remote value is set here, so this is an ordinary chest, with a skip button.
    Build();
    launcher->Launch(ChestRewardPopup::Name);
    ASSERT_TRUE(rewards->HasChestReward());
    Run(2.5f);  // the skip button shows after two seconds
    ASSERT_TRUE(engine::UIInput::current().click("Chest Skip Button"));
    Run(0.1f);
    EXPECT_EQ(closings, 1);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_FALSE(rewards->HasChestReward()) << "a chest given up is gone";
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 0);
}

TEST_F(ChestRewardPopupsTest, TheFreeChestOpensAndWhatCameOutIsCollectedByTaps) {
    cloud.SetReadyToUse(true);
    cloud.SetRemoteLoaded(true);
    cloud.RemoteConfig().SetActivated(RemoteKeys::FirstChestFreeOpen, true);
    Build();
    launcher->Launch(ChestRewardPopup::Name);
    // Goes through the input system by object name instead of calling the handler, so a button
    // that was never bound would fail here.
    ASSERT_TRUE(engine::UIInput::current().click("Chest Free Button"));
    Run(1.5f);
    ASSERT_TRUE(shown->gameObject().activeSelf());
    ASSERT_TRUE(shown->Collectable());
    ASSERT_TRUE(engine::UIInput::current().click("Reward Content"));
    Run(0.1f);
    EXPECT_FALSE(shown->gameObject().activeSelf());
    EXPECT_TRUE(CharacterShop::Instance()->IsBought(1));
    EXPECT_EQ(closings, 1);
}

}  // namespace
}  // namespace hideaway
