#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/levels/JsonFieldReader.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {

// The looks in the content files: a model is a list of parts, and floors, walls and rugs name a pattern.
// A bad part is reported and the model keeps its plain shape; nothing here rejects the entry around it.
namespace ModelPartsReader {

inline constexpr size_t MaxModelParts = 256;
inline constexpr size_t MaxLevelDecor = 20000;

// One part: "shape", "size", optional "offset", "rotation" (Euler degrees), "color" and "pattern".
bool ReadPart(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
              GeometryPart& part);
// The entry's optional "parts" list (or another key's); all or nothing, so a model is never drawn with pieces
// missing.
void ReadParts(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
               std::vector<GeometryPart>& parts, size_t limit = MaxModelParts, const char* key = "parts");
// The entry's optional "pattern"; an unknown one is reported and leaves the surface plain.
void ReadPattern(JsonFieldReader& reader, const nlohmann::json& entry, const std::string& where,
                 SurfacePattern& pattern);

}  // namespace ModelPartsReader

}  // namespace hideaway
