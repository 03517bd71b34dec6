#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/services/RemoteConfigValues.h"

namespace hideaway {

// Reads a remote configuration document: one JSON object of key-value pairs. Switches, integers, numbers and
// strings keep their kind; an object or an array value is kept as its JSON text, the way JSON-valued keys are
// read. The size and the nesting are bounded before anything is parsed.
struct RemoteDocument {
    using Values = std::vector<std::pair<std::string, RemoteConfigValues::Value>>;

    // Far above any real document; a larger or deeper one is not a configuration.
    static constexpr std::size_t MaxBytes = 1024 * 1024;
    static constexpr int MaxDepth = 32;
    static constexpr std::size_t MaxKeyBytes = 256;

    // The values, or nothing with the reason in `problem`. Members with a null value or an over-long key are
    // left out, each noted in `skipped`.
    static std::optional<Values> Read(std::string_view text, std::string& problem,
                                      std::vector<std::string>* skipped = nullptr);
    // The values as a document again; Read(Write(v)) gives v back.
    static std::string Write(const Values& values);
};

}  // namespace hideaway
