/*
 * Reads the levels index and the level files it names, and turns their JSON into checked level
 * data. The library loads each id through LevelData::Load, which reads the text and hands it to
 * Parse; Parse fills the level with the small Read functions, which add what is wrong to the
 * caller's list of problems. A bad entry usually costs only itself, while a level without a usable
 * mode, floor or spawner, or without an area in hide-and-seek, is refused. Order counts: the
 * default cameras need the bounds and the spawner, and the bounds need floors and walls.
 */
#include "game/levels/LevelData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include <glm/common.hpp>

#include "engine/core/Debug.h"
#include "game/common/PolygonSolver.h"
#include "game/levels/JsonFieldReader.h"
#include "game/levels/ModelPartsReader.h"
#include "game/levels/PolygonLocation.h"
#include "game/levels/PropCatalogue.h"

namespace hideaway {

namespace {

using Json = nlohmann::json;

constexpr int MaxCharacters = 128;  // benchmark levels run rounds of up to 96

// The limit itself is still allowed. A coordinate that is not a number fails the comparison and so
// counts as out of reach.
bool InReach(float coordinate) {
    return std::abs(coordinate) <= LevelData::MaxExtent;
}

// Positions and sizes past the level's reach are refused before anything is built from them: a floor of
// 1e30 m would ask the navigation mesh for more tiles than an int can count.
bool CheckReach(JsonFieldReader& reader, const std::string& where, std::string_view what,
                std::initializer_list<float> values) {
    for (const float v : values) {
        if (!InReach(v)) {
            reader.Report(where, engine::str(what, " reaches ", v, " m, beyond the limit of ",
                                             LevelData::MaxExtent, " m"));
            // Stops at the first value past the limit, so one entry gives one message here.
            return false;
        }
    }
    return true;
}

// Has to come before the fields are read, since an entry in the list may be any JSON value, such
// as a number or a string.
bool IsObjectEntry(JsonFieldReader& reader, const Json& entry, const std::string& where) {
    if (entry.is_object()) return true;
    reader.Report(where, "must be an object");
    return false;
}

bool ReadFloor(JsonFieldReader& reader, const Json& entry, const std::string& where, FloorData& floor) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    bool ok = reader.Vec2(entry, "center", where, floor.center, true);
    // The size is tested only when it could be read; otherwise a default would be blamed for a
    // problem already reported.
    if (reader.Vec2(entry, "size", where, floor.size, true)) {
        if (!(floor.size.x > 0.0f && floor.size.y > 0.0f)) {
            reader.Report(where, engine::str("field \"size\" must be greater than 0, not [", floor.size.x,
                                             ", ", floor.size.y, "]"));
            ok = false;
        }
    } else {
        ok = false;
    }
    // With &= the reader is called even when ok is already false, so one load reports every bad
    // field of the entry and not just the first.
    ok &= reader.Color(entry, "color", where, floor.color, false);
    ok &= reader.Number(entry, "y", where, floor.y, false);
    // The outcome is not added to ok: a bad pattern does not cost the level its floor.
    ModelPartsReader::ReadPattern(reader, entry, where, floor.pattern);
    // The edges are checked and not only the centre: a floor at x = 90 with a width of 30 reaches
    // 105.
    const glm::vec2 lo = floor.center - floor.size * 0.5f, hi = floor.center + floor.size * 0.5f;
    return ok && CheckReach(reader, where, "the floor", {lo.x, lo.y, hi.x, hi.y, floor.y});
}

bool ReadWall(JsonFieldReader& reader, const Json& entry, const std::string& where, WallData& wall) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    bool ok = reader.Vec2(entry, "from", where, wall.from, true);
    ok &= reader.Vec2(entry, "to", where, wall.to, true);
    // Compared only when both ends were read, as untouched ends could be equal and give a false
    // message. Equal ends would leave the wall without a direction to be turned to.
    if (ok && wall.from == wall.to) {
        reader.Report(where, "\"from\" and \"to\" are the same point");
        ok = false;
    }
    ok &= reader.PositiveNumber(entry, "height", where, wall.height, false);
    ok &= reader.PositiveNumber(entry, "thickness", where, wall.thickness, false);
    ok &= reader.Color(entry, "color", where, wall.color, false);
    ModelPartsReader::ReadPattern(reader, entry, where, wall.pattern);
    // The reach is left unchecked for an entry that has already failed, which spares a second
    // message about the same values.
    return ok && CheckReach(reader, where, "the wall",
                            {wall.from.x, wall.from.y, wall.to.x, wall.to.y, wall.height, wall.thickness});
}

bool ReadShape(JsonFieldReader& reader, const Json& entry, const std::string& where, GeometryShape& shape) {
    // Stays "box" when the file names no shape.
    std::string shapeName = "box";
    if (!reader.String(entry, "shape", where, shapeName, false)) return false;
    const auto parsed = ParseGeometryShape(shapeName);
    // A name that parses can still be refused here: furniture takes only the two shapes in the
    // message.
    if (!parsed || (*parsed != GeometryShape::Box && *parsed != GeometryShape::Cylinder)) {
        reader.Report(
            where, engine::str("unknown shape \"", shapeName, "\" (furniture is \"box\" or \"cylinder\")"));
        return false;
    }
    shape = *parsed;
    return true;
}

bool ReadInterior(JsonFieldReader& reader, const Json& entry, const std::string& where,
                  InteriorData& interior) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    // The name is optional; Parse fills in the empty ones once the list is complete.
    bool ok = reader.String(entry, "name", where, interior.name, false);
    // The shape must be known before the size is read, because a cylinder's depth is replaced by
    // its diameter.
    ok &= ReadShape(reader, entry, where, interior.shape);
    ok &= reader.Vec2(entry, "position", where, interior.position, true);
    if (reader.Vec3(entry, "size", where, interior.size, true)) {
        // A cylinder's depth is its diameter, whatever the file holds there.
        if (interior.shape == GeometryShape::Cylinder) interior.size.z = interior.size.x;
        // Runs after that replacement, so a cylinder with a size of (1, 2, 0) becomes (1, 2, 1)
        // and passes.
        if (!(interior.size.x > 0.0f && interior.size.y > 0.0f && interior.size.z > 0.0f)) {
            reader.Report(where,
                          engine::str("field \"size\" must have sizes greater than 0, not [", interior.size.x,
                                      ", ", interior.size.y, ", ", interior.size.z, "]"));
            ok = false;
        }
    } else {
        ok = false;
    }
    ok &= reader.Number(entry, "rotation", where, interior.rotation, false);
    ok &= reader.Color(entry, "color", where, interior.color, false);
    ModelPartsReader::ReadParts(reader, entry, where, interior.parts);
    return ok && CheckReach(reader, where, "the furniture",
                            {interior.position.x, interior.position.y, interior.size.x, interior.size.y,
                             interior.size.z});
}

bool ReadProp(JsonFieldReader& reader, const Json& entry, const std::string& where,
              const PropCatalogue& catalogue, LevelPropData& prop) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    bool ok = reader.String(entry, "type", where, prop.type, true);
    // The catalogue is asked only when a type was read, so a missing field is not also reported as
    // an unknown prop.
    if (ok && !catalogue.Find(prop.type)) {
        reader.Report(where, engine::str("prop type \"", prop.type, "\" is not in the prop catalogue"));
        ok = false;
    }
    ok &= reader.Vec2(entry, "position", where, prop.position, true);
    ok &= reader.Number(entry, "rotation", where, prop.rotation, false);
    return ok && CheckReach(reader, where, "the prop", {prop.position.x, prop.position.y});
}

bool ReadArea(JsonFieldReader& reader, const Json& entry, const std::string& where, AreaData& area) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    bool ok = true;
    std::string typeName;
    if (reader.String(entry, "type", where, typeName, true)) {
        if (const auto type = ParseAreaType(typeName)) {
            area.type = *type;
        } else {
            reader.Report(where, engine::str("unknown area type \"", typeName, "\""));
            ok = false;
        }
    } else {
        ok = false;
    }
    ok &= reader.Number(entry, "height", where, area.height, false);

    const Json* points = nullptr;
    // Without points there is nothing left to check, so this returns at once where the fields
    // above only clear ok.
    if (!reader.Array(entry, "points", where, points, true)) return false;
    // Tested before any point is read, which bounds the work of the crossing and triangle checks
    // below.
    if (points->size() > LevelData::MaxAreaPoints) {
        reader.Report(where, engine::str("a polygon may have at most ", LevelData::MaxAreaPoints,
                                         " points, not ", points->size()));
        return false;
    }
    for (size_t i = 0; i < points->size(); ++i) {
        const auto point = JsonFieldReader::ToVec2((*points)[i]);
        if (!point) {
            reader.Report(where, engine::str("point ", i, " must be [x, z] of finite numbers, not ",
                                             (*points)[i].dump()));
            // One bad point refuses the whole polygon: leaving out a corner would quietly give the
            // area another shape.
            return false;
        }
        if (!CheckReach(reader, where, engine::str("point ", i), {point->x, point->y})) return false;
        area.points.push_back(*point);
    }
    // Comes before the geometry checks, which then have at least a triangle to work on.
    if (area.points.size() < 3) {
        reader.Report(where, engine::str("a polygon needs at least 3 points, not ", area.points.size()));
        return false;
    }
    // Asked before cutting into triangles, so that crossing edges get their own clear message.
    if (PolygonSolver::SolvePolygon(area.points).selfFolded) {
        reader.Report(where, "the polygon's edges cross");
        return false;
    }
    // A trial cut whose triangles are dropped. It only tells whether the polygon can be used; the
    // points themselves are what the level keeps.
    const PolygonLocation::Triangulation cut = PolygonLocation::TriangulatePoints(area.points);
    if (!cut.complete) {
        reader.Report(where, "the polygon cannot be cut into triangles (do its edges cross?)");
        // The remaining checks clear ok instead of returning, as nothing after them depends on the
        // result.
        ok = false;
    } else if (!(cut.totalWeight > 1e-4f)) {
        // The negated comparison also catches a weight that is not a number, which a plain "less
        // than" would let through.
        reader.Report(where, "the polygon has no surface");
        ok = false;
    }
    return ok;
}

bool ReadSpawner(JsonFieldReader& reader, const Json& document, SpawnerData& spawner) {
    const std::string where = "spawner";
    const auto it = document.find("spawner");
    // Unlike the entries of the lists, the spawner is required, and Parse refuses the level when
    // this returns false.
    if (it == document.end()) {
        reader.Report("", "field \"spawner\" is missing");
        return false;
    }
    if (!IsObjectEntry(reader, *it, where)) return false;
    const Json& entry = *it;
    bool ok = reader.Vec2(entry, "center", where, spawner.center, true);
    ok &= reader.PositiveNumber(entry, "radius", where, spawner.radius, true);
    if (reader.Integer(entry, "amountOfCharacters", where, spawner.amountOfCharacters, false)) {
        // At least one character is required, so a later empty list of spawn points can never be
        // enough.
        if (spawner.amountOfCharacters < 1 || spawner.amountOfCharacters > MaxCharacters) {
            reader.Report(where, engine::str("field \"amountOfCharacters\" must be 1 to ", MaxCharacters,
                                             ", not ", spawner.amountOfCharacters));
            ok = false;
        }
    } else {
        ok = false;
    }
    // The wheel stands at the centre unless the file places it elsewhere, so this must follow the
    // reading of the centre.
    spawner.roulette = spawner.center;
    ok &= reader.Vec2(entry, "roulette", where, spawner.roulette, false);
    // Stops before the spawn points, because the default ones are worked out from the centre, the
    // radius and the number of characters.
    if (!ok || !CheckReach(reader, where, "the spawner",
                           {spawner.center.x, spawner.center.y, spawner.radius, spawner.roulette.x,
                            spawner.roulette.y}))
        return false;

    const Json* points = nullptr;
    if (!reader.Array(entry, "spawnPoints", where, points, false)) return false;
    // A missing list is fine and gives points on the circle. An empty list is not the same: it is
    // read as no points and fails the count check below.
    if (!points) {
        spawner.spawnPoints =
            LevelData::DefaultSpawnPoints(spawner.center, spawner.radius, spawner.amountOfCharacters);
        return true;
    }
    for (size_t i = 0; i < points->size(); ++i) {
        const auto point = JsonFieldReader::ToVec2((*points)[i]);
        if (!point) {
            reader.Report(where, engine::str("spawn point ", i, " must be [x, z] of finite numbers, not ",
                                             (*points)[i].dump()));
            return false;
        }
        if (!CheckReach(reader, where, engine::str("spawn point ", i), {point->x, point->y})) return false;
        spawner.spawnPoints.push_back(*point);
    }
    // Too few points refuse the spawner, while extra ones are allowed and kept: 10 points for 8
    // characters pass, 7 do not.
    if (static_cast<int>(spawner.spawnPoints.size()) < spawner.amountOfCharacters) {
        reader.Report(where, engine::str(spawner.spawnPoints.size(), " spawn points for ",
                                         spawner.amountOfCharacters, " characters"));
        return false;
    }
    return true;
}

bool ReadChestPlace(JsonFieldReader& reader, const Json& entry, const std::string& where,
                    ChestPlaceData& place) {
    if (!IsObjectEntry(reader, entry, where)) return false;
    bool ok = reader.Vec2(entry, "position", where, place.position, true);
    ok &= reader.Number(entry, "rotation", where, place.rotation, false);
    return ok && CheckReach(reader, where, "the chest place", {place.position.x, place.position.y});
}

// The bounds and the spawner must already be read, as the two fixed cameras are placed from them.
// The slots must follow the order of CameraTypeNames, because ReadCameras finds a slot by the
// position of the name there.
void DefaultCameras(LevelData& level) {
    const glm::vec2 middle = (level.boundsMin + level.boundsMax) * 0.5f;
    const glm::vec3 levelCentre(middle.x, 0.0f, middle.y);
    const glm::vec3 circleCentre(level.spawner.center.x, 0.0f, level.spawner.center.y);
    // Bounds from (0, 0) to (20, 10) give the centre (10, 0, 5), so the camera stands at (10, 14,
    // -7) and looks back at that centre.
    level.cameras[0] = {"Default", false, levelCentre + glm::vec3(0.0f, 14.0f, -12.0f), levelCentre, {}};
    level.cameras[1] = {"RollStage", false, circleCentre + glm::vec3(0.0f, 6.0f, -6.0f), circleCentre, {}};
    // From here on the cameras are given by an offset, so their position and target stay empty.
    level.cameras[2] = {"ThirdPerson", true, {}, {}, {0.0f, 7.0f, -6.0f}};
    level.cameras[3] = {"FirstPerson", true, {}, {}, {0.0f, 1.6f, 0.0f}};
    level.cameras[4] = {"ThirdPersonHunterFollow", true, {}, {}, {0.0f, 8.0f, -7.0f}};
}

bool ReadCameras(JsonFieldReader& reader, const Json& document, LevelData& level) {
    // The defaults go in first, so a missing "cameras" object, or a camera it does not name,
    // leaves a usable placement.
    DefaultCameras(level);
    const auto it = document.find("cameras");
    if (it == document.end()) return true;
    if (!it->is_object()) {
        reader.Report("cameras", "must be an object");
        return false;
    }
    bool ok = true;
    for (const auto& [type, entry] : it->items()) {
        const auto known = std::find(CameraTypeNames.begin(), CameraTypeNames.end(), type);
        const std::string where = engine::str("camera \"", type, "\"");
        if (known == CameraTypeNames.end()) {
            reader.Report(where, "unknown camera type");
            ok = false;
            // Goes on to the next camera, so one wrong name does not hide problems in the others.
            continue;
        }
        if (!IsObjectEntry(reader, entry, where)) {
            ok = false;
            continue;
        }
        // A camera with a bad field keeps its default placement whole rather than half of each.
        CameraData& slot = level.cameras[static_cast<size_t>(known - CameraTypeNames.begin())];
        // A copy of the default, so a field the file leaves out keeps its default value.
        CameraData camera = slot;
        bool good = reader.Vec3(entry, "position", where, camera.position, false);
        good &= reader.Vec3(entry, "lookAt", where, camera.lookAt, false);
        good &= reader.Vec3(entry, "offset", where, camera.offset, false);
        good = good && CheckReach(reader, where, "the camera",
                                  {camera.position.x, camera.position.y, camera.position.z, camera.lookAt.x,
                                   camera.lookAt.y, camera.lookAt.z, camera.offset.x, camera.offset.y,
                                   camera.offset.z});
        if (!good) {
            ok = false;
            continue;
        }
        // A position wins over an offset when the file gives both. With neither, for example only
        // "lookAt", the camera stays the kind its default is.
        if (entry.contains("offset") && !entry.contains("position")) camera.usesOffset = true;
        if (entry.contains("position")) camera.usesOffset = false;
        // The only write to the level, reached after every check has passed.
        slot = camera;
    }
    return ok;
}

bool ReadBalance(JsonFieldReader& reader, const Json& document, LevelBalance& balance) {
    const auto it = document.find("balance");
    // Without a balance object every value keeps the default from LevelBalance.
    if (it == document.end()) return true;
    if (!it->is_object()) {
        reader.Report("balance", "must be an object");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : it->items()) {
        const auto number = JsonFieldReader::ToFloat(value);
        if (!number) {
            reader.Report("balance",
                          engine::str("field \"", key, "\" must be a finite number, not ", value.dump()));
            // The field keeps its default and the loop goes on; Parse does not refuse a level for
            // its balance.
            ok = false;
        } else if (!balance.SetField(key, *number)) {
            reader.Report("balance", engine::str("unknown field \"", key, "\""));
            ok = false;
        }
    }
    return ok;
}

// Reads every entry of a list; an entry that fails is left out (its problem already reported), the rest
// kept. False only when the list itself is missing while required, or is not a list.
template <typename T, typename ReadFn>
bool ReadList(JsonFieldReader& reader, const Json& document, std::string_view key, std::string_view singular,
              bool required, std::vector<T>& out, std::vector<std::string>& leftOut, ReadFn read) {
    const Json* entries = nullptr;
    if (!reader.Array(document, key, "", entries, required)) return false;
    // An optional list that is absent is a success and leaves the output empty.
    if (!entries) return true;
    for (size_t i = 0; i < entries->size(); ++i) {
        // A fresh item for each entry, so nothing from a half-read one before it carries over.
        T item{};
        // Counts places in the file and not in the output. If entry 1 of 3 is dropped, the last is
        // still called 2 in messages but sits at index 1 in the list.
        const std::string where = engine::str(singular, " ", i);
        if (read((*entries)[i], where, item)) {
            out.push_back(std::move(item));
        } else {
            leftOut.push_back(where);
        }
    }
    return true;
}

void ComputeBounds(LevelData& level) {
    // Starts inside out, so the first floor or wall replaces both corners. The upper corner needs
    // -max(), because min() of a float is the smallest positive normal number and not the lowest
    // one.
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const FloorData& floor : level.floors) {
        lo = glm::min(lo, floor.center - floor.size * 0.5f);
        hi = glm::max(hi, floor.center + floor.size * 0.5f);
    }
    for (const WallData& wall : level.walls) {
        // A wall counts with its end points only; its thickness is left out.
        lo = glm::min(lo, glm::min(wall.from, wall.to));
        hi = glm::max(hi, glm::max(wall.from, wall.to));
    }
    // Without floors the extreme starting values, or bounds from walls alone, are replaced by
    // zeros. Parse refuses such a level, but its later readers still run on these bounds.
    if (level.floors.empty()) lo = hi = glm::vec2(0.0f);
    level.boundsMin = lo;
    level.boundsMax = hi;
}

// Bounds that cannot be used are reported and replaced by the ones the floors and walls give.
bool ReadBounds(JsonFieldReader& reader, const Json& document, LevelData& level) {
    // Worked out first, so each early return below leaves the level with bounds that fit its
    // floors and walls.
    ComputeBounds(level);
    const auto it = document.find("bounds");
    if (it == document.end()) return true;
    if (!IsObjectEntry(reader, *it, "bounds")) return false;
    // Read into copies, so a good "min" beside a bad "max" does not change the level by half.
    glm::vec2 lo = level.boundsMin, hi = level.boundsMax;
    bool ok = reader.Vec2(*it, "min", "bounds", lo, true);
    ok &= reader.Vec2(*it, "max", "bounds", hi, true);
    // Strictly below, so a width or depth of zero is refused as well.
    if (ok && !(lo.x < hi.x && lo.y < hi.y)) {
        reader.Report("bounds", "\"min\" must be below \"max\" in x and z");
        ok = false;
    }
    ok = ok && CheckReach(reader, "bounds", "the bounds", {lo.x, lo.y, hi.x, hi.y});
    if (!ok) return false;
    level.boundsMin = lo;
    level.boundsMax = hi;
    return true;
}

// The id becomes a file name, so dots, slashes and spaces are refused: "../x" fails at its first
// character and cannot lead out of the levels folder. The ranges are spelled out because isalnum
// depends on the locale.
bool IsSafeId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

}  // namespace

// The pointer leads into this level, so it must not be used after the level is gone. A name that
// no camera has gives null.
const CameraData* LevelData::Camera(std::string_view type) const {
    for (const CameraData& camera : cameras) {
        if (camera.type == type) return &camera;
    }
    return nullptr;
}

std::vector<glm::vec2> LevelData::DefaultSpawnPoints(const glm::vec2& center, float radius, int count) {
    std::vector<glm::vec2> points;
    // Leaves before the division by count, and before a negative count would turn into a huge size
    // in reserve.
    if (count <= 0) return points;
    points.reserve(static_cast<size_t>(count));
    // Divides the circle by count and not count - 1, so the last point does not land on the first.
    // Four points with radius 5 around the origin are (0, 5), (5, 0), (0, -5) and (-5, 0), up to
    // rounding.
    for (int i = 0; i < count; ++i) {
        // Yaw grows clockwise seen from above: 0 is +Z, 90 is +X.
        const double yaw = 2.0 * 3.14159265358979323846 * i / count;
        points.emplace_back(center.x + radius * static_cast<float>(std::sin(yaw)),
                            center.y + radius * static_cast<float>(std::cos(yaw)));
    }
    return points;
}

std::optional<LevelData> LevelData::Load(const std::filesystem::path& file, const PropCatalogue& catalogue,
                                         std::vector<std::string>& problems) {
    // This reader serves only to read the file; Parse makes its own, with the same label and the
    // same list of problems.
    JsonFieldReader reader(engine::str("level ", file.generic_string()), problems);
    const auto text = reader.ReadFile(file);
    if (!text) return std::nullopt;
    // The file name without its ending is the id: "attic.json" gives "attic".
    auto level = Parse(*text, file.generic_string(), file.stem().string(), catalogue, problems);
    // Only levels read from disk get a path; one parsed from text keeps the field as it was.
    if (level) level->file = file;
    return level;
}

std::optional<LevelData> LevelData::Parse(std::string_view text, std::string_view label,
                                          std::string_view fallbackId, const PropCatalogue& catalogue,
                                          std::vector<std::string>& problems) {
    JsonFieldReader reader(engine::str("level ", label), problems);
    const auto document = reader.Parse(text);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        reader.Report("", "must be a JSON object");
        return std::nullopt;
    }

    LevelData level;
    level.id = std::string(fallbackId);
    // Starts as the fallback id, so a file without an "id" compares equal below and gives no
    // warning.
    std::string fileId = level.id;
    reader.String(*document, "id", "", fileId, false);
    // With no fallback, as can happen for text that comes from no file, the id in the document is
    // used.
    if (level.id.empty()) {
        level.id = fileId;
    } else if (fileId != level.id) {
        // The index and the file names decide; a stale "id" inside the file must not.
        engine::Debug::warning(engine::str("level ", label, ": \"id\" is \"", fileId, "\" but the file is \"",
                                           level.id, "\"; using \"", level.id, "\""));
    }
    // Set before the read, so a level without a name is shown by its id.
    level.name = level.id;
    reader.String(*document, "name", "", level.name, false);

    // What the level cannot be played without refuses it; any other bad element is reported and left out.
    bool playable = true;
    // A file that says nothing about the mode is a hide-and-seek level, but an unknown word
    // refuses it.
    std::string mode = "hideAndSeek";
    if (reader.String(*document, "mode", "", mode, false)) {
        if (mode == "hideAndSeek") {
            level.mode = LevelMode::HideAndSeek;
        } else if (mode == "tails") {
            level.mode = LevelMode::Tails;
        } else {
            reader.Report("", engine::str("unknown mode \"", mode, "\" (\"hideAndSeek\" or \"tails\")"));
            playable = false;
        }
    } else {
        playable = false;
    }

    // Collects the names of dropped entries over all the lists, for one warning at the end.
    std::vector<std::string> leftOut;
    const auto readFloor = [&](const Json& e, const std::string& w, FloorData& out) {
        return ReadFloor(reader, e, w, out);
    };
    // The second message is for a list that is there but has no entry left; a missing list has
    // already been reported by ReadList.
    if (ReadList(reader, *document, "floors", "floor", true, level.floors, leftOut, readFloor) &&
        level.floors.empty()) {
        reader.Report("", "a level needs at least one floor");
    }
    // Looks at what was kept: one good floor among several bad ones is enough.
    playable &= !level.floors.empty();
    ReadList(reader, *document, "walls", "wall", false, level.walls, leftOut,
             [&](const Json& e, const std::string& w, WallData& out) { return ReadWall(reader, e, w, out); });
    ReadList(reader, *document, "interiors", "interior", false, level.interiors, leftOut,
             [&](const Json& e, const std::string& w, InteriorData& out) {
                 return ReadInterior(reader, e, w, out);
             });
    // Runs after the list is read, so the number counts the interiors that were kept, not their
    // places in the file.
    for (size_t i = 0; i < level.interiors.size(); ++i) {
        if (level.interiors[i].name.empty()) level.interiors[i].name = engine::str("Interior ", i);
    }
    ModelPartsReader::ReadParts(reader, *document, "", level.decor, ModelPartsReader::MaxLevelDecor, "decor");
    ModelPartsReader::ReadParts(reader, *document, "", level.wallTrim, ModelPartsReader::MaxLevelDecor,
                                "wallTrim");
    ReadList(reader, *document, "props", "prop", false, level.props, leftOut,
             [&](const Json& e, const std::string& w, LevelPropData& out) {
                 return ReadProp(reader, e, w, catalogue, out);
             });
    // Depends on the mode, so the mode must be read before the areas.
    const bool needsAreas = level.mode == LevelMode::HideAndSeek;
    const auto readArea = [&](const Json& e, const std::string& w, AreaData& out) {
        return ReadArea(reader, e, w, out);
    };
    if (ReadList(reader, *document, "areas", "area", needsAreas, level.areas, leftOut, readArea) &&
        needsAreas && level.areas.empty()) {
        reader.Report("", "a hide-and-seek level needs at least one area");
    }
    // A tails level may have no areas at all; bad ones are still reported.
    playable &= !needsAreas || !level.areas.empty();
    // Read even when the level is already refused, as is everything after it, so one load shows
    // all the problems of the file.
    playable &= ReadSpawner(reader, *document, level.spawner);
    ReadList(reader, *document, "chestPlaces", "chest place", false, level.chestPlaces, leftOut,
             [&](const Json& e, const std::string& w, ChestPlaceData& out) {
                 return ReadChestPlace(reader, e, w, out);
             });
    // Must follow the floors and walls it measures and come before the cameras, whose defaults
    // look at the middle of the bounds.
    ReadBounds(reader, *document, level);
    ReadCameras(reader, *document, level);
    // The results of these last three calls are not used: bounds, cameras and balance each fall
    // back to values that work.
    ReadBalance(reader, *document, level.balance);

    // Decided only after everything is read. The warning below is then given just for levels that
    // will really be played.
    if (!playable) return std::nullopt;
    if (!leftOut.empty()) {
        std::string list;
        for (const std::string& element : leftOut) list += (list.empty() ? "" : ", ") + element;
        engine::Debug::warning(engine::str("level ", label, ": played without ", list));
    }
    return level;
}

LevelLibrary LevelLibrary::Load(const std::filesystem::path& assetsDir, const PropCatalogue& catalogue) {
    LevelLibrary library;
    const std::filesystem::path levelsDir = assetsDir / "levels";
    const std::filesystem::path indexFile = levelsDir / "index.json";
    // Writes into the library's own list, so each early return below hands back a library without
    // levels but with the reason.
    JsonFieldReader reader(engine::str("levels index ", indexFile.generic_string()), library.problems);
    const auto text = reader.ReadFile(indexFile);
    if (!text) return library;
    const auto document = reader.Parse(*text);
    if (!document) return library;
    if (!document->is_object()) {
        reader.Report("", "must be a JSON object");
        return library;
    }

    auto loadOne = [&](const Json& entry, const std::string& where) -> std::optional<LevelData> {
        // The string test must come first, since asking a JSON number for its text would throw.
        if (!entry.is_string() || !IsSafeId(entry.get<std::string>())) {
            reader.Report(where, engine::str("level id must be a plain name (letters, digits, _ and -), not ",
                                             entry.dump()));
            return std::nullopt;
        }
        const std::string id = entry.get<std::string>();
        auto level = LevelData::Load(levelsDir / (id + ".json"), catalogue, library.problems);
        // Holds only ids with a valid name whose level could not be loaded; an entry that is no
        // plain name is just reported.
        if (!level) library.brokenLevels.push_back(id);
        return level;
    };

    const Json* ids = nullptr;
    if (reader.Array(*document, "levels", "", ids, true)) {
        if (ids->size() > MaxLevels) {
            reader.Report("", engine::str("the list \"levels\" has ", ids->size(),
                                          " entries; only the first ", MaxLevels, " are read"));
        }
        // Entries past the limit are ignored and not even checked. One that fails leaves no gap,
        // so an index in the library can be lower than the place in the file.
        for (size_t i = 0; i < std::min(ids->size(), MaxLevels); ++i) {
            if (auto level = loadOne((*ids)[i], engine::str("level ", i))) {
                library.levels.push_back(std::move(*level));
            }
        }
        if (ids->empty()) reader.Report("", "the list \"levels\" is empty");
    }
    // The tails level is optional, so an index without it is no problem.
    if (const auto it = document->find("tails"); it != document->end()) {
        library.tails = loadOne(*it, "tails");
        // Only a warning: the level is kept although its file names the other mode.
        if (library.tails && library.tails->mode != LevelMode::Tails) {
            engine::Debug::warning(engine::str("levels index ", indexFile.generic_string(),
                                               ": tails level \"", library.tails->id,
                                               "\" is not in mode \"tails\""));
        }
    }
    return library;
}

const LevelData* LevelLibrary::Find(std::string_view id) const {
    for (const LevelData& level : levels) {
        if (level.id == id) return &level;
    }
    // Asked after the list, so if a listed level has the same id, the listed one is found. The
    // pointer leads into the library and lasts no longer than the library does.
    if (tails && tails->id == id) return &*tails;
    return nullptr;
}

}  // namespace hideaway
