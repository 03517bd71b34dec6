/*
 * Holds the skin list, what the player owns and which skin is worn, with the last two mirrored in
 * PlayerPrefs. SetCharacters has to come first: it applies remote prices and then restores
 * progress, which is checked against the new list. Purchase and Select are the guarded ways in for
 * the player and report to analytics; BuyCharacter and SelectCharacter below them only record the
 * change. Skins are known by their index in the list, so reordering it changes what the stored
 * data means.
 */
#include "game/economy/CharacterShop.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "game/economy/Money.h"
#include "game/events/ShopEvents.h"
#include "game/services/Analytics.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {

namespace {

// False with no cloud manager too; buying and selecting then go on without being logged.
bool AnalyticsReady() {
    const CloudServicesManager* cloud = CloudServicesManager::Instance();
    return cloud && cloud->ReadyToUse();
}

}  // namespace

void CharacterShop::SetCharacters(std::vector<CharacterParameters> list) {
    characters = std::move(list);
    const std::string prices =
        RemoteValue::GetString(RemoteKeys::SkinPrices, DefaultRemoteConfigValues::SkinPrices);
    if (!ApplyPrices(characters, prices))
        engine::Debug::warning("Skin prices do not parse; the skins keep their own prices");
    LoadProgress();
}

// Expects an object with a "values" array of Name and Price pairs. False means that the text as a
// whole is unusable and nothing was changed; a bad entry inside a good array is skipped alone and
// the result is still true.
bool CharacterShop::ApplyPrices(std::vector<CharacterParameters>& list, std::string_view text) {
    // With exceptions turned off, broken text yields a discarded value instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto values = json.find("values");
    if (values == json.end() || !values->is_array()) return false;
    for (const nlohmann::json& entry : *values) {
        if (!entry.is_object()) continue;
        const auto name = entry.find("Name");
        const auto price = entry.find("Price");
        if (name == entry.end() || !name->is_string() || price == entry.end() || !price->is_number_integer())
            continue;
        const int64_t value = price->get<int64_t>();
        // Checked in 64 bits before the cast, since cost is an int and a larger price would not
        // fit.
        if (value < 0 || value > std::numeric_limits<int>::max()) {
            engine::Debug::warning(engine::str("Skin price ", value, " for \"", name->get<std::string>(),
                                               "\" is no coin amount; ignored"));
            continue;
        }
        const std::string key = name->get<std::string>();
        auto skin = std::find_if(list.begin(), list.end(),
                                 [&](const CharacterParameters& c) { return c.characterName == key; });
        // A name that matches no skin is ignored; if a name is listed twice, the later price wins.
        if (skin != list.end()) skin->cost = static_cast<int>(value);
    }
    return true;
}

// Rebuilds the owned list from a string of indexes that each end in a semicolon. With four skins,
// "0;3;3;9;" gives 0 and 3: the second 3 is a duplicate and 9 is out of range.
void CharacterShop::LoadProgress() {
    boughtCharacters.clear();
    const std::string stored = engine::PlayerPrefs::getString(PREF_BOUGHT_CHARACTERS, "");
    size_t begin = 0;
    while (begin <= stored.size()) {
        size_t end = stored.find(';', begin);
        if (end == std::string::npos) end = stored.size();
        int index = 0;
        const char* first = stored.data() + begin;
        const char* last = stored.data() + end;
        const auto result = std::from_chars(first, last, index);
        // The piece must be a whole number: the empty one after the last semicolon is skipped, and
        // so is "3a", where parsing stops early.
        if (end > begin && result.ec == std::errc() && result.ptr == last) {
            if (!IsValid(index)) {
                engine::Debug::warning(engine::str("Stored bought skin ", index, " is not in the list of ",
                                                   characters.size(), " skins; ignored"));
            } else if (!IsBought(index)) {
                boughtCharacters.push_back(index);
            }
        }
        begin = end + 1;
    }
    // Skin 0 is granted to everyone, so there is an owned skin to fall back on.
    if (!characters.empty() && !IsBought(0)) BuyCharacter(0);
    int selected = engine::PlayerPrefs::getInt(PREF_SELECTED_CHARACTER_INDEX, 0);
    if (!IsValid(selected) || !IsBought(selected)) {
        engine::Debug::warning(engine::str("Stored selected skin ", selected, " is not an owned skin of the ",
                                           characters.size(), "; skin 0 is used"));
        selected = 0;
    }
    // Only the field is set; a rejected stored selection is not overwritten until the next
    // SelectCharacter.
    selectedCharacterIndex = selected;
}

// Records ownership without taking money; Purchase does the charging. It does not save the
// preferences itself.
void CharacterShop::BuyCharacter(int characterIndex) {
    if (!IsValid(characterIndex)) {
        engine::Debug::error(engine::str("No skin ", characterIndex, " to own"));
        return;
    }
    if (IsBought(characterIndex)) return;
    // Appends to the stored text rather than writing out the owned list, so indexes ignored on
    // loading stay stored.
    std::string stored = engine::PlayerPrefs::getString(PREF_BOUGHT_CHARACTERS, "");
    stored += std::to_string(characterIndex);
    stored += ';';
    engine::PlayerPrefs::setString(PREF_BOUGHT_CHARACTERS, stored);
    boughtCharacters.push_back(characterIndex);
}

bool CharacterShop::Purchase(int characterIndex) {
    // All refusals come before the first change, so a false result leaves both money and skins as
    // they were.
    if (!IsValid(characterIndex) || IsBought(characterIndex)) return false;
    Money* money = Money::Instance();
    const int cost = characters[characterIndex].cost;
    if (!money || !money->IsEnough(static_cast<float>(cost))) return false;
    money->SubtractMoney(static_cast<float>(cost));
    BuyCharacter(characterIndex);
    // Saved once the skin is recorded.
    engine::PlayerPrefs::save();
    if (AnalyticsReady()) {
        Analytics::LogEvent("Spend_Money",
                            {{"Amount", int64_t{cost}}, {"Balance", int64_t{money->AmountOfMoney()}}});
        Analytics::LogEvent("Buy_Skin", {{"ID", characters[characterIndex].characterParametrName}});
    }
    return true;
}

bool CharacterShop::Select(int characterIndex) {
    if (!IsValid(characterIndex) || !IsBought(characterIndex)) return false;
    SelectCharacter(characterIndex);
    if (AnalyticsReady())
        Analytics::LogEvent("Set_Up_Skin", {{"ID", characters[characterIndex].characterParametrName}});
    // Raised after the index is stored, so a subscriber that asks for the selected skin gets the
    // new one.
    ShopEvents::CharacterSelected.raise(characterIndex);
    return true;
}

// Checks the range but not ownership; Select does that.
void CharacterShop::SelectCharacter(int characterIndex) {
    if (!IsValid(characterIndex)) return;
    selectedCharacterIndex = characterIndex;
    engine::PlayerPrefs::setInt(PREF_SELECTED_CHARACTER_INDEX, characterIndex);
    engine::PlayerPrefs::save();
}

// Clears the stored keys only. The owned list and the selection in memory stay until LoadProgress
// runs again.
void CharacterShop::ResetShop() {
    engine::PlayerPrefs::deleteKey(PREF_BOUGHT_CHARACTERS);
    engine::PlayerPrefs::deleteKey(PREF_SELECTED_CHARACTER_INDEX);
}

// Looks at skins not yet owned and returns None when there are none left. The strict comparison
// gives ties to the lower index: with skin 0 owned and costs 0, 300, 200, 200 the result is 2.
int CharacterShop::GetCheapestCharacter() const {
    int best = None;
    for (int i = 0; i < Count(); ++i) {
        if (IsBought(i)) continue;
        if (best == None || characters[i].cost < characters[best].cost) best = i;
    }
    return best;
}

// Returns indexes into the list, cheapest first, and leaves the list itself alone, as stored
// progress depends on its order. Costs 300, 100, 100 give 1, 2, 0; the stable sort keeps equal
// prices in list order.
std::vector<int> CharacterShop::LayoutOrder() const {
    std::vector<int> order(characters.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return characters[a].cost < characters[b].cost; });
    return order;
}

bool CharacterShop::IsBought(int characterIndex) const {
    return std::find(boughtCharacters.begin(), boughtCharacters.end(), characterIndex) !=
           boughtCharacters.end();
}

const CharacterParameters* CharacterShop::SelectedCharacter() const {
    return Character(selectedCharacterIndex);
}

}  // namespace hideaway
