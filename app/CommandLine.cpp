/*
 * Checks the text given to command-line options before the program uses it, and settles the game's
 * language. The two validators run inside CLI11, which treats an empty result as success and other
 * text as the complaint to show. Both turn away an empty value and a flag swallowed as a value
 * first, so the user hears what is missing rather than that a number is bad. The language choice
 * cannot fail: it falls back to English.
 */
#include "CommandLine.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <system_error>

namespace hideaway {
namespace {

// "--rounds --data-dir x" hands "--data-dir" to --rounds as its value.
bool looksLikeAFlag(const std::string& value) {
    // A digit after the dash marks a negative number, so "-5" passes as a value while "-v" and
    // "--rounds" count as flags. A lone "-" is too short to be one. The cast matters because
    // isdigit is undefined for negative char values.
    return value.size() >= 2 && value[0] == '-' && !std::isdigit(static_cast<unsigned char>(value[1]));
}

std::string missingValue(const std::string& value) {
    return "is missing its value (the next argument, '" + value + "', is a flag)";
}

}  // namespace

CLI::Validator NumberIn(long long min, long long max) {
    return CLI::Validator(
        [min, max](std::string& value) -> std::string {
            if (value.empty()) return "is missing its value";
            if (looksLikeAFlag(value)) return missingValue(value);
            long long number = 0;
            const char* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            if (error == std::errc::result_out_of_range) {
                return "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", not " +
                       value;
            }
            // A partly read text is refused too: "12abc" parses as 12 but stops at 'a', short of
            // the end.
            if (error != std::errc() || stop != end) return "needs a whole number, not '" + value + "'";
            if (number < min || number > max) {
                return "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", not " +
                       value;
            }
            return {};
        },
        "NUMBER in [" + std::to_string(min) + ", " + std::to_string(max) + "]");
}

CLI::Validator AValue() {
    return CLI::Validator(
        [](std::string& value) -> std::string {
            if (value.empty()) return "is missing its value";
            if (looksLikeAFlag(value)) return missingValue(value);
            return {};
        },
        "");
}

std::string ChooseLanguage(const std::string& asked, const std::filesystem::path& assets) {
    if (asked.empty() || asked == "English") return "English";
    // A language is a table's name, never a path.
    const bool plainName = asked.find_first_of("/\\\\.") == std::string::npos && asked.size() <= 64;
    // With an error code the file check reports trouble as false instead of throwing, which ends
    // in the English fallback.
    std::error_code ec;
    const std::filesystem::path table = assets / "localization" / (asked + ".json");
    if (plainName && std::filesystem::is_regular_file(table, ec)) return asked;
    std::fprintf(stderr, "hideaway: there are no texts in the language '%s'; the game is in English\n",
                 asked.c_str());
    return "English";
}

}  // namespace hideaway
