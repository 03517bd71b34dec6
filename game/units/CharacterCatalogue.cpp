/*
 * Turns JSON text into a list of skins with a matching list of shop entries, and gathers
 * complaints in the caller's problems instead of throwing its own errors. Load reads the file and
 * passes the text to Parse, which keeps the good skins and then has ParseShopFields add
 * identifiers, prices and the separate hunter look. The shop entries are matched to skins by
 * index, so that second pass has to wait until the skin list is final. The lookups answer with
 * defaults where the data has gaps.
 */
#include "game/units/CharacterCatalogue.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "game/levels/JsonFieldReader.h"

namespace hideaway {

namespace {

// Goes on after a bad name or colour, so that the remaining fields are still checked in the same
// run; a missing object or palette ends it early. On false the skin may be half filled, and the
// callers drop it.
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
    // An unreadable file gives an empty catalogue; Fallback is not applied here, so that choice
    // stays with the caller.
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
        // Counts entries of the file, so after a dropped entry it runs ahead of the index in
        // Skins().
        const std::string where = engine::str("character ", i);
        if (!ReadSkin(reader, (*entries)[i], where, skin)) continue;
        // A name is claimed only once ReadSkin has accepted its entry, so a broken entry does not
        // block a later good one of the same name.
        if (!seen.insert(skin.name).second) {
            reader.Report(where,
                          engine::str("name \"", skin.name, "\" is listed twice; the first one is kept"));
            continue;
        }
        catalogue.skins.push_back(std::move(skin));
    }
    ParseShopFields(text, label, catalogue, problems);
    if (catalogue.skins.empty()) reader.Report("", "no usable character; the game plays with one plain skin");
    return catalogue;
}

CharacterCatalogue CharacterCatalogue::Fallback() {
    CharacterCatalogue catalogue;
    catalogue.Add(CharacterSkin{"PLAIN", SkinPalette{}, ""});
    return catalogue;
}

void CharacterCatalogue::ParseShopFields(std::string_view text, std::string_view label,
                                         CharacterCatalogue& catalogue, std::vector<std::string>& problems) {
    // Read apart from the looks: a skin whose shop fields are wrong keeps its look and gets sound defaults.
    std::vector<std::string> ignored;
    // Parse has already reported on this text, so complaints from this second parse go to a list
    // that is thrown away.
    JsonFieldReader quiet("", ignored);
    const auto document = quiet.Parse(text);
    if (!document || !document->is_object()) return;
    JsonFieldReader reader(engine::str("characters ", label), problems);
    // Sized before any field is read, so each skin has an entry with the default cost of 100
    // whatever the file says.
    catalogue.shopEntries.assign(catalogue.skins.size(), CharacterShopEntry{});
    const auto entries = document->find("characters");
    std::vector<bool> read(catalogue.skins.size(), false);
    if (entries != document->end() && entries->is_array()) {
        for (size_t i = 0; i < entries->size(); ++i) {
            const nlohmann::json& entry = (*entries)[i];
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
            const std::string name = entry["name"].get<std::string>();
            const auto skin = std::find_if(catalogue.skins.begin(), catalogue.skins.end(),
                                           [&](const CharacterSkin& s) { return s.name == name; });
            // A name without a kept skin comes from an entry that Parse rejected.
            if (skin == catalogue.skins.end()) continue;
            const size_t index = static_cast<size_t>(skin - catalogue.skins.begin());
            if (read[index]) continue;  // the first entry of a name is the one kept
            read[index] = true;
            CharacterShopEntry& shop = catalogue.shopEntries[index];
            const std::string where = engine::str("character ", i);
            reader.String(entry, "analyticsId", where, shop.analyticsId, false);
            if (const auto cost = entry.find("cost"); cost != entry.end()) {
                // The range is checked in 64 bits, because 3000000000 would not survive the cast
                // to int. Values such as 12.5 or -1 are reported too, and the default cost stays.
                if (cost->is_number_integer() && cost->get<int64_t>() >= 0 &&
                    cost->get<int64_t>() <= std::numeric_limits<int>::max()) {
                    shop.cost = static_cast<int>(cost->get<int64_t>());
                } else {
                    reader.Report(where,
                                  "field \"cost\" must be a whole number of coins from 0; 100 is used");
                }
            }
        }
    }
    const auto hunter = document->find("hunter");
    if (hunter != document->end()) {
        CharacterSkin look;
        // A rejected hunter leaves the flag false, and BotHunter then answers with the first skin
        // if there is one.
        if (ReadSkin(reader, *hunter, "hunter", look)) {
            catalogue.botHunter = std::move(look);
            catalogue.hasBotHunter = true;
        }
    }
}

// Works on a copy, so the skin's name can stand in for a missing identifier without changing the
// stored entry. Skins put in through Add have no stored entry: the one from Fallback yields
// "PLAIN" and 100.
CharacterShopEntry CharacterCatalogue::ShopEntry(size_t index) const {
    CharacterShopEntry entry = index < shopEntries.size() ? shopEntries[index] : CharacterShopEntry{};
    if (entry.analyticsId.empty() && index < skins.size()) entry.analyticsId = skins[index].name;
    return entry;
}

const CharacterSkin& CharacterCatalogue::BotHunter() const {
    // With neither a hunter look nor a skin, this is the default-built look, so there is still an
    // object to refer to.
    if (hasBotHunter || skins.empty()) return botHunter;
    return skins.front();
}

// The result points into skins, so it must not be kept across a later Add, which may move the
// elements.
const CharacterSkin* CharacterCatalogue::Find(std::string_view name) const {
    for (const CharacterSkin& skin : skins) {
        if (skin.name == name) return &skin;
    }
    return nullptr;
}

}  // namespace hideaway
