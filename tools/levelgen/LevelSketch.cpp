/*
 * Collects one level's layout through chained calls and derives spawn points and camera shots from
 * it. Most calls append to a list or overwrite a setting and return the sketch itself, so a layout
 * reads as one long expression. Wall style and wall pattern are running state: each wall copies
 * the values in force when it is added, so they must be set before the walls they should affect.
 * Spawn points and cameras are computed on request from the current settings, so for them only the
 * final values count.
 */
#include "tools/levelgen/LevelSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hideaway::levelgen {

// The spawner starts in the middle of the bounds, so (0, 0) to (10, 8) puts it at (5, 4) until
// spawner() moves it. The balance entries are defaults that balance() can overwrite by name.
LevelSketch::LevelSketch(std::string id, std::string name, Vec2 min, Vec2 max)
    : id_(std::move(id)),
      name_(std::move(name)),
      min_(min),
      max_(max),
      spawnerCenter_{(min.x + max.x) / 2, (min.z + max.z) / 2} {
    balance_["hunterSearchRadius"] = 10;
    balance_["propSpeed"] = 4.5;
    balance_["hunterSpeed"] = 5;
    // Degrees per second: the player's hunter turns round in well under a second.
    balance_["hunterAngleSpeed"] = 400;
}

LevelSketch& LevelSketch::tails() {
    tails_ = true;
    return *this;
}

// Affects only walls and door gaps added afterwards; those already stored keep their own copies of
// the colour, height and thickness.
LevelSketch& LevelSketch::wallStyle(std::string color, double height, double thickness) {
    wallColor_ = std::move(color);
    wallHeight_ = height;
    wallThickness_ = thickness;
    return *this;
}

// Order matters where slabs overlap: writeMap paints them in list order, so the later slab shows.
LevelSketch& LevelSketch::floor(Vec2 min, Vec2 max, std::string color, std::string pattern) {
    floors_.push_back({min, max, std::move(color), std::move(pattern)});
    return *this;
}

LevelSketch& LevelSketch::wallPattern(std::string pattern) {
    wallPattern_ = std::move(pattern);
    return *this;
}

LevelSketch& LevelSketch::rug(Vec2 center, double width, double depth, std::string color,
                              std::string pattern) {
    // The border is a darker box under the rug. Its top lies at 0.011 + 0.01 = 0.021, while the
    // inner box reaches 0.012 + 0.011 = 0.023, so the two tops never share a plane.
    decor_.push_back(levelgen::box(width, 0.02, depth, shade(color, -0.25)).at(center.x, 0.011, center.z));
    // The inner box is 0.08 smaller on each side, which leaves the border visible: a 2 by 1.5 rug
    // gets a 1.84 by 1.34 centre. Width and depth must therefore exceed 0.16.
    decor_.push_back(levelgen::box(width - 0.16, 0.022, depth - 0.16, color)
                         .at(center.x, 0.012, center.z)
                         .paint(std::move(pattern)));
    return *this;
}

LevelSketch& LevelSketch::decor(Part part) {
    decor_.push_back(std::move(part));
    return *this;
}

LevelSketch& LevelSketch::outside(Outside kind) {
    outside_ = kind;
    return *this;
}

LevelSketch& LevelSketch::windows(double spacing, double width) {
    windowSpacing_ = spacing;
    windowWidth_ = width;
    return *this;
}

LevelSketch& LevelSketch::wall(Vec2 from, Vec2 to) {
    return wall(from, to, wallColor_, wallHeight_, wallThickness_);
}

// Colour, height and thickness come from the caller, but the pattern is still the running one from
// wallPattern().
LevelSketch& LevelSketch::wall(Vec2 from, Vec2 to, std::string color, double height, double thickness) {
    walls_.push_back({from, to, height, thickness, std::move(color), wallPattern_});
    return *this;
}

namespace {

// The solid stretches of [a, b] once the door gaps are cut out of it.
std::vector<std::pair<double, double>> solidStretches(double a, double b, std::vector<Door> doors) {
    // The sweep below moves in one direction only, so the gaps must come in order of their
    // centres; callers may list doors in any order.
    std::sort(doors.begin(), doors.end(), [](const Door& l, const Door& r) { return l.center < r.center; });
    std::vector<std::pair<double, double>> stretches;
    double start = a;
    for (const Door& door : doors) {
        const double gapStart = door.center - door.width / 2;
        // Slivers of 0.05 or less are dropped, so a door flush with the wall's end leaves no stub.
        // For 0 to 10 with doors at 3 (width 1.6) and 7 (width 2), the stretches are 0 to 2.2, 3.8
        // to 6 and 8 to 10.
        if (gapStart - start > 0.05) stretches.emplace_back(start, gapStart);
        // Taking the maximum keeps the sweep from moving back when a narrow door lies inside a
        // wider one.
        start = std::max(start, door.center + door.width / 2);
    }
    if (b - start > 0.05) stretches.emplace_back(start, b);
    return stretches;
}

}  // namespace

LevelSketch& LevelSketch::wallAlongX(double z, double x0, double x1, std::vector<Door> doors) {
    // Record the gaps before the list is moved into solidStretches below. Each gap takes the
    // current wall style, so its frame matches the wall pieces on either side.
    for (const Door& d : doors)
        doors_.push_back({{d.center, z}, true, d.width, wallHeight_, wallThickness_, wallColor_});
    for (const auto& [a, b] : solidStretches(x0, x1, std::move(doors))) wall({a, z}, {b, z});
    return *this;
}

// Mirrors wallAlongX with the axes swapped: door centres are now z values, and alongX is false so
// that the frame turns with the wall.
LevelSketch& LevelSketch::wallAlongZ(double x, double z0, double z1, std::vector<Door> doors) {
    for (const Door& d : doors)
        doors_.push_back({{x, d.center}, false, d.width, wallHeight_, wallThickness_, wallColor_});
    for (const auto& [a, b] : solidStretches(z0, z1, std::move(doors))) wall({x, a}, {x, b});
    return *this;
}

LevelSketch& LevelSketch::outerWalls() {
    // Run the outer walls half a thickness past the corners so that the corners close.
    const double h = wallThickness_ / 2;
    wall({min_.x - h, min_.z}, {max_.x + h, min_.z});
    wall({min_.x - h, max_.z}, {max_.x + h, max_.z});
    // These two stop half a thickness short, where the walls along x already fill the corners.
    // With thickness 0.2 and z from 0 to 8 they run from 0.1 to 7.9.
    wall({min_.x, min_.z + h}, {min_.x, max_.z - h});
    wall({max_.x, min_.z + h}, {max_.x, max_.z - h});
    return *this;
}

LevelSketch& LevelSketch::box(std::string name, Vec2 center, double width, double height, double depth,
                              std::string color, double rotation) {
    // Furniture stores rotation before colour, the reverse of this method's parameters, so keep
    // the order when editing this list.
    interiors_.push_back({std::move(name), "box", center, width, height, depth, rotation, std::move(color)});
    return *this;
}

LevelSketch& LevelSketch::cylinder(std::string name, Vec2 center, double diameter, double height,
                                   std::string color) {
    interiors_.push_back(
        {std::move(name), "cylinder", center, diameter, height, diameter, 0, std::move(color)});
    return *this;
}

LevelSketch& LevelSketch::prop(std::string type, Vec2 position, double rotation) {
    props_.push_back({std::move(type), position, rotation});
    return *this;
}

LevelSketch& LevelSketch::region(std::string type, Vec2 min, Vec2 max, int maxAreas) {
    regions_.push_back({std::move(type), min, max, maxAreas});
    return *this;
}

LevelSketch& LevelSketch::area(std::string type, std::vector<Vec2> points) {
    areas_.push_back({std::move(type), std::move(points)});
    return *this;
}

// Replaces the earlier list rather than adding to it.
LevelSketch& LevelSketch::requireAreas(std::vector<std::string> types) {
    requiredAreas_ = std::move(types);
    return *this;
}

LevelSketch& LevelSketch::spawner(Vec2 center, double radius, int amountOfCharacters) {
    spawnerCenter_ = center;
    spawnerRadius_ = radius;
    amountOfCharacters_ = amountOfCharacters;
    return *this;
}

LevelSketch& LevelSketch::rollCameraFrom(Vec2 direction) {
    const double length = std::hypot(direction.x, direction.z);
    // rollCamera multiplies this by a distance, so it must have length one: (3, 4) becomes (0.6,
    // 0.8). A zero direction is ignored and the previous one stays.
    if (length > 0) rollFrom_ = {direction.x / length, direction.z / length};
    return *this;
}

LevelSketch& LevelSketch::chest(Vec2 position, double rotation) {
    chests_.push_back({position, rotation});
    return *this;
}

LevelSketch& LevelSketch::balance(std::string field, double value) {
    balance_[std::move(field)] = value;
    return *this;
}

std::vector<Vec2> LevelSketch::spawnPoints() const {
    std::vector<Vec2> points;
    for (int i = 0; i < amountOfCharacters_; ++i) {
        // Angle zero gives sine 0 and cosine 1, which puts the first point at +Z. With six
        // characters the step is 60 degrees. A count of zero or less skips the loop, so the
        // division never sees zero.
        const double angle = 2 * std::numbers::pi * i / amountOfCharacters_;
        points.push_back({spawnerCenter_.x + spawnerRadius_ * std::sin(angle),
                          spawnerCenter_.z + spawnerRadius_ * std::cos(angle)});
    }
    return points;
}

CameraShot LevelSketch::defaultCamera() const {
    // Portrait screens see little sideways, so the menu view stands back by more than the level's width.
    const double width = max_.x - min_.x;
    const double depth = max_.z - min_.z;
    // For a level 10 wide and 8 deep this is max(12.5, 8) + 4 = 16.5. At 55 degrees the camera
    // then stands about 13.5 up and 9.5 back from the centre.
    const double distance = std::max(1.25 * width, depth) + 4;
    const double pitch = 55.0 * std::numbers::pi / 180;
    const Vec2 center{(min_.x + max_.x) / 2, (min_.z + max_.z) / 2};
    CameraShot shot;
    shot.lookAt[0] = center.x;
    shot.lookAt[2] = center.z;
    shot.position[0] = center.x;
    shot.position[1] = distance * std::sin(pitch);
    // From the +Z side looking towards -Z: the joystick's directions read that way on screen.
    shot.position[2] = center.z + distance * std::cos(pitch);
    return shot;
}

// Stands 4.2 to the side and 4 above the point it looks at, so it looks down at about 44 degrees.
CameraShot LevelSketch::rollCamera() const {
    CameraShot shot;
    shot.lookAt[0] = spawnerCenter_.x;
    shot.lookAt[1] = 0.6;
    shot.lookAt[2] = spawnerCenter_.z;
    shot.position[0] = spawnerCenter_.x + rollFrom_.x * 4.2;
    shot.position[1] = 4.6;
    shot.position[2] = spawnerCenter_.z + rollFrom_.z * 4.2;
    return shot;
}

}  // namespace hideaway::levelgen
