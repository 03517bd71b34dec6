/*
 * Converts between JSON text and the flat list of keys and values used for activation. Read
 * applies its size and nesting limits before parsing, then turns each top-level member into a
 * typed value; Write goes the other way. Nested objects and arrays travel as strings of JSON text,
 * so a document written out and read again holds them as text, not as structure.
 */
#include "game/services/RemoteDocument.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"

namespace hideaway {

namespace {

using Json = nlohmann::json;

std::optional<RemoteConfigValues::Value> ValueOf(const Json& v) {
    switch (v.type()) {
        case Json::value_t::boolean:
            return v.get<bool>();
        case Json::value_t::number_integer:
            return v.get<int64_t>();
        // The parser stores non-negative whole numbers as unsigned. Up to 9223372036854775807 they
        // fit the signed type; one more, 9223372036854775808, is kept as a double.
        case Json::value_t::number_unsigned: {
            const uint64_t u = v.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return static_cast<int64_t>(u);
            return static_cast<double>(u);
        }
        case Json::value_t::number_float:
            return v.get<double>();
        case Json::value_t::string:
            return v.get<std::string>();
        case Json::value_t::object:
        case Json::value_t::array:
            // Compact output without line breaks. The replace handler substitutes invalid UTF-8
            // where the default one would throw.
            return v.dump(-1, ' ', false, Json::error_handler_t::replace);
        // JSON null ends up here and is treated as a key without a value.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<RemoteDocument::Values> RemoteDocument::Read(std::string_view text, std::string& problem,
                                                           std::vector<std::string>* skipped) {
    if (text.size() > MaxBytes) {
        problem = engine::str("the document has ", text.size(), " bytes, more than ", MaxBytes);
        return std::nullopt;
    }
    // Checked on the raw text so that a deeply nested document is turned down before a tree is
    // built from it.
    if (!engine::DataFile::jsonLimitProblem(text, text.size(), MaxDepth).empty()) {
        problem = engine::str("the document nests deeper than ", MaxDepth, " levels");
        return std::nullopt;
    }
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        problem = "the document is not JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        problem = "the document is not a JSON object of keys and values";
        return std::nullopt;
    }
    Values values;
    values.reserve(root.size());
    for (const auto& [key, value] : root.items()) {
        // An overlong key takes the same path as an unusable value: it is left out, and the rest
        // of the document still counts.
        std::optional<RemoteConfigValues::Value> v =
            key.size() <= MaxKeyBytes ? ValueOf(value) : std::nullopt;
        if (v) {
            values.emplace_back(key, std::move(*v));
        } else if (skipped) {
            // The reported name is cut to the key limit, so a huge key cannot swell the list.
            skipped->push_back(key.substr(0, MaxKeyBytes));
        }
    }
    return values;
}

std::string RemoteDocument::Write(const Values& values) {
    Json doc = Json::object();
    for (const auto& entry : values) {
        // The stored type decides the JSON type, so booleans, numbers and strings keep their kind.
        // A repeated key keeps its last value, and an empty list writes an empty object.
        std::visit([&doc, &entry](const auto& v) { doc[entry.first] = v; }, entry.second);
    }
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace hideaway
