/*
 * Checks the command line's validators by the messages they give, and the choice of language by
 * the tables found on disk. Parse() runs arguments through a small set of options and hands back
 * the error text, which the first test compares case by case; the second builds a throwaway assets
 * folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace hideaway {
namespace {

// What a command line says back: empty when it parses.
std::string Parse(std::vector<std::string> args) {
    CLI::App app;
    int rounds = -1;
    // Wider than int, because the upper limit of 4294967295 does not fit in 32 signed bits.
    long long seed = -1;
    std::string dataDir;
    app.add_option("--rounds", rounds)->check(NumberIn(1, 1000000));
    app.add_option("--seed", seed)->check(NumberIn(0, 4294967295LL));
    app.add_option("--data-dir", dataDir)->check(AValue());
    app.add_flag("--headless");
    // CLI11's parse() for a vector takes the arguments last first, as it pops them off the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return e.what();
    }
    return {};
}

TEST(CommandLineTest, EachBadValueIsCalledWhatItIs) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // The accepted cases include both ends of the seed's range; the last one is too large even for
    // a long long.
    const Case cases[] = {
        {{"--rounds", "5"}, ""},
        {{"--seed", "0"}, ""},
        {{"--seed", "4294967295"}, ""},
        {{"--rounds", "--data-dir", "x"},
         "--rounds: is missing its value (the next argument, '--data-dir', is a flag)"},
        {{"--data-dir", "--headless"},
         "--data-dir: is missing its value (the next argument, '--headless', is a flag)"},
        {{"--rounds", "abc"}, "--rounds: needs a whole number, not 'abc'"},
        {{"--rounds", "3.5"}, "--rounds: needs a whole number, not '3.5'"},
        {{"--rounds", "0"}, "--rounds: must be between 1 and 1000000, not 0"},
        {{"--seed", "-5"}, "--seed: must be between 0 and 4294967295, not -5"},
        {{"--seed", "99999999999999999999999"}, "--seed: must be between 0 and 4294967295"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const std::string said = Parse(c.args);
        // Compared exactly, because a search for an empty string succeeds in any text and would
        // hide an unexpected error.
        if (*c.said == '\0') {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
}

TEST(CommandLineTest, ALanguageWithoutATableFallsBackToEnglish) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path assets = fs::temp_directory_path() / ("hideaway-lang-" + std::to_string(::getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets / "localization");
    // The temporary stream closes at the end of this statement, so the table is on disk before the
    // cases run. No English table is made: English is the answer even without one.
    std::ofstream(assets / "localization" / "German.json") << R"({"items": []})";
    struct Case {
        const char* asked;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "English"},        {"English", "English"},   {"German", "German"},
        {"Klingon", "English"}, {"../German", "English"}, {"German.json", "English"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(ChooseLanguage(c.asked, assets), c.chosen);
    }
    // Reached even when a case fails, since EXPECT_EQ does not leave the test.
    fs::remove_all(assets);
}

}  // namespace
}  // namespace hideaway
