#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace hideaway {

// Reads typed fields of the game's data files without ever throwing. Every problem becomes one error line
// "<head>: <where>: <what>", is logged and kept; the caller decides what a problem costs.
class JsonFieldReader {
public:
    using Json = nlohmann::json;

    JsonFieldReader(std::string head, std::vector<std::string>& problems);

    // The file's text, or nothing after reporting why.
    std::optional<std::string> ReadFile(const std::filesystem::path& file);
    // The document, or nothing after reporting where the syntax breaks.
    std::optional<Json> Parse(std::string_view text);

    void Report(std::string_view where, std::string_view what);
    int ProblemCount() const { return problemCount; }

    // Each returns false after reporting a field that is there but unusable, or missing while required.
    // A missing optional field leaves `out` untouched.
    bool Number(const Json& object, std::string_view key, std::string_view where, float& out, bool required);
    bool PositiveNumber(const Json& object, std::string_view key, std::string_view where, float& out,
                        bool required);
    bool Integer(const Json& object, std::string_view key, std::string_view where, int& out, bool required);
    bool Boolean(const Json& object, std::string_view key, std::string_view where, bool& out, bool required);
    bool String(const Json& object, std::string_view key, std::string_view where, std::string& out,
                bool required);
    bool Vec2(const Json& object, std::string_view key, std::string_view where, glm::vec2& out,
              bool required);
    bool Vec3(const Json& object, std::string_view key, std::string_view where, glm::vec3& out,
              bool required);
    bool PositiveVec3(const Json& object, std::string_view key, std::string_view where, glm::vec3& out,
                      bool required);
    bool Color(const Json& object, std::string_view key, std::string_view where, glm::vec3& out,
               bool required);
    // An array field; a missing optional one gives nullptr and true.
    bool Array(const Json& object, std::string_view key, std::string_view where, const Json*& out,
               bool required);

    // Plain conversions of one value.
    static std::optional<float> ToFloat(const Json& value);
    static std::optional<glm::vec2> ToVec2(const Json& value);
    static std::optional<glm::vec3> ToVec3(const Json& value);
    static std::optional<glm::vec3> ParseHexColor(std::string_view text);

private:
    const Json* Find(const Json& object, std::string_view key, std::string_view where, bool required);

    std::string head;
    std::vector<std::string>& problems;
    int problemCount = 0;
};

}  // namespace hideaway
