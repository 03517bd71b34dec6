#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The texts of one language: key to translation, read from "<Language>.json" in the localisation folder.
class LocalizationManager : public Singleton<LocalizationManager> {
public:
    // The table every failed load ends with.
    static constexpr const char* FallbackLanguage = "English";
    // Larger files and deeper nesting than a table ever needs are refused before they are parsed.
    static constexpr std::size_t MaxTableBytes = 256 * 1024;
    static constexpr int MaxTableDepth = 4;

    // Raised after a table has replaced the previous one.
    static inline engine::StaticEvent<> EventLanguageChanged{engine::withNoOpSubscriber};

    using Table = std::unordered_map<std::string, std::string>;

    // The platform's name of a language ("German", "Portuguese") from a locale as the system gives it
    // ("de", "pt_BR", "en-US"); English for an empty or unknown one.
    static std::string LanguageForLocale(std::string_view locale);
    // The languages the game ships tables for, in the order the settings offer them.
    static const std::vector<std::string>& OfferedLanguages();
    // A table from the text of its file; none, with the reason in `problem`, when it is not one.
    static std::optional<Table> ParseTable(std::string_view text, std::string& problem);

    // The folder that holds the tables; load a language afterwards.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& Folder() const { return folder_; }

    // Replaces the table by the file's; a missing or broken file loads English instead, with one log line.
    void LoadLocalizedText(std::string_view fileName);
    // The same by the language's name ("Russian").
    void LoadLanguage(std::string_view language);
    // Tests and tools may set a table directly.
    void SetTable(Table table, std::string language);

    // The translation, or the key itself when the table has none.
    std::string GetLocalizedValue(std::string_view key) const;
    bool Has(std::string_view key) const;
    bool IsReady() const { return isReady_; }
    const std::string& Language() const { return language_; }

private:
    bool TryLoad(const std::filesystem::path& path, Table& into, std::string& problem) const;

    std::filesystem::path folder_;
    Table localizedText_;
    std::string language_ = FallbackLanguage;
    bool isReady_ = false;
};

// The shown text of a key through the live manager; the key itself when there is no manager.
std::string Localize(std::string_view key);
// A key whose translation holds "{0}", with `argument` put in its place.
std::string LocalizeFormat(std::string_view key, std::string_view argument);

}  // namespace hideaway

namespace hideaway {

// Creates the manager once and loads a language: the one asked for (the command line), else the player's
// stored choice, else the system's. The tables are in `folder`.
void StartLocalization(const std::filesystem::path& folder, const std::string& asked);

}  // namespace hideaway
