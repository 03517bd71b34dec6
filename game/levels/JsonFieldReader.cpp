/*
 * Loads JSON text and copies checked fields out of it, turning each failure into a reported line
 * instead of an exception. The usual path is ReadFile, then Parse, then one typed call per field.
 * Those calls look the field up through Find, check its type, and write the result only once it
 * has passed. Find reports a missing required field itself, so the typed calls report only
 * unusable values. Reports go to the caller's list and raise this reader's own count.
 */
#include "game/levels/JsonFieldReader.h"

#include <cmath>

#include "engine/core/DataFile.h"
#include "engine/core/Debug.h"

namespace hideaway {

namespace {

// Sees only the first syntax error, so that a broken file can be reported with its line and column.
struct SyntaxErrorCatcher : nlohmann::json_sax<nlohmann::json> {
    std::string message;

    // Returning true tells the parser to go on; the values themselves are dropped, since only
    // parse_error matters here.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        message = ex.what();
        // False stops the parser at this error, so a later one cannot replace the message.
        return false;
    }
};

std::string Quoted(std::string_view key) {
    return engine::str("field \"", key, "\"");
}

std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump();
    // Keeps the quoted value to 40 characters, dots included: a dump of 45 becomes its first 37
    // plus "...".
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace

// The list is held by reference, so it must outlive the reader. Several readers may share one
// list, while ProblemCount covers this reader alone.
JsonFieldReader::JsonFieldReader(std::string head, std::vector<std::string>& problems)
    : head(std::move(head)), problems(problems) {}

// An empty `where` drops the middle part: "a.json: file is missing" against "a.json: props[2]:
// field "size" is missing".
void JsonFieldReader::Report(std::string_view where, std::string_view what) {
    std::string line =
        where.empty() ? engine::str(head, ": ", what) : engine::str(head, ": ", where, ": ", what);
    // Logged before the push, which moves the text away.
    engine::Debug::error(line);
    problems.push_back(std::move(line));
    ++problemCount;
}

std::optional<std::string> JsonFieldReader::ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code overload keeps the file system from throwing. A directory also fails this
    // test and is reported as missing.
    if (!std::filesystem::is_regular_file(file, error)) {
        Report("", "file is missing");
        return std::nullopt;
    }
    std::string problem;
    auto text = engine::DataFile::read(file, problem);
    if (!text) Report("", engine::str("file ", problem));
    return text;
}

std::optional<nlohmann::json> JsonFieldReader::Parse(std::string_view text) {
    // The limits are checked before the parser sees the text, so a refused document is never
    // built.
    if (const std::string problem = engine::DataFile::jsonLimitProblem(text); !problem.empty()) {
        Report("", engine::str("refused: the text ", problem));
        return std::nullopt;
    }
    Json document = Json::parse(text, nullptr, false);
    if (!document.is_discarded()) return document;
    // The first parse says only that it failed. The text is parsed a second time to get the
    // message, a cost paid just for broken files.
    SyntaxErrorCatcher catcher;
    Json::sax_parse(text, &catcher);
    Report("", catcher.message.empty() ? std::string("not valid JSON")
                                       : engine::str("bad JSON: ", catcher.message));
    return std::nullopt;
}

// The pointer leads into `object` and is valid only while that document lives unchanged. A value
// that is not an object counts as lacking the key. A field written as null counts as present, so
// the typed calls report it even when it is optional.
const nlohmann::json* JsonFieldReader::Find(const Json& object, std::string_view key, std::string_view where,
                                            bool required) {
    if (object.is_object()) {
        if (auto it = object.find(key); it != object.end()) return &*it;
    }
    if (required) Report(where, engine::str(Quoted(key), " is missing"));
    return nullptr;
}

std::optional<float> JsonFieldReader::ToFloat(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const auto f = static_cast<float>(value.get<double>());
    // Tested after narrowing, because 1e39 is finite as a double but becomes infinity as a float.
    if (!std::isfinite(f)) return std::nullopt;
    return f;
}

std::optional<glm::vec2> JsonFieldReader::ToVec2(const Json& value) {
    // The length must match exactly; a third number is an error and is not ignored.
    if (!value.is_array() || value.size() != 2) return std::nullopt;
    const auto x = ToFloat(value[0]);
    const auto y = ToFloat(value[1]);
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

std::optional<glm::vec3> JsonFieldReader::ToVec3(const Json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    const auto x = ToFloat(value[0]);
    const auto y = ToFloat(value[1]);
    const auto z = ToFloat(value[2]);
    if (!x || !y || !z) return std::nullopt;
    return glm::vec3(*x, *y, *z);
}

// Both letter cases are accepted. "#FF8000" gives 255, 128 and 0, so about (1, 0.502, 0).
std::optional<glm::vec3> JsonFieldReader::ParseHexColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    glm::vec3 color;
    for (int i = 0; i < 3; ++i) {
        // The pairs start at 1, 3 and 5, past the '#'; the length check above keeps these reads in
        // range.
        const int hi = digit(text[static_cast<size_t>(1 + 2 * i)]);
        const int lo = digit(text[static_cast<size_t>(2 + 2 * i)]);
        if (hi < 0 || lo < 0) return std::nullopt;
        color[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return color;
}

bool JsonFieldReader::Number(const Json& object, std::string_view key, std::string_view where, float& out,
                             bool required) {
    const Json* value = Find(object, key, where, required);
    // Find has already reported a missing required field, so this only passes the verdict on:
    // false if required, true if optional. The other typed calls do the same.
    if (!value) return !required;
    const auto f = ToFloat(*value);
    if (!f) {
        Report(where, engine::str(Quoted(key), " must be a finite number, not ", Describe(*value)));
        return false;
    }
    out = *f;
    return true;
}

bool JsonFieldReader::PositiveNumber(const Json& object, std::string_view key, std::string_view where,
                                     float& out, bool required) {
    // Works on a copy so that a refused value never reaches `out`. The copy starts as the caller's
    // default, and a missing optional field sends that default through the check below, so it must
    // itself be above 0.
    float value = out;
    if (!Number(object, key, where, value, required)) return false;
    // Written as a negation so that NaN fails too.
    if (!(value > 0.0f)) {
        Report(where, engine::str(Quoted(key), " must be greater than 0, not ", value));
        return false;
    }
    out = value;
    return true;
}

bool JsonFieldReader::Integer(const Json& object, std::string_view key, std::string_view where, int& out,
                              bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    // 3.0 is refused because the parser stores it as a float. 2000000 is refused as well, with the
    // same message, for lying beyond the limit of a million.
    if (!value->is_number_integer() || value->get<int64_t>() < -1000000 || value->get<int64_t>() > 1000000) {
        Report(where, engine::str(Quoted(key), " must be a whole number, not ", Describe(*value)));
        return false;
    }
    out = static_cast<int>(value->get<int64_t>());
    return true;
}

bool JsonFieldReader::Boolean(const Json& object, std::string_view key, std::string_view where, bool& out,
                              bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    // No conversion is made: 0, 1 and "true" are all reported. Testing the type first also matters
    // because get would throw on a mismatch.
    if (!value->is_boolean()) {
        Report(where, engine::str(Quoted(key), " must be true or false, not ", Describe(*value)));
        return false;
    }
    out = value->get<bool>();
    return true;
}

bool JsonFieldReader::String(const Json& object, std::string_view key, std::string_view where,
                             std::string& out, bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    // An empty string passes; a caller that needs text must check for it.
    if (!value->is_string()) {
        Report(where, engine::str(Quoted(key), " must be a string, not ", Describe(*value)));
        return false;
    }
    out = value->get<std::string>();
    return true;
}

bool JsonFieldReader::Vec2(const Json& object, std::string_view key, std::string_view where, glm::vec2& out,
                           bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    const auto v = ToVec2(*value);
    if (!v) {
        // The second number is named z in the message but is stored in out.y.
        Report(where, engine::str(Quoted(key), " must be [x, z] of finite numbers, not ", Describe(*value)));
        return false;
    }
    out = *v;
    return true;
}

bool JsonFieldReader::Vec3(const Json& object, std::string_view key, std::string_view where, glm::vec3& out,
                           bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    const auto v = ToVec3(*value);
    if (!v) {
        Report(where,
               engine::str(Quoted(key), " must be [x, y, z] of finite numbers, not ", Describe(*value)));
        return false;
    }
    out = *v;
    return true;
}

bool JsonFieldReader::PositiveVec3(const Json& object, std::string_view key, std::string_view where,
                                   glm::vec3& out, bool required) {
    // As in PositiveNumber, the default goes through the size check when an optional field is
    // missing.
    glm::vec3 value = out;
    if (!Vec3(object, key, where, value, required)) return false;
    // One bad component refuses the whole vector: [1, 0, 2] leaves `out` as it was.
    if (!(value.x > 0.0f && value.y > 0.0f && value.z > 0.0f)) {
        Report(where, engine::str(Quoted(key), " must have sizes greater than 0, not [", value.x, ", ",
                                  value.y, ", ", value.z, "]"));
        return false;
    }
    out = value;
    return true;
}

bool JsonFieldReader::Color(const Json& object, std::string_view key, std::string_view where, glm::vec3& out,
                            bool required) {
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    const auto color =
        value->is_string() ? ParseHexColor(value->get_ref<const std::string&>()) : std::nullopt;
    if (!color) {
        Report(where, engine::str(Quoted(key), " must be a colour \"#RRGGBB\", not ", Describe(*value)));
        return false;
    }
    out = *color;
    return true;
}

// Gives a pointer into `object`, not a copy, so the document must outlive its use. True does not
// promise an array: callers of an optional field must test `out` for null.
bool JsonFieldReader::Array(const Json& object, std::string_view key, std::string_view where,
                            const Json*& out, bool required) {
    // Cleared first so that no failure leaves an older pointer behind.
    out = nullptr;
    const Json* value = Find(object, key, where, required);
    if (!value) return !required;
    if (!value->is_array()) {
        Report(where, engine::str(Quoted(key), " must be an array, not ", Describe(*value)));
        return false;
    }
    out = value;
    return true;
}

}  // namespace hideaway
