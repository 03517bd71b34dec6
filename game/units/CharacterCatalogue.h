#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace hideaway {

// The colours of one character skin.
struct SkinPalette {
    glm::vec3 skin{0.96f, 0.80f, 0.66f};
    glm::vec3 shirt{0.3f, 0.5f, 0.9f};
    glm::vec3 trousers{0.2f, 0.2f, 0.3f};
    glm::vec3 hair{0.25f, 0.15f, 0.1f};  // hair or hat
};

// One character skin: the look of a dummy and of a hunter.
struct CharacterSkin {
    std::string name;
    SkinPalette palette;
    std::string feature;  // what sets the skin apart ("cap", "horns"...), drawn on the head
};

// What the shop needs of a skin: the identifier sent with analytics events and the price before the remote
// prices.
struct CharacterShopEntry {
    std::string analyticsId;
    int cost = 100;
};

// The skins of assets/characters.json, in shop order (skin 0 first). A bad entry is reported and left out.
class CharacterCatalogue {
public:
    static CharacterCatalogue Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    static CharacterCatalogue Parse(std::string_view text, std::string_view label,
                                    std::vector<std::string>& problems);
    // A single plain skin, for when the file cannot be read.
    static CharacterCatalogue Fallback();

    const std::vector<CharacterSkin>& Skins() const { return skins; }
    const CharacterSkin* Find(std::string_view name) const;
    bool Empty() const { return skins.empty(); }
    void Add(CharacterSkin skin) { skins.push_back(std::move(skin)); }
    // The shop's fields of skin i, in the order of Skins(); the skin's name and 100 coins when the file has
    // none.
    CharacterShopEntry ShopEntry(size_t index) const;
    // The bot hunter's own look ("hunter" beside the list); the first skin when the file has none.
    const CharacterSkin& BotHunter() const;
    bool HasBotHunter() const { return hasBotHunter; }

private:
    static void ParseShopFields(const std::string_view text, std::string_view label,
                                CharacterCatalogue& catalogue, std::vector<std::string>& problems);

    std::vector<CharacterSkin> skins;
    std::vector<CharacterShopEntry> shopEntries;
    CharacterSkin botHunter;
    bool hasBotHunter = false;
};

}  // namespace hideaway
