#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "game/levels/AreaType.h"

namespace hideaway {

// A rectangular area between two world corners; only x and z of the corners count.
class Location : public engine::Component {
public:
    Location() = default;
    explicit Location(AreaType area) : myArea(area) {}

    AreaType Area() const { return myArea; }
    const glm::vec3& LeftPoint() const { return leftPoint; }
    const glm::vec3& RightPoint() const { return rightPoint; }
    // A corner that would not keep the left one strictly below the right one in x and z is ignored.
    void SetLeftPoint(const glm::vec3& value);
    void SetRightPoint(const glm::vec3& value);

    // x and z inside the rectangle, y the height of this object.
    glm::vec3 GetRandomPointFromThisLocation() const;

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    AreaType myArea = AreaType::Any;
    glm::vec3 leftPoint{0.0f, 0.0f, 0.0f};
    glm::vec3 rightPoint{1.0f, 1.0f, 1.0f};
};

}  // namespace hideaway
