#pragma once

#include <string>
#include <vector>

namespace hideaway::levelgen {

// One household object of the catalogue: what it looks like and where it belongs.
struct PropKind {
    std::string type;
    std::string name;
    std::string shape;  // box, cylinder, sphere, capsule or cone
    double width = 0.5;
    double height = 0.5;
    double depth = 0.5;
    std::vector<std::string> colors;
    std::vector<std::string> areaTypes;
    bool isThrowable = true;

    // Round things stand on a circle of their width; the others on their width by depth.
    bool isRound() const { return shape == "cylinder" || shape == "sphere" || shape == "cone"; }
};

const std::vector<PropKind>& propKinds();
const PropKind* findPropKind(const std::string& type);

// The area kind names that levels and props may use.
const std::vector<std::string>& areaTypeNames();
bool isAreaTypeName(const std::string& name);

}  // namespace hideaway::levelgen
