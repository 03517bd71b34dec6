#include "game/units/CharacterCatalogue.h"

#include <unordered_set>

#include "engine/core/Debug.h"
#include "game/levels/JsonFieldReader.h"

namespace hideaway {

namespace {

bool ReadSkin(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
              CharacterSkin& skin) {
    if (!entry.is_object()) {
        reader.Report(where, "must be an object");
        return false;
    }
    bool ok = reader.String(entry, "name", where, skin.name, true);
    if (ok && skin.name.empty()) {
        reader.Report(where, "field \"name\" is empty");
        ok = false;
    }
    ok &= reader.String(entry, "feature", where, skin.feature, false);
    const auto palette = entry.find("palette");
    if (palette == entry.end() || !palette->is_object()) {
        reader.Report(where, "needs an object \"palette\"");
        return false;
    }
    ok &= reader.Color(*palette, "skin", where, skin.palette.skin, true);
    ok &= reader.Color(*palette, "shirt", where, skin.palette.shirt, true);
    ok &= reader.Color(*palette, "trousers", where, skin.palette.trousers, true);
    ok &= reader.Color(*palette, "hair", where, skin.palette.hair, true);
    return ok;
}

}  // namespace

CharacterCatalogue CharacterCatalogue::Load(const std::filesystem::path& file,
                                            std::vector<std::string>& problems) {
    JsonFieldReader reader(engine::str("characters ", file.generic_string()), problems);
    const auto text = reader.ReadFile(file);
    if (!text) return {};
    return Parse(*text, file.generic_string(), problems);
}

CharacterCatalogue CharacterCatalogue::Parse(std::string_view text, std::string_view label,
                                             std::vector<std::string>& problems) {
    CharacterCatalogue catalogue;
    JsonFieldReader reader(engine::str("characters ", label), problems);
    const auto document = reader.Parse(text);
    if (!document) return catalogue;
    if (!document->is_object()) {
        reader.Report("", "must be an object with an array \"characters\"");
        return catalogue;
    }
    const nlohmann::json* entries = nullptr;
    if (!reader.Array(*document, "characters", "", entries, true)) return catalogue;
    std::unordered_set<std::string> seen;  // a long file must not cost a search per entry
    for (size_t i = 0; i < entries->size(); ++i) {
        CharacterSkin skin;
        const std::string where = engine::str("character ", i);
        if (!ReadSkin(reader, (*entries)[i], where, skin)) continue;
        if (!seen.insert(skin.name).second) {
            reader.Report(where,
                          engine::str("name \"", skin.name, "\" is listed twice; the first one is kept"));
            continue;
        }
        catalogue.skins.push_back(std::move(skin));
    }
    if (catalogue.skins.empty()) reader.Report("", "no usable character; the game plays with one plain skin");
    return catalogue;
}

CharacterCatalogue CharacterCatalogue::Fallback() {
    CharacterCatalogue catalogue;
    catalogue.Add(CharacterSkin{"PLAIN", SkinPalette{}, ""});
    return catalogue;
}

const CharacterSkin* CharacterCatalogue::Find(std::string_view name) const {
    for (const CharacterSkin& skin : skins) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

}  // namespace hideaway
