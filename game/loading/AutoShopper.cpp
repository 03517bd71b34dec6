/*
 * Runs the autoplayer's menu visit as a small state machine that makes at most one move per
 * stepDelay. Reset begins a visit; Play then takes the frame's time and answers true while the
 * start button has to wait. An open chest popup takes over from whatever step the shop visit has
 * reached; otherwise the visit goes from the decision through the shop and the back button to
 * Done. A buy or select press is not judged at once: PlayShop notes the state before it, and
 * Account compares that with the shop and the wallet at a later step.
 */
#include "game/loading/AutoShopper.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdsManager.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Chest.h"
#include "game/economy/Money.h"
#include "game/economy/RewardSystem.h"
#include "game/levels/Level.h"
#include "game/screens/ScreenManager.h"
#include "game/screens/ShopScreen.h"
#include "game/ui/popups/ChestRewardPopups.h"

namespace hideaway {

// The totals such as chestsOpened and coinsSpent are left alone, so they add up over all visits.
// wait starts at a full stepDelay, which puts the first move 0.4 s into the visit with the
// default.
void AutoShopper::Reset() {
    step = Step::Decide;
    wait = stepDelay;
    shopMoves = 0;
    chestVideos = 0;
    chestWait = 0.0f;
    backWait = 0.0f;
}

// The search result is remembered for the level even when it is null, so a placer has to be
// attached before the first call for its level to be found.
Chest* AutoShopper::ActiveChest() {
    Level* level = Level::Current();
    if (!level) return nullptr;
    if (placerLevel.get() != level) {
        placerLevel = engine::Ref<Level>(level);
        placer = engine::Ref<ChestPlacer>(level->gameObject().getComponentInChildren<ChestPlacer>(true));
    }
    const ChestPlacer* found = placer.get();
    Chest* chest = found ? found->ChestInstance() : nullptr;
    if (!chest || !chest->gameObject().activeInHierarchy() || chest->EventFiredOnce()) return nullptr;
    return chest;
}

bool AutoShopper::Play(float dt) {
    wait -= dt;
    // Between moves the answer comes from step alone: false after Done, true before it.
    if (wait > 0.0f) return step != Step::Done;
    wait = stepDelay;
    auto* popup = engine::Engine::get().findObjectOfType<ChestRewardPopup>(true);
    auto* shown = engine::Engine::get().findObjectOfType<ChestRewardObjectPopup>(true);
    // Tested ahead of the step, which PlayChest leaves untouched, so an interrupted shop visit
    // goes on where it stood once both popups are gone.
    if ((popup && popup->IsOpen()) || (shown && shown->gameObject().activeSelf())) return PlayChest();
    switch (step) {
        case Step::Decide:
            // The draw comes first, so a failed one presses nothing: with a chance of 0.35, a draw
            // of 0.2 tries the button and 0.5 goes to Done. A click that fails also ends in Done,
            // so the shop is tried once a visit.
            if (engine::Random::value() < shopChance && engine::UIInput::current().click("Shop Button")) {
                engine::Debug::log(
                    engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: opens the shop"));
                step = Step::InShop;
                return true;
            }
            step = Step::Done;
            return false;
        case Step::InShop:
            return PlayShop();
        case Step::Leave:
            // A press of the select button moves straight to Leave, so its change of skin is
            // counted here.
            Account();
            engine::UIInput::current().click("Back Button");
            step = Step::Back;
            backWait = 0.0f;
            return true;
        case Step::Back:
            return PlayBack();
        default:
            return false;
    }
}

bool AutoShopper::PlayBack() {
    const ScreenManager* screens = ScreenManager::Instance();
    const Screen* current = screens ? screens->CurrentScreen() : nullptr;
    if (current && current->ScreenType() == ScreenType::Start && !screens->IsChanging() &&
        current->IsShown()) {
        step = Step::Done;
        return false;
    }
    // This runs once a step, not once a frame, hence stepDelay rather than the frame time. At 0.4
    // s a step the press is repeated on the fifth.
    backWait += stepDelay;
    // A press that did not take (something lay over the button) is made again.
    if (backWait >= 2.0f) {
        backWait = 0.0f;
        if (engine::UIInput::find("Back Button")) engine::UIInput::current().click("Back Button");
    }
    return true;
}

// Answers true on every path, so the start button waits at each step that finds a chest popup up.
// The popup with the reward is dealt with before the one that offers to open the chest.
bool AutoShopper::PlayChest() {
    auto* shown = engine::Engine::get().findObjectOfType<ChestRewardObjectPopup>(true);
    if (shown && shown->gameObject().activeSelf()) {
        // A second chest may follow this one.
        chestVideos = 0;
        chestWait = 0.0f;
        // What came out stays until it is tapped; coins fly into the wallet first.
        if (shown->Collectable() && engine::UIInput::current().click("Reward Content")) {
            const RewardSystem* rewards = RewardSystem::Instance();
            const CharacterShop* shop = CharacterShop::Instance();
            if (rewards) {
                const CharacterParameters* skin =
                    shop ? shop->Character(rewards->LastChestCharacterReward()) : nullptr;
                engine::Debug::log(
                    engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: chest opened: ",
                                skin ? "skin " + skin->characterName
                                     : std::to_string(rewards->LastChestMoneyReward()) + " coins"));
            }
            // Counted when the reward is tapped, not when the chest is opened, and also when there
            // is no RewardSystem to name what came out.
            ++chestsOpened;
        }
        return true;
    }
    auto* popup = engine::Engine::get().findObjectOfType<ChestRewardPopup>(true);
    if (!popup || popup->IsOpening()) return true;
    if (engine::UIInput::find("Chest Free Button")) {
        engine::Debug::log(
            engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: opens the chest"));
        engine::UIInput::current().click("Chest Free Button");
        return true;
    }
    const AdsManager* ads = AdsManager::Instance();
    const engine::RectTransform* video = engine::UIInput::find("Chest Video Button");
    const auto* button = video ? video->gameObject().getComponent<engine::Button>() : nullptr;
    // A video under way keeps the button unusable until it ends.
    if (button && !button->interactable()) return true;
    // Not reached while the video button is unusable, so time spent on a running video does not
    // use up videoPatience.
    chestWait += stepDelay;
    // A video that is not ready is waited for; spent tries, a missing button or ads manager, or no
    // network go straight on to the skip button.
    if (button && chestVideos < videoTries && ads && engine::Application::isInternetReachable()) {
        if (ads->IsRewardVideoReady()) {
            ++chestVideos;
            engine::Debug::log(
                engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: opens the chest"));
            engine::UIInput::current().click("Chest Video Button");
            return true;
        }
        // The next video may be on its way.
        if (chestWait < videoPatience) return true;
    }
    // No video to open it with: the skip button shows after a moment and gives the chest up.
    if (engine::UIInput::find("Chest Skip Button") && engine::UIInput::current().click("Chest Skip Button")) {
        engine::Debug::log(
            engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: gives the chest up"));
        ++chestsSkipped;
    }
    return true;
}

// Settles the buy and select presses of earlier steps. An index of -1 means there is nothing to
// settle, and both are set back to it so that one press counts once. The price is read from the
// wallet: 500 coins before and 380 now add 120 to coinsSpent. A purchase the shop does not confirm
// by now is dropped uncounted.
void AutoShopper::Account() {
    const CharacterShop* shop = CharacterShop::Instance();
    const Money* money = Money::Instance();
    if (!shop || !money) return;
    if (pendingBuy >= 0 && shop->IsBought(pendingBuy)) {
        ++skinsBought;
        coinsSpent += moneyBefore - money->AmountOfMoney();
        engine::Debug::log(engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: bought ",
                                       shop->Character(pendingBuy)->characterName, " for ",
                                       moneyBefore - money->AmountOfMoney(), " coins, ",
                                       money->AmountOfMoney(), " left"));
    }
    pendingBuy = -1;
    if (selectedBefore >= 0 && shop->SelectedCharacterIndex() != selectedBefore) {
        ++skinChanges;
        engine::Debug::log(engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: now wearing ",
                                       shop->Character(shop->SelectedCharacterIndex())->characterName));
    }
    selectedBefore = -1;
}

bool AutoShopper::PlayShop() {
    Account();
    CharacterShop* shop = CharacterShop::Instance();
    auto* screen = engine::Engine::get().findObjectOfType<ShopScreen>(true);
    // shopMoves goes up after this test, so a visit gets seven moves at most, even when its clicks
    // change nothing.
    if (!shop || !screen || !screen->IsShown() || shopMoves > 6) {
        step = Step::Leave;
        return true;
    }
    ++shopMoves;
    // Buy the cheapest affordable skin not owned, then maybe wear it; else try on an owned one.
    const Money* money = Money::Instance();
    const int cheapest = shop->GetCheapestCharacter();
    if (screen->ButtonState() == 0 && screen->CurrentIndex() == cheapest) {
        // Has to be read before the click, since Account works out the price from it.
        moneyBefore = money ? money->AmountOfMoney() : 0;
        if (engine::UIInput::current().click("Buy Button")) {
            pendingBuy = cheapest;
        } else {
            step = Step::Leave;
        }
        return true;
    }
    if (screen->ButtonState() == 1) {
        // Noted even if the draw then decides against wearing the skin; Account finds the
        // selection unchanged and counts nothing.
        selectedBefore = shop->SelectedCharacterIndex();
        if (engine::Random::value() < selectChance) engine::UIInput::current().click("Select Button");
        step = Step::Leave;
        return true;
    }
    // cheapest can be None, so that is ruled out before it is used as an index. The click brings
    // up the tile; buying it is left to a later step.
    if (cheapest != CharacterShop::None && money &&
        money->IsEnough(static_cast<float>(shop->Character(cheapest)->cost)) &&
        screen->CurrentIndex() != cheapest) {
        screen->Tiles()[static_cast<size_t>(cheapest)]->Click();
        return true;
    }
    // Tried on the first two moves only. If the draw picks the skin already on screen, no tile is
    // clicked but the move is still spent.
    if (shopMoves <= 2 && shop->BoughtCharacters().size() > 1) {
        const auto& owned = shop->BoughtCharacters();
        const int pick = owned[static_cast<size_t>(engine::Random::range(0, static_cast<int>(owned.size())))];
        if (pick != screen->CurrentIndex()) screen->Tiles()[static_cast<size_t>(pick)]->Click();
        return true;
    }
    step = Step::Leave;
    return true;
}

}  // namespace hideaway
