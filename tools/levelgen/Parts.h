#pragma once

#include <string>
#include <vector>

namespace hideaway::levelgen {

// One primitive of a model: size, centre offset from the pivot on the floor, Euler turn in degrees, colour.
struct Part {
    std::string shape;  // box, roundedBox, cylinder, cone, sphere, capsule, torus
    double size[3] = {0.2, 0.2, 0.2};
    double offset[3] = {0, 0, 0};
    double rotation[3] = {0, 0, 0};
    std::string color;
    std::string pattern;  // empty: plain
};
using Parts = std::vector<Part>;

// Builders that read like a description: box(w, h, d).at(x, y, z).turn(...).
struct PartMaker {
    Part part;
    PartMaker& at(double x, double y, double z) {
        part.offset[0] = x;
        part.offset[1] = y;
        part.offset[2] = z;
        return *this;
    }
    PartMaker& turn(double x, double y, double z) {
        part.rotation[0] = x;
        part.rotation[1] = y;
        part.rotation[2] = z;
        return *this;
    }
    PartMaker& paint(std::string pattern) {
        part.pattern = std::move(pattern);
        return *this;
    }
    operator Part() const { return part; }
};

PartMaker shape(const std::string& kind, double w, double h, double d, const std::string& color);
inline PartMaker box(double w, double h, double d, const std::string& c) {
    return shape("box", w, h, d, c);
}
inline PartMaker rbox(double w, double h, double d, const std::string& c) {
    return shape("roundedBox", w, h, d, c);
}
inline PartMaker cyl(double diameter, double h, const std::string& c) {
    return shape("cylinder", diameter, h, diameter, c);
}
inline PartMaker cone(double diameter, double h, const std::string& c) {
    return shape("cone", diameter, h, diameter, c);
}
inline PartMaker ball(double diameter, const std::string& c) {
    return shape("sphere", diameter, diameter, diameter, c);
}
inline PartMaker egg(double w, double h, double d, const std::string& c) {
    return shape("sphere", w, h, d, c);
}
inline PartMaker capsule(double diameter, double h, const std::string& c) {
    return shape("capsule", diameter, h, diameter, c);
}
inline PartMaker ring(double diameter, double thickness, const std::string& c) {
    return shape("torus", diameter, thickness, diameter, c);
}

// "#RRGGBB" made lighter (amount > 0) or darker (amount < 0), amount in [-1, 1].
std::string shade(const std::string& color, double amount);

// The looks of the catalogue's props, by type; empty for an unknown type.
Parts propModel(const std::string& type, double w, double h, double d,
                const std::vector<std::string>& colors);
// The look of a piece of furniture from its name and size, in its own space (pivot on the floor), turned by
// `backYaw` degrees from the back at -Z.
Parts furnitureModel(const std::string& name, const std::string& shape, double w, double h, double d,
                     const std::string& color, double backYaw);

}  // namespace hideaway::levelgen
