/*
 * Holds one language's key-to-text table and swaps it as a whole. A load goes from a language name
 * to a file name, through size, depth and shape checks, into a temporary table that replaces the
 * live one only when it is complete; otherwise English is tried, and after that an empty table, so
 * that texts show their keys. Each swap sets the table, the language and the ready flag before
 * raising the change event, because listeners read the new texts from inside it. StartLocalization
 * must supply the folder before it loads.
 */
#include "game/localization/LocalizationManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Application.h"

namespace hideaway {

std::string LocalizationManager::LanguageForLocale(std::string_view locale) {
    std::string code;
    for (const char c : locale) {
        // Only the part before the region or encoding counts: "pt_BR" stops at the underscore,
        // leaves "pt" and gives "Portuguese". An empty locale leaves an empty code, which matches
        // nothing and ends in the fallback.
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    static const std::pair<const char*, const char*> names[] = {
        {"en", "English"},   {"ru", "Russian"},    {"es", "Spanish"},   {"de", "German"},
        {"fr", "French"},    {"pt", "Portuguese"}, {"it", "Italian"},   {"nl", "Dutch"},
        {"pl", "Polish"},    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"ja", "Japanese"},
        {"ko", "Korean"},    {"zh", "Chinese"},    {"ar", "Arabic"},    {"sv", "Swedish"},
        {"cs", "Czech"},     {"da", "Danish"},     {"fi", "Finnish"},   {"el", "Greek"},
        {"hu", "Hungarian"}, {"id", "Indonesian"}, {"nb", "Norwegian"}, {"no", "Norwegian"},
        {"ro", "Romanian"},  {"sk", "Slovak"},     {"th", "Thai"},      {"vi", "Vietnamese"},
        {"he", "Hebrew"},    {"bg", "Bulgarian"},  {"be", "Belarusian"}};
    for (const auto& [iso, name] : names) {
        if (code == iso) return name;
    }
    return FallbackLanguage;
}

const std::vector<std::string>& LocalizationManager::OfferedLanguages() {
    static const std::vector<std::string> languages = {"English", "Russian", "Spanish",
                                                       "German",  "French",  "Portuguese"};
    return languages;
}

std::optional<LocalizationManager::Table> LocalizationManager::ParseTable(std::string_view text,
                                                                          std::string& problem) {
    if (text.size() > MaxTableBytes) {
        problem = engine::str("the file is larger than ", MaxTableBytes, " bytes");
        return std::nullopt;
    }
    // A table itself nests three levels: the root object, the "items" array and the item objects.
    // The depth is checked on the raw text, before the parser builds anything from it.
    if (!engine::DataFile::jsonLimitProblem(text, text.size(), MaxTableDepth).empty()) {
        problem = "the file nests deeper than a table does";
        return std::nullopt;
    }
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // and is reported like the other problems.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        problem = "the file is not JSON";
        return std::nullopt;
    }
    if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) {
        problem = "there is no \"items\" list";
        return std::nullopt;
    }
    Table table;
    for (const nlohmann::json& item : json["items"]) {
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("value") || !item["value"].is_string()) {
            problem = "an item is not a \"key\" and a \"value\" string";
            return std::nullopt;
        }
        std::string key = item["key"].get<std::string>();
        // Duplicates are refused because emplace would silently keep the first value and hide the
        // mistake in the file.
        if (table.count(key)) {
            problem = engine::str("the key \"", key, "\" is there twice");
            return std::nullopt;
        }
        table.emplace(std::move(key), item["value"].get<std::string>());
    }
    return table;
}

// Writes to the output table only on success, so after a failure the caller can reuse the same
// table for its next attempt.
bool LocalizationManager::TryLoad(const std::filesystem::path& path, Table& into,
                                  std::string& problem) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        problem = "there is no such file";
        return false;
    }
    // The size is checked before reading, so an oversized file is never pulled into memory. The
    // error_code overloads report file system failures here instead of throwing.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > MaxTableBytes) {
        problem =
            ec ? "its size cannot be read" : engine::str("the file is larger than ", MaxTableBytes, " bytes");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        problem = "it cannot be read";
        return false;
    }
    std::optional<Table> table = ParseTable(text, problem);
    if (!table) return false;
    into = std::move(*table);
    return true;
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    Table table;
    std::string problem;
    const std::string name(fileName);
    const std::string fallback = std::string(FallbackLanguage) + ".json";
    // A table's name is a file of the folder, never a path out of it.
    const bool plainName =
        name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
    if (plainName && TryLoad(folder_ / name, table, problem)) {
        localizedText_ = std::move(table);
        // Drops the five characters of ".json": "Russian.json" has 12, so the first 7 remain,
        // "Russian". The min keeps the subtraction from wrapping below zero for a shorter name.
        language_ = name.substr(0, name.size() - std::min<std::size_t>(name.size(), 5));
    } else {
        if (!plainName) problem = "a table is named by a language, not a path";
        std::string fallbackProblem;
        // When English itself was asked for, it is not tried a second time; fallbackProblem then
        // stays empty and the error below reports the first problem instead.
        if (name != fallback && TryLoad(folder_ / fallback, table, fallbackProblem)) {
            engine::Debug::warning(engine::str("Localization: ", name, " is not used (", problem,
                                               "); the texts are in English"));
        } else {
            engine::Debug::error(engine::str("Localization: no English table in ", folder_.string(), " (",
                                             fallbackProblem.empty() ? problem : fallbackProblem,
                                             "); the texts show their keys"));
            table.clear();
        }
        localizedText_ = std::move(table);
        language_ = FallbackLanguage;
    }
    // Set even when no table could be loaded: ready means that loading has finished, not that
    // translations exist.
    isReady_ = true;
    EventLanguageChanged.raise();
}

void LocalizationManager::LoadLanguage(std::string_view language) {
    LoadLocalizedText(std::string(language) + ".json");
}

void LocalizationManager::SetTable(Table table, std::string language) {
    // The event comes last because its subscribers translate at once and must find the new table
    // and language in place.
    localizedText_ = std::move(table);
    language_ = std::move(language);
    isReady_ = true;
    EventLanguageChanged.raise();
}

std::string LocalizationManager::GetLocalizedValue(std::string_view key) const {
    const auto it = localizedText_.find(std::string(key));
    // A missing key is returned as its own text, so a gap in a table shows up on screen instead of
    // leaving a blank.
    return it == localizedText_.end() ? std::string(key) : it->second;
}

bool LocalizationManager::Has(std::string_view key) const {
    return localizedText_.count(std::string(key)) != 0;
}

std::string Localize(std::string_view key) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    return manager ? manager->GetLocalizedValue(key) : std::string(key);
}

std::string LocalizeFormat(std::string_view key, std::string_view argument) {
    std::string text = Localize(key);
    const std::size_t at = text.find("{0}");
    if (at == std::string::npos) return text;
    // Replaces the first placeholder only: "Level {0}" with "7" becomes "Level 7". A translation
    // without the placeholder is returned unchanged, and the argument is dropped.
    return text.replace(at, 3, argument);
}

}  // namespace hideaway

namespace hideaway {

void StartLocalization(const std::filesystem::path& folder, const std::string& asked) {
    LocalizationManager::Init();
    LocalizationManager& manager = *LocalizationManager::Instance();
    // A repeated call without an explicit language keeps the table already loaded; naming a
    // language forces a new load.
    if (manager.IsReady() && asked.empty()) return;
    manager.SetFolder(folder);
    std::string language = asked;
    if (language.empty()) language = engine::PlayerPrefs::getString("language");
    // With no stored choice, a system locale of "de" becomes "German" and loads "German.json". If
    // the folder has no table for the system's language, the load itself falls back to English.
    if (language.empty())
        language = LocalizationManager::LanguageForLocale(engine::Application::preferredLocale());
    manager.LoadLanguage(language);
}

}  // namespace hideaway
