/*
 * Holds the points and width of a line for other code to read. Access by an index outside the list
 * reads as the origin and writes nothing, so callers need no bounds check.
 */
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// A polyline in world space for the renderer to draw; shown while the component is enabled.
class LineRenderer : public Component {
public:
    const std::vector<glm::vec3>& positions() const { return positions_; }
    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing keeps the present points. A count of zero or less leaves none; the test before the
    // cast keeps a negative count from becoming a huge size.
    void setPositionCount(int count) { positions_.resize(count > 0 ? static_cast<size_t>(count) : 0u); }
    void setPositions(const std::vector<glm::vec3>& points) {
        positions_.assign(points.begin(), points.end());
    }
    glm::vec3 position(int index) const {
        return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)]
                                                     : glm::vec3(0.0f);
    }
    void setPosition(int index, const glm::vec3& point) {
        if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = point;
    }

    float width() const { return width_; }
    void setWidth(float width) { width_ = width; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    std::vector<glm::vec3> positions_;
    float width_ = 0.05f;
};

}  // namespace engine
