/*
 * Turns the model parts and surface patterns of JSON entries into geometry values, reporting what
 * it cannot use under the `where` label. ReadParts runs ReadPart on each list element and hands
 * over the result once the whole list has been read. ReadPattern stands alone, for surfaces that
 * have a pattern but no parts.
 */
#include "game/levels/ModelPartsReader.h"

#include "engine/core/Debug.h"

namespace hideaway::ModelPartsReader {

// May leave `part` half filled when it returns false, so the caller has to discard it then.
bool ReadPart(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
              GeometryPart& part) {
    if (!entry.is_object()) {
        reader.Report(where, "must be an object");
        return false;
    }
    bool ok = true;
    std::string shapeName;
    if (reader.String(entry, "shape", where, shapeName, true)) {
        if (const auto shape = ParseGeometryShape(shapeName)) {
            part.shape = *shape;
        } else {
            reader.Report(where, engine::str("unknown shape \"", shapeName, "\""));
            ok = false;
        }
    } else {
        ok = false;
    }
    // Using &= instead of && runs each read even after a failure, so one pass reports all the bad
    // fields of a part. Shape and size are required, the rest is optional.
    ok &= reader.PositiveVec3(entry, "size", where, part.size, true);
    ok &= reader.Vec3(entry, "offset", where, part.offset, false);
    ok &= reader.Vec3(entry, "rotation", where, part.rotation, false);
    ok &= reader.Color(entry, "color", where, part.color, false);
    std::string patternName;
    if (reader.String(entry, "pattern", where, patternName, false) && !patternName.empty()) {
        if (const auto pattern = ParseSurfacePattern(patternName)) {
            part.pattern = *pattern;
        } else {
            reader.Report(where, engine::str("unknown pattern \"", patternName, "\""));
            ok = false;
        }
    }
    return ok;
}

void ReadParts(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
               std::vector<GeometryPart>& parts, size_t limit, const char* key) {
    const nlohmann::json* list = nullptr;
    if (!entry.is_object() || !reader.Array(entry, key, where, list, false) || !list) return;
    // A list of exactly `limit` parts is still accepted.
    if (list->size() > limit) {
        reader.Report(where, engine::str("field \"", key, "\" holds ", list->size(), " parts, more than ",
                                         limit, "; none is drawn"));
        return;
    }
    // Collected apart from `parts`, so an early return leaves the caller's list as it was.
    std::vector<GeometryPart> read;
    read.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        GeometryPart part;
        if (!ReadPart(reader, (*list)[i], engine::str(where, " part ", i), part)) {
            reader.Report(where, engine::str("a part of \"", key, "\" is unusable; none is drawn"));
            return;
        }
        read.push_back(part);
    }
    parts = std::move(read);
}

void ReadPattern(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
                 SurfacePattern& pattern) {
    std::string name;
    // A missing or empty name leaves `pattern` unchanged.
    if (!entry.is_object() || !reader.String(entry, "pattern", where, name, false) || name.empty()) return;
    if (const auto parsed = ParseSurfacePattern(name)) {
        pattern = *parsed;
    } else {
        reader.Report(where, engine::str("unknown pattern \"", name, "\"; the surface stays plain"));
    }
}

}  // namespace hideaway::ModelPartsReader
