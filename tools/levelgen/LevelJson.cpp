/*
 * Turns a checked level, the prop catalogue and the list of levels into JSON text. Each public
 * function fills an ordered document, whose keys keep the order they were added in, and hands it
 * to writeDocument for the layout. Coordinates and sizes from the sketch are rounded on the way
 * in, and furniture and props are expanded into lists of parts. The text is returned to the
 * caller; nothing is written to disk here.
 */
#include "tools/levelgen/LevelJson.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/levelgen/Dressing.h"
#include "tools/levelgen/Parts.h"
#include "tools/levelgen/PropKinds.h"

namespace hideaway::levelgen {

namespace {

using Json = nlohmann::ordered_json;

// Keeps three decimals: 1.23456 becomes 1.235. A value like -0.0004 rounds to negative zero, which
// compares equal to 0 and is replaced by plain 0.0.
double tidy(double v) {
    const double r = std::round(v * 1000) / 1000;
    return r == 0 ? 0.0 : r;  // no "-0.0" in the files
}

Json pair(Vec2 p) {
    return Json::array({tidy(p.x), tidy(p.z)});
}

// One line per element of a top-level list, everything inside an element on that line.
void writeInline(std::ostringstream& out, const Json& value) {
    // Recurses through objects and arrays and leaves plain values to dump(). Keys go through
    // dump() as well, which adds the quotes and escapes.
    if (value.is_object()) {
        out << "{ ";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out << ", ";
            first = false;
            out << Json(key).dump() << ": ";
            writeInline(out, item);
        }
        out << " }";
    } else if (value.is_array()) {
        out << "[";
        for (size_t i = 0; i < value.size(); ++i) {
            if (i > 0) out << ", ";
            writeInline(out, value[i]);
        }
        out << "]";
    } else {
        out << value.dump();
    }
}

// Picks a layout for each top-level member: lists of objects and tables of objects get one line
// per element, everything else stays on a single line.
std::string writeDocument(const Json& document) {
    std::ostringstream out;
    out << "{\n";
    size_t index = 0;
    for (const auto& [key, value] : document.items()) {
        out << "  " << Json(key).dump() << ": ";
        // Only the first element decides, and the empty test must come before it is read. So
        // "floors" is spread over lines and "cameras" is a table, while "bounds", whose first
        // value is an array, stays on one line.
        const bool list = value.is_array() && !value.empty() && value[0].is_object();
        const bool table = value.is_object() && !value.empty() && value.begin()->is_object();
        if (list) {
            out << "[\n";
            for (size_t i = 0; i < value.size(); ++i) {
                out << "    ";
                writeInline(out, value[i]);
                out << (i + 1 < value.size() ? ",\n" : "\n");
            }
            out << "  ]";
        } else if (table) {
            out << "{\n";
            size_t i = 0;
            for (const auto& [name, item] : value.items()) {
                out << "    " << Json(name).dump() << ": ";
                writeInline(out, item);
                out << (++i < value.size() ? ",\n" : "\n");
            }
            out << "  }";
        } else {
            writeInline(out, value);
        }
        // The count is raised before the comparison, so the last member gets no comma, which JSON
        // would not allow.
        out << (++index < document.size() ? ",\n" : "\n");
    }
    out << "}\n";
    return out.str();
}

// Taking the array by reference keeps its length in the type, so anything but three doubles fails
// to compile.
Json point3(const double (&p)[3]) {
    return Json::array({tidy(p[0]), tidy(p[1]), tidy(p[2])});
}

Json partJson(const Part& part) {
    // Pairs that start with a string make nlohmann build an object here. Rotation and pattern are
    // added only when they say something, which keeps the many part lines short.
    Json j = {{"shape", part.shape}, {"size", point3(part.size)}, {"offset", point3(part.offset)}};
    if (part.rotation[0] != 0 || part.rotation[1] != 0 || part.rotation[2] != 0)
        j["rotation"] = point3(part.rotation);
    j["color"] = part.color;
    if (!part.pattern.empty()) j["pattern"] = part.pattern;
    return j;
}

Json partsJson(const Parts& parts) {
    Json list = Json::array();
    for (const Part& part : parts) list.push_back(partJson(part));
    return list;
}

}  // namespace

std::string levelJson(const CheckedLevel& level) {
    const LevelSketch& s = *level.sketch;
    Json doc;
    doc["id"] = s.id();
    doc["name"] = s.name();
    doc["mode"] = s.isTails() ? "tails" : "hideAndSeek";
    doc["bounds"] = {{"min", pair(s.boundsMin())}, {"max", pair(s.boundsMax())}};

    // Starting from Json::array() makes a level without entries write []; a default Json would
    // come out as null.
    Json floors = Json::array();
    for (const FloorSlab& f : s.floors()) {
        // Slabs are kept as corners but written as centre and size: 2..6 along x becomes centre 4,
        // size 4.
        floors.push_back({{"center", pair({(f.min.x + f.max.x) / 2, (f.min.z + f.max.z) / 2})},
                          {"size", pair({f.max.x - f.min.x, f.max.z - f.min.z})},
                          {"color", f.color},
                          {"y", 0.0}});
        if (!f.pattern.empty()) floors.back()["pattern"] = f.pattern;
    }
    doc["floors"] = floors;

    Json walls = Json::array();
    for (const WallPiece& w : s.walls()) {
        walls.push_back({{"from", pair(w.from)},
                         {"to", pair(w.to)},
                         {"height", tidy(w.height)},
                         {"thickness", tidy(w.thickness)},
                         {"color", w.color}});
        if (!w.pattern.empty()) walls.back()["pattern"] = w.pattern;
    }
    doc["walls"] = walls;

    Json interiors = Json::array();
    for (const Furniture& f : s.interiors()) {
        // The model is built from the unrounded sizes; partJson rounds each finished part.
        interiors.push_back({{"name", f.name},
                             {"shape", f.shape},
                             {"position", pair(f.position)},
                             {"size", Json::array({tidy(f.width), tidy(f.height), tidy(f.depth)})},
                             {"rotation", tidy(f.rotation)},
                             {"color", f.color},
                             {"parts", partsJson(furnitureModel(f.name, f.shape, f.width, f.height, f.depth,
                                                                f.color, backYaw(s, f)))}});
    }
    doc["interiors"] = interiors;
    // A local copy, so adding the outside decor leaves the sketch as it was. The sketch's own
    // parts come first.
    Parts decor = s.decorParts();
    for (const Part& p : outsideDecor(s)) decor.push_back(p);
    doc["decor"] = partsJson(decor);
    doc["wallTrim"] = partsJson(wallTrim(s));

    Json props = Json::array();
    for (const PlacedProp& p : s.props())
        props.push_back({{"type", p.type}, {"position", pair(p.position)}, {"rotation", tidy(p.rotation)}});
    doc["props"] = props;

    Json areas = Json::array();
    for (const AreaPolygon& a : level.areas) {
        Json points = Json::array();
        for (const Vec2& p : a.points) points.push_back(pair(p));
        areas.push_back({{"type", a.type}, {"points", points}, {"height", 0.0}});
    }
    doc["areas"] = areas;

    Json spawnPoints = Json::array();
    for (const Vec2& p : s.spawnPoints()) spawnPoints.push_back(pair(p));
    // The roulette shares the circle's centre, so moving the spawner moves both.
    doc["spawner"] = {{"center", pair(s.spawnerCenter())},
                      {"radius", tidy(s.spawnerRadius())},
                      {"amountOfCharacters", s.amountOfCharacters()},
                      {"roulette", pair(s.spawnerCenter())},
                      {"spawnPoints", spawnPoints}};

    Json chests = Json::array();
    for (const ChestPlace& c : s.chests())
        chests.push_back({{"position", pair(c.position)}, {"rotation", tidy(c.rotation)}});
    doc["chestPlaces"] = chests;

    const CameraShot overview = s.defaultCamera();
    const CameraShot roll = s.rollCamera();
    // The first two shots come from the sketch; the three offsets below are the same for every
    // level.
    doc["cameras"] = {
        {"Default", {{"position", point3(overview.position)}, {"lookAt", point3(overview.lookAt)}}},
        {"RollStage", {{"position", point3(roll.position)}, {"lookAt", point3(roll.lookAt)}}},
        {"ThirdPerson", {{"offset", Json::array({0.0, 7.0, 6.0})}}},
        {"FirstPerson", {{"offset", Json::array({0.0, 1.6, 0.0})}}},
        {"ThirdPersonHunterFollow", {{"offset", Json::array({0.0, 8.0, 7.0})}}},
    };

    // An explicit object, so a level without balance values gets an object instead of null. Values
    // pass through tidy, so anything finer than a thousandth is lost.
    Json balance = Json::object();
    for (const auto& [field, value] : s.balanceValues()) balance[field] = tidy(value);
    doc["balance"] = balance;
    return writeDocument(doc);
}

// Writes every known prop kind in catalogue order. The list is wrapped in an object because
// writeDocument lays out the members of a top-level object.
std::string catalogueJson() {
    Json props = Json::array();
    for (const PropKind& k : propKinds()) {
        props.push_back({{"type", k.type},
                         {"name", k.name},
                         {"shape", k.shape},
                         {"size", Json::array({tidy(k.width), tidy(k.height), tidy(k.depth)})},
                         {"colors", k.colors},
                         {"areaTypes", k.areaTypes},
                         {"isThrowable", k.isThrowable},
                         {"parts", partsJson(propModel(k.type, k.width, k.height, k.depth, k.colors))}});
    }
    Json doc;
    doc["props"] = props;
    return writeDocument(doc);
}

// The order of progression is kept. Its entries are strings, not objects, so writeDocument puts
// the whole list on one line.
std::string indexJson(const std::vector<std::string>& progression, const std::string& tails) {
    Json doc;
    doc["levels"] = progression;
    doc["tails"] = tails;
    return writeDocument(doc);
}

}  // namespace hideaway::levelgen
