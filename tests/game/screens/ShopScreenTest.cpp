/*
 * Checks the shop screen with four made-up skins: the order of its tiles and the way its button
 * changes as a skin is bought and then selected. The fixture prepares the money and shop before it
 * creates the screen, and records the indices announced by the selection event. The tests click
 * tiles, buy and select through the screen, then compare its state with the shop, the wallet and
 * the stored preference.
 */
#include "game/screens/ShopScreen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Money.h"
#include "game/events/ShopEvents.h"
#include "game/ui/CharacterPreviews.h"
#include "game/units/CharacterTemplates.h"

namespace hideaway {
namespace {

class ShopScreenTest : public ::testing::Test {
protected:
    ShopScreenTest() {
        selected = ShopEvents::CharacterSelected.subscribe([this](int i) { announced.push_back(i); });
    }

    // Before the screen: it reads the shop when it is made.
    static bool Prepare() {
        // Stored purchases and coins are wiped before the wallet and shop are initialised, so each
        // test begins like a first launch.
        engine::PlayerPrefs::deleteAll();
        Money::Init();
        CharacterShop::Init();
        std::vector<CharacterParameters> skins;
        // Names the built-in prices do not know: the costs here stand. Listed dearest first.
        for (const auto& [name, cost] :
             {std::pair{"ALPHA", 0}, {"BRAVO", 900}, {"CHARLIE", 250}, {"DELTA", 400}}) {
            CharacterParameters p;
            p.characterName = name;
            p.cost = cost;
            p.look = CharacterSkin{name, {}, "cap"};
            skins.push_back(std::move(p));
        }
        CharacterShop::Instance()->SetCharacters(std::move(skins));
        return true;
    }

    engine::Engine engine;
    // Members are built in the order they are declared, and this one is here for that order alone:
    // the engine exists first, the skins are set next, and the screen below is created last.
    // Moving it below the screen would break the setup.
    bool prepared = Prepare();
    ShopScreen& shop = ShopScreen::Create(nullptr);
    std::vector<int> announced;
    engine::Subscription selected;
};

TEST_F(ShopScreenTest, TilesStandCheapestFirstWhileTheirIndicesFollowTheList) {
    const auto& tiles = shop.Tiles();
    ASSERT_EQ(tiles.size(), 4u);
    std::vector<float> x;
    for (size_t i = 0; i < tiles.size(); ++i) {
        // The index names the skin's place in the list, not its place on the screen. BRAVO keeps
        // index 1 although it stands last.
        EXPECT_EQ(tiles[i]->characterIndex, static_cast<int>(i));
        x.push_back(tiles[i]->rectTransform->anchoredPosition().x);
    }
    // ALPHA 0, CHARLIE 250, DELTA 400, BRAVO 900 from left to right.
    EXPECT_LT(x[0], x[2]);
    EXPECT_LT(x[2], x[3]);
    EXPECT_LT(x[3], x[1]);
    // Each tile has its picture camera, and the turning preview knows every skin.
    ASSERT_NE(shop.renderTextureSystem.get(), nullptr);
    EXPECT_EQ(shop.renderTextureSystem->Cameras().size(), 4u);
}

TEST_F(ShopScreenTest, AFirstLaunchShowsTheSelectedIndicatorThenBuyingAndSelectingWalkTheButtons) {
    EXPECT_EQ(shop.CurrentIndex(), 0);
    // The states seen in this test are 0 for a skin still to be bought, 1 for one bought but not
    // selected and 2 for the selected one.
    EXPECT_EQ(shop.ButtonState(), 2);
    EXPECT_TRUE(shop.buttonSelected->activeSelf());
    EXPECT_FALSE(shop.buttonBuy->gameObject().activeSelf());

    // Tile 3 is DELTA. Clicking it makes it the current skin without buying or selecting it, so
    // the button offers it for 400.
    shop.Tiles()[3]->Click();
    EXPECT_EQ(shop.ButtonState(), 0);
    EXPECT_EQ(shop.costText->text(), "400");
    shop.BuyCurrent();  // no coins: nothing
    EXPECT_EQ(shop.ButtonState(), 0);
    EXPECT_FALSE(CharacterShop::Instance()->IsBought(3));

    // Exactly the price, so the purchase must succeed with equal amounts and leave zero coins.
    Money::Instance()->AddMoney(400.0f);
    shop.BuyCurrent();
    EXPECT_EQ(shop.ButtonState(), 1) << "buying does not select";
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 0);
    EXPECT_TRUE(announced.empty());

    shop.SelectCurrent();
    EXPECT_EQ(shop.ButtonState(), 2);
    // Holds a single entry, so neither the click nor the purchase announced a selection; it came
    // from SelectCurrent.
    EXPECT_EQ(announced, std::vector<int>{3});
    EXPECT_EQ(engine::PlayerPrefs::getInt(CharacterShop::PREF_SELECTED_CHARACTER_INDEX), 3);
    EXPECT_EQ(CharacterRotationCamera::Instance()->SelectedName(), "DELTA");
}

}  // namespace
}  // namespace hideaway
