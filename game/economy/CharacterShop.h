#pragma once

#include <string_view>
#include <vector>

#include "game/tools/Singletons.h"
#include "game/units/CharacterParameters.h"

namespace hideaway {

// What the shop knows and remembers: the skins with their prices, the bought ones and the selected one. The
// shop screen shows it; the reward system grants skins through it. Skin 0 is always owned.
class CharacterShop : public Singleton<CharacterShop> {
public:
    static constexpr const char* PREF_BOUGHT_CHARACTERS = "BoughtCharacters";
    static constexpr const char* PREF_SELECTED_CHARACTER_INDEX = "SelectedCharacterIndex";
    static constexpr int None = -1;

    // Takes the skins in shop order, prices them from "skin_prices" and loads the stored progress.
    void SetCharacters(std::vector<CharacterParameters> characters);

    // Sets each skin's cost from a price text {"values":[{"Name":..,"Price":..}]}: an entry goes to the first
    // skin of that exact name, a later entry for the same name wins, unknown names change nothing. A text
    // that does not parse changes nothing and returns false.
    static bool ApplyPrices(std::vector<CharacterParameters>& characters, std::string_view text);

    void LoadProgress();
    // Marks a skin as owned without payment (skin 0 at start, a chest's skin).
    void BuyCharacter(int characterIndex);
    // Pays for a skin from the wallet; false when it is owned already, unknown, or the coins are short.
    bool Purchase(int characterIndex);
    // Makes an owned skin the player's and tells the pools; false for a skin not owned.
    bool Select(int characterIndex);
    // Stores the selection without announcing it.
    void SelectCharacter(int characterIndex);
    void ResetShop();

    // The cheapest skin not owned yet (the lowest index among equal prices), or None.
    int GetCheapestCharacter() const;
    // Skin indices in the order the tiles stand: by price, equal prices in list order.
    std::vector<int> LayoutOrder() const;

    bool IsBought(int characterIndex) const;
    bool IsValid(int characterIndex) const {
        return characterIndex >= 0 && characterIndex < static_cast<int>(characters.size());
    }
    int SelectedCharacterIndex() const { return selectedCharacterIndex; }
    const CharacterParameters* SelectedCharacter() const;
    const CharacterParameters* Character(int index) const {
        return IsValid(index) ? &characters[index] : nullptr;
    }
    const std::vector<CharacterParameters>& Characters() const { return characters; }
    const std::vector<int>& BoughtCharacters() const { return boughtCharacters; }
    int Count() const { return static_cast<int>(characters.size()); }

private:
    std::vector<CharacterParameters> characters;
    std::vector<int> boughtCharacters;
    int selectedCharacterIndex = 0;
};

}  // namespace hideaway
