#pragma once

#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

namespace hideaway {

// A whole number within [min, max]. A flag where the value should be is called a missing value, and a word a
// non-number, instead of both being "not in range".
CLI::Validator NumberIn(long long min, long long max);
// Any text, as long as it is not the next flag taken for a value.
CLI::Validator AValue();
// The language asked for when its table exists, else English with one line on stderr saying why.
std::string ChooseLanguage(const std::string& asked, const std::filesystem::path& assets);

}  // namespace hideaway
