#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/levelgen/Parts.h"

namespace hideaway::levelgen {

struct Vec2 {
    double x = 0;
    double z = 0;
};

// A gap in a wall: its centre along the wall's axis and its width.
struct Door {
    double center = 0;
    double width = 1.6;
};

struct FloorSlab {
    Vec2 min;
    Vec2 max;
    std::string color;
    std::string pattern;  // tiles, planks, carpet, grass, deck, cobbles, sand...; empty: plain
};

struct WallPiece {
    Vec2 from;
    Vec2 to;
    double height = 2.8;
    double thickness = 0.2;
    std::string color;
    std::string pattern;
};

// A door left open in a wall: it gets a frame and a lintel.
struct DoorGap {
    Vec2 center;
    bool alongX = true;  // the wall runs along x
    double width = 1.6;
    double height = 2.8;
    double thickness = 0.2;
    std::string color;
};

// What lies around the building: "street", "sea", "courtyard", "forest", "garden".
enum class Outside { Field, Street, Sea, Courtyard, Forest, Garden };

struct Furniture {
    std::string name;
    std::string shape;  // "box" or "cylinder"
    Vec2 position;
    double width = 1;
    double height = 1;
    double depth = 1;
    double rotation = 0;
    std::string color;
};

struct PlacedProp {
    std::string type;
    Vec2 position;
    double rotation = 0;
};

struct AreaPolygon {
    std::string type;
    std::vector<Vec2> points;
};

// A rectangle of the floor whose open space becomes hiding areas of one kind.
struct AreaRegion {
    std::string type;
    Vec2 min;
    Vec2 max;
    int maxAreas = 3;
};

struct ChestPlace {
    Vec2 position;
    double rotation = 0;
};

struct CameraShot {
    double position[3] = {0, 0, 0};
    double lookAt[3] = {0, 0, 0};
};

// One level as the designer lays it out: rooms are drawn with walls and door gaps, furniture and props are
// placed by their centres, and areas are either drawn by hand or grown from regions by the checker.
class LevelSketch {
public:
    LevelSketch(std::string id, std::string name, Vec2 min, Vec2 max);

    LevelSketch& tails();
    LevelSketch& wallStyle(std::string color, double height, double thickness = 0.2);

    LevelSketch& floor(Vec2 min, Vec2 max, std::string color, std::string pattern = "");
    // The pattern of the walls made after this.
    LevelSketch& wallPattern(std::string pattern);
    LevelSketch& wall(Vec2 from, Vec2 to);
    LevelSketch& wall(Vec2 from, Vec2 to, std::string color, double height, double thickness);
    // Walls along x at height z (or along z at x), leaving the given doors open.
    LevelSketch& wallAlongX(double z, double x0, double x1, std::vector<Door> doors = {});
    LevelSketch& wallAlongZ(double x, double z0, double z1, std::vector<Door> doors = {});
    LevelSketch& outerWalls();

    LevelSketch& box(std::string name, Vec2 center, double width, double height, double depth,
                     std::string color, double rotation = 0);
    LevelSketch& cylinder(std::string name, Vec2 center, double diameter, double height, std::string color);
    LevelSketch& prop(std::string type, Vec2 position, double rotation = 0);

    // Drawn only: a rug on the floor, any part in the level's space, and what lies outside.
    LevelSketch& rug(Vec2 center, double width, double depth, std::string color,
                     std::string pattern = "carpet");
    LevelSketch& decor(Part part);
    LevelSketch& outside(Outside kind);
    // Windows in the outer walls every `spacing` metres where no tall furniture stands against them.
    LevelSketch& windows(double spacing = 4.0, double width = 1.4);

    LevelSketch& region(std::string type, Vec2 min, Vec2 max, int maxAreas = 3);
    LevelSketch& area(std::string type, std::vector<Vec2> points);
    LevelSketch& requireAreas(std::vector<std::string> types);

    LevelSketch& spawner(Vec2 center, double radius, int amountOfCharacters = 6);
    // The roll camera looks at the circle from this side (a unit direction on the floor plane).
    LevelSketch& rollCameraFrom(Vec2 direction);
    LevelSketch& chest(Vec2 position, double rotation = 0);
    LevelSketch& balance(std::string field, double value);

    const std::string& id() const { return id_; }
    const std::string& name() const { return name_; }
    bool isTails() const { return tails_; }
    Vec2 boundsMin() const { return min_; }
    Vec2 boundsMax() const { return max_; }
    const std::vector<FloorSlab>& floors() const { return floors_; }
    const std::vector<DoorGap>& doors() const { return doors_; }
    const std::vector<Part>& decorParts() const { return decor_; }
    Outside outsideKind() const { return outside_; }
    double windowSpacing() const { return windowSpacing_; }
    double windowWidth() const { return windowWidth_; }
    const std::vector<WallPiece>& walls() const { return walls_; }
    const std::vector<Furniture>& interiors() const { return interiors_; }
    const std::vector<PlacedProp>& props() const { return props_; }
    const std::vector<AreaRegion>& regions() const { return regions_; }
    const std::vector<AreaPolygon>& areas() const { return areas_; }
    const std::vector<std::string>& requiredAreas() const { return requiredAreas_; }
    const std::vector<ChestPlace>& chests() const { return chests_; }
    Vec2 spawnerCenter() const { return spawnerCenter_; }
    double spawnerRadius() const { return spawnerRadius_; }
    int amountOfCharacters() const { return amountOfCharacters_; }
    // Points evenly on the circle, the first at +Z, going clockwise seen from above.
    std::vector<Vec2> spawnPoints() const;
    CameraShot defaultCamera() const;
    CameraShot rollCamera() const;
    const std::map<std::string, double>& balanceValues() const { return balance_; }

private:
    std::string id_;
    std::string name_;
    bool tails_ = false;
    Vec2 min_;
    Vec2 max_;
    std::string wallColor_ = "#FFFFFF";
    std::string wallPattern_;
    std::vector<DoorGap> doors_;
    std::vector<Part> decor_;
    Outside outside_ = Outside::Field;
    double windowSpacing_ = 0;
    double windowWidth_ = 1.4;
    double wallHeight_ = 2.8;
    double wallThickness_ = 0.2;
    std::vector<FloorSlab> floors_;
    std::vector<WallPiece> walls_;
    std::vector<Furniture> interiors_;
    std::vector<PlacedProp> props_;
    std::vector<AreaRegion> regions_;
    std::vector<AreaPolygon> areas_;
    std::vector<std::string> requiredAreas_;
    std::vector<ChestPlace> chests_;
    Vec2 spawnerCenter_;
    double spawnerRadius_ = 2.5;
    int amountOfCharacters_ = 6;
    Vec2 rollFrom_{0, -1};
    std::map<std::string, double> balance_;
};

}  // namespace hideaway::levelgen
