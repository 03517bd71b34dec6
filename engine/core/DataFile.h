#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Limits every reader of outside data applies before it parses anything, so that a hostile or damaged file
// costs at most a few megabytes: the game's own files are a few kilobytes and a dozen levels deep.
struct DataFile {
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxJsonDepth = 64;

    // The bytes of a regular file of at most maxBytes, or nothing with the reason in `problem`.
    static std::optional<std::string> read(const std::filesystem::path& file, std::string& problem,
                                           std::size_t maxBytes = MaxBytes);
    // Empty when the JSON text is small and shallow enough to be parsed, else why not. Counts the brackets
    // outside strings without building anything, so a deep document is refused before it takes memory.
    static std::string jsonLimitProblem(std::string_view text, std::size_t maxBytes = MaxBytes,
                                        int maxDepth = MaxJsonDepth);
};

}  // namespace engine
