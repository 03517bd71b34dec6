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

private:
    std::vector<CharacterSkin> skins;
};

}  // namespace hideaway
