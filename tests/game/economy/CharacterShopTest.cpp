/*
 * Tests buying and selecting skins together with the wallet and the stored preferences they rely
 * on. The fixture opens a preferences directory of its own, then sets up the money and the shop;
 * Shop() supplies four skins with known costs. Purchases move money and append to a stored list of
 * indices, which Relaunch reads back from disk through new singletons.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/economy/CharacterShop.h"
#include "game/economy/Money.h"
#include "game/events/ShopEvents.h"

namespace hideaway {
namespace {

// Builds skins from pairs of name and cost. The position in the list is the index by which the
// shop buys, selects and stores a skin.
std::vector<CharacterParameters> Skins(std::initializer_list<std::pair<const char*, int>> list) {
    std::vector<CharacterParameters> skins;
    for (const auto& [name, cost] : list) {
        CharacterParameters p;
        p.characterName = name;
        p.characterParametrName = std::string("id_") + name;
        p.cost = cost;
        skins.push_back(std::move(p));
    }
    return skins;
}

class CharacterShopTest : public ::testing::Test {
protected:
    CharacterShopTest() {
        // Cleared before the preferences are opened, so a test does not start with the purchases
        // of an earlier one.
        std::filesystem::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        Money::Init();
        CharacterShop::Init();
    }
    ~CharacterShopTest() override {
        engine::PlayerPrefs::close();
        std::filesystem::remove_all(dir);
    }

    // Names that the built-in remote prices do not know, so the costs given here stand.
    CharacterShop& Shop() {
        CharacterShop& shop = *CharacterShop::Instance();
        // The costs are A 0, B 900, C 250 and D 250. What is stored by this point is matched
        // against the list, so a test that prepares stored values does so before calling Shop().
        shop.SetCharacters(Skins({{"A", 0}, {"B", 900}, {"C", 250}, {"D", 250}}));
        return shop;
    }
    void Relaunch() {
        // Saving, closing and opening again makes the values come from the files and not from
        // memory. The singletons are made anew after that, so references to the old shop must not
        // be used any longer.
        engine::PlayerPrefs::save();
        engine::PlayerPrefs::close();
        engine::PlayerPrefs::open(dir);
        CharacterShop::DestroyForTests();
        Money::DestroyForTests();
        Money::Init();
        CharacterShop::Init();
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hideaway-shop-" + std::to_string(::getpid()));
};

TEST_F(CharacterShopTest, AFirstLaunchOwnsAndSelectsSkinZero) {
    CharacterShop& shop = Shop();
    EXPECT_EQ(engine::PlayerPrefs::getString(CharacterShop::PREF_BOUGHT_CHARACTERS), "0;");
    EXPECT_EQ(shop.SelectedCharacterIndex(), 0);
    EXPECT_EQ(shop.BoughtCharacters(), std::vector<int>{0});
}

TEST_F(CharacterShopTest, PricesAreMatchedByExactNameAndTheLaterEntryWins) {
    struct Case {
        const char* label;
        const char* text;
        std::vector<int> costs;
    };
    // In the first text "b" must not match "B", in the second 20 replaces 10, and text that does
    // not parse leaves the costs as they were.
    const Case cases[] = {
        {"no match", R"({"values":[{"Name":"Z","Price":1},{"Name":"b","Price":2}]})", {0, 900, 250, 250}},
        {"duplicate", R"({"values":[{"Name":"B","Price":10},{"Name":"B","Price":20}]})", {0, 20, 250, 250}},
        {"does not parse", "{", {0, 900, 250, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Built anew for each case, because ApplyPrices changes the list it is given.
        auto skins = Skins({{"A", 0}, {"B", 900}, {"C", 250}, {"D", 250}});
        CharacterShop::ApplyPrices(skins, c.text);
        for (size_t i = 0; i < skins.size(); ++i) EXPECT_EQ(skins[i].cost, c.costs[i]) << i;
    }
}

TEST_F(CharacterShopTest, BuyingWithExactlyThePriceSucceedsAndDoesNotSelect) {
    CharacterShop& shop = Shop();
    // With 249 against a price of 250 the purchase is refused and nothing is taken; one coin more
    // is enough and leaves 0.
    Money::Instance()->AddMoney(249.0f);
    EXPECT_FALSE(shop.Purchase(2));
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 249);
    Money::Instance()->AddMoney(1.0f);
    EXPECT_TRUE(shop.Purchase(2));
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 0);
    EXPECT_TRUE(shop.IsBought(2));
    EXPECT_EQ(shop.SelectedCharacterIndex(), 0);
    EXPECT_FALSE(shop.Purchase(2));  // owned already: no second payment
}

TEST_F(CharacterShopTest, APurchaseAndASelectionSurviveARelaunch) {
    Money::Instance()->AddMoney(1000.0f);
    CharacterShop& shop = Shop();
    int announced = -1;
    auto heard = ShopEvents::CharacterSelected.subscribe([&](int i) { announced = i; });
    ASSERT_TRUE(shop.Purchase(1));
    EXPECT_FALSE(shop.Select(3));  // not owned
    ASSERT_TRUE(shop.Select(1));
    EXPECT_EQ(announced, 1);
    // Ends the listening before the relaunch replaces the shop.
    heard.reset();

    Relaunch();
    CharacterShop& again = Shop();
    // Both indices are stored with a semicolon after each. The wallet checked below holds 1000 -
    // 900 = 100.
    EXPECT_EQ(engine::PlayerPrefs::getString(CharacterShop::PREF_BOUGHT_CHARACTERS), "0;1;");
    EXPECT_TRUE(again.IsBought(1));
    EXPECT_EQ(again.SelectedCharacterIndex(), 1);
    EXPECT_EQ(Money::Instance()->AmountOfMoney(), 100);
}

TEST_F(CharacterShopTest, TilesStandByPriceWhileIndicesKeepTheListOrder) {
    CharacterShop& shop = Shop();
    // Sorted by cost: 0, 250, 250, 900. The two equal ones keep the order of their indices, so 2
    // stands before 3.
    EXPECT_EQ(shop.LayoutOrder(), (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(shop.Characters()[1].characterName, "B");
    // Equal lowest prices: the lower index.
    EXPECT_EQ(shop.GetCheapestCharacter(), 2);
    // BuyCharacter is called directly, with no money added. An owned skin no longer counts as the
    // cheapest, so 3 follows 2, and None is returned once all are owned.
    shop.BuyCharacter(2);
    EXPECT_EQ(shop.GetCheapestCharacter(), 3);
    shop.BuyCharacter(3);
    shop.BuyCharacter(1);
    EXPECT_EQ(shop.GetCheapestCharacter(), CharacterShop::None);
    // Stored in the order of buying, not sorted by index.
    EXPECT_EQ(engine::PlayerPrefs::getString(CharacterShop::PREF_BOUGHT_CHARACTERS), "0;2;3;1;");
}

TEST_F(CharacterShopTest, StoredIndicesBeyondAShrunkListAreIgnored) {
    // Four skins give the indices 0 to 3, so 7 is dropped, as is x, which is no number. The 2
    // after them must still be read, and the selection of 7 falls back to 0.
    engine::PlayerPrefs::setString(CharacterShop::PREF_BOUGHT_CHARACTERS, "0;7;x;2;");
    engine::PlayerPrefs::setInt(CharacterShop::PREF_SELECTED_CHARACTER_INDEX, 7);
    CharacterShop& shop = Shop();
    EXPECT_EQ(shop.BoughtCharacters(), (std::vector<int>{0, 2}));
    EXPECT_EQ(shop.SelectedCharacterIndex(), 0);
}

}  // namespace
}  // namespace hideaway
