/*
 * Tests the path from a JSON table on disk to the words on a label, and then checks the shipped
 * tables against the game. The fixture writes small good and broken tables and points the shared
 * manager at them; LoadLanguage picks one, falls back to English, and in the end to the key
 * itself. The later tests gather keys from the source code and level names from the level files,
 * and look each one up in the table of every offered language. The last test covers shrinking a
 * text to its box.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationManager.h"
#include "game/localization/LocalizedText.h"
#include "game/localization/TextFit.h"
#include "game/widgets/Theme.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// Builds a table with two keys from one word: Table("SPIELEN") gives PLAY as "SPIELEN" and HIDE as
// "H-SPIELEN". The word goes into the JSON unescaped, so it must not contain quotes or
// backslashes.
std::string Table(const std::string& play) {
    return R"({"items": [{"key": "PLAY", "value": ")" + play + R"("}, {"key": "HIDE", "value": "H-)" + play +
           R"("}]})";
}

// A folder of tables made for the case: English and German that tell each other apart, and broken ones.
class LocalizationFolder : public ::testing::Test {
protected:
    LocalizationFolder() {
        folder =
            fs::temp_directory_path() / ("hideaway-lang-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        Write("English.json", Table("PLAY-EN"));
        Write("German.json", Table("SPIELEN"));
        // Ends in the middle of an entry, so it fails as JSON, while the next table is valid JSON
        // without the items array.
        Write("Broken.json", R"({"items": [{"key": "PLAY", "value": )");
        Write("Shapeless.json", R"({"rows": []})");
        Write("Twice.json", R"({"items": [{"key": "PLAY", "value": "A"}, {"key": "PLAY", "value": "B"}]})");
        // 200 nested arrays are well-formed JSON, so this table must be turned down for its shape
        // or depth and not for its syntax.
        Write("Deep.json", std::string(200, '[') + std::string(200, ']'));
        // The value alone has MaxTableBytes characters, so the JSON around it puts the file over
        // the limit.
        Write("Huge.json", R"({"items": [{"key": "PLAY", "value": ")" +
                               std::string(LocalizationManager::MaxTableBytes, 'x') + R"("}]})");
        LocalizationManager::Init();
        // The manager is shared between tests, so each one has to point it at its own folder
        // before loading anything.
        manager().SetFolder(folder);
    }
    ~LocalizationFolder() override {
        // The error_code overload reports failure without throwing, and an exception leaving a
        // destructor would end the process.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    static LocalizationManager& manager() { return *LocalizationManager::Instance(); }

    fs::path folder;
};

TEST_F(LocalizationFolder, ALanguageWithoutAUsableTableFallsBackToEnglish) {
    const struct {
        const char* language;
        const char* expected;
        const char* shownLanguage;
    } cases[] = {
        {"German", "SPIELEN", "German"},  {"Klingon", "PLAY-EN", "English"},
        {"Broken", "PLAY-EN", "English"}, {"Shapeless", "PLAY-EN", "English"},
        {"Twice", "PLAY-EN", "English"},  {"Deep", "PLAY-EN", "English"},
        {"Huge", "PLAY-EN", "English"},   {"../German", "PLAY-EN", "English"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        manager().LoadLanguage("German");  // something else first, so that a fallback shows
        manager().LoadLanguage(c.language);
        EXPECT_TRUE(manager().IsReady());
        EXPECT_EQ(manager().GetLocalizedValue("PLAY"), c.expected);
        // The manager must name the language it really shows and not the one it was asked for.
        EXPECT_EQ(manager().Language(), c.shownLanguage);
    }
}

TEST_F(LocalizationFolder, WithoutEvenEnglishEveryTextShowsItsKey) {
    fs::remove(folder / "English.json");
    manager().LoadLanguage("Klingon");
    // Ready even with no table at all, so code that waits for this flag does not hang.
    EXPECT_TRUE(manager().IsReady());
    EXPECT_EQ(Localize("PLAY"), "PLAY");
}

TEST_F(LocalizationFolder, AMissingKeyShowsTheKeyItself) {
    manager().LoadLanguage("German");
    EXPECT_EQ(manager().GetLocalizedValue("HIDE"), "H-SPIELEN");
    EXPECT_EQ(manager().GetLocalizedValue("NOT A KEY"), "NOT A KEY");
    EXPECT_EQ(Localize("NOT A KEY"), "NOT A KEY");
}

TEST_F(LocalizationFolder, AnEmptyKeyTranslatesTheTextsOwnContentAndFollowsALanguageChange) {
    manager().LoadLanguage("German");
    engine::Engine engine;
    engine::GameObject& canvas = theme::ScreenCanvas("Canvas", nullptr, 1);
    engine::Text& label =
        theme::Label("Play", canvas.transform(), theme::Box::At({0.5f, 0.5f}, {}, {900, 100}), "PLAY");
    // An empty key takes the label's present text, "PLAY", as the key, so it must be attached
    // before anything else changes that text.
    LocalizedText& localized = LocalizedText::Attach(label, "");
    EXPECT_EQ(localized.key, "PLAY");
    EXPECT_EQ(label.text(), "SPIELEN");
    // Nothing touches the label between the load and the check: the component has to follow the
    // language change by itself.
    manager().LoadLanguage("English");
    EXPECT_EQ(label.text(), "PLAY-EN");
}

// Only the language part decides: region and encoding are ignored, "_" and "-" both separate, and
// letter case does not matter. An empty or unknown locale gives English.
TEST(Localization, LocalesMapToThePlatformsLanguageNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "German"},     {"pt_BR", "Portuguese"},    {"en-US", "English"}, {"ru", "Russian"},
        {"es_MX", "Spanish"}, {"fr_CA", "French"},        {"DE", "German"},     {"", "English"},
        {"xx", "English"},    {"it_IT.UTF-8", "Italian"},
    };
    for (const auto& [locale, language] : cases) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(LocalizationManager::LanguageForLocale(locale), language);
    }
}

TEST(Localization, ATextSetWithAFormatPutsItsArgumentInPlace) {
    LocalizationManager::Init();
    // The key holds the placeholder too, so the lookup uses "LEVEL {0}" as it stands and the
    // argument goes in after translation.
    LocalizationManager::Instance()->SetTable({{"LEVEL {0}", "STUFE {0}"}}, "German");
    EXPECT_EQ(LocalizeFormat("LEVEL {0}", "12"), "STUFE 12");
}

// Every key written in the game's code, found the way the code writes them, against every shipped table.
TEST(Localization, EveryKeyTheGameUsesIsInEveryTable) {
    const fs::path source = HIDEAWAY_SOURCE_DIR;
    // Finds a key only where a string literal directly follows the opening bracket; spaces and
    // line breaks between them are allowed. A key passed through a variable is not seen here.
    const std::regex use(R"re((?:TextKey|Localize|LocalizeFormat)\(\s*"([^"]+)")re");
    // Catches keys kept in constants or fields, as long as the name ends in Key and a literal is
    // assigned to it.
    const std::regex constant(R"re(\w+Key\s*=\s*"([^"]+)")re");
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(source / "game")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const std::regex* pattern : {&use, &constant}) {
            // The iterators keep pointers to the text and the pattern, so both must outlive the
            // loop.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), *pattern);
                 it != std::sregex_iterator(); ++it)
                keys.insert((*it)[1].str());
        }
    }
    // Three keys known to be in use prove that the search works; if a pattern stopped matching,
    // the set would shrink and the checks below would pass on too little.
    ASSERT_TRUE(keys.count("PLAY"));
    ASSERT_TRUE(keys.count("FINDING PLAYERS"));
    ASSERT_TRUE(keys.count("YOU"));
    for (const std::string& language : LocalizationManager::OfferedLanguages()) {
        SCOPED_TRACE(language);
        std::ifstream in(source / "assets" / "localization" / (language + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string problem;
        const auto table = LocalizationManager::ParseTable(text, problem);
        // ASSERT ends the test at the first unreadable table, because the loop below dereferences
        // it.
        ASSERT_TRUE(table) << problem;
        for (const std::string& key : keys) EXPECT_TRUE(table->count(key)) << "missing \"" << key << "\"";
    }
}

// The location wheel shows each level under its translated name: a level's name is its key.
TEST(Localization, EveryShippedLevelsNameIsInEveryTable) {
    const fs::path levels = fs::path(HIDEAWAY_SOURCE_DIR) / "assets" / "levels";
    std::ifstream indexFile(levels / "index.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, which contains
    // no "levels", so the next line fails the test instead of crashing it.
    const nlohmann::json index = nlohmann::json::parse(indexFile, nullptr, false);
    ASSERT_TRUE(index.contains("levels"));
    std::set<std::string> names;
    for (const auto& id : index["levels"]) {
        std::ifstream levelFile(levels / (id.get<std::string>() + ".json"));
        const nlohmann::json level = nlohmann::json::parse(levelFile, nullptr, false);
        ASSERT_TRUE(level.contains("name")) << id;
        names.insert(level["name"].get<std::string>());
    }
    // Guards against an index without levels, for which the table checks would pass without
    // checking a name.
    ASSERT_FALSE(names.empty());
    for (const std::string& language : LocalizationManager::OfferedLanguages()) {
        SCOPED_TRACE(language);
        std::ifstream in(fs::path(HIDEAWAY_SOURCE_DIR) / "assets" / "localization" / (language + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string problem;
        const auto table = LocalizationManager::ParseTable(text, problem);
        ASSERT_TRUE(table) << problem;
        for (const std::string& name : names) EXPECT_TRUE(table->count(name)) << "missing \"" << name << "\"";
    }
}

TEST(TextFit, ALongerTranslationShrinksToItsBoxAndAShortOneKeepsItsSize) {
    // "HIDE" fits this width at 72 and must keep its size: the function only shrinks and does not
    // enlarge a text to fill its box.
    const glm::vec2 button{460.0f, 160.0f};
    EXPECT_EQ(FittingFontSize("HIDE", 72, button), 72);
    const int german = FittingFontSize("VERSTECKEN", 72, button);
    EXPECT_LT(german, 72);
    // Measures again at the size that was returned, so that the result is known to fit and not
    // merely to be smaller.
    EXPECT_LE(EstimateTextWidth("VERSTECKEN", static_cast<float>(german)), button.x);
    // Ten capitals at 72 would need more than 460 units.
    EXPECT_GT(EstimateTextWidth("VERSTECKEN", 72.0f), button.x);
    // A sentence may take two lines of a tall enough box before it shrinks.
    EXPECT_EQ(FittingFontSize("NO VIDEO", 52, {180.0f, 140.0f}), 52);
}

}  // namespace
}  // namespace hideaway
