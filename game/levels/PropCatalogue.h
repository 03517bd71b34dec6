#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "game/levels/AreaType.h"
#include "game/levels/LevelGeometry.h"

namespace hideaway {

// One household object that can stand in a level or be a character's disguise.
struct PropDefinition {
    std::string type;  // the key levels use
    std::string name;  // shown to the player
    GeometryShape shape = GeometryShape::Box;
    glm::vec3 size{0.5f};               // width, height, depth; round shapes: size.x is the diameter
    std::vector<glm::vec3> colors;      // one to three, main first
    std::vector<AreaType> areaTypes;    // where it belongs; Any allowed
    bool isThrowable = false;           // a punch may knock it about
    std::vector<GeometryPart> parts{};  // its look; shape and size stay its collider and footprint

    glm::vec3 Bounds() const { return GeometryBounds(shape, size); }
};

// The props of assets/props.json. A bad entry is reported and left out; the good ones stay usable.
class PropCatalogue {
public:
    static PropCatalogue Load(const std::filesystem::path& file, std::vector<std::string>& problems);
    // `label` names the source in problem lines.
    static PropCatalogue Parse(std::string_view text, std::string_view label,
                               std::vector<std::string>& problems);

    const PropDefinition* Find(std::string_view type) const;
    const std::vector<PropDefinition>& Props() const { return props; }
    bool Empty() const { return props.empty(); }
    void Add(PropDefinition definition);

private:
    std::vector<PropDefinition> props;
};

}  // namespace hideaway
