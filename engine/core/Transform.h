#pragma once

#include <cstdint>

#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

// Euler angles in degrees, applied Z, then X, then Y; results in [0, 360).
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& rotation);
// Yaw 0 faces +Z and yaw 90 faces +X.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

class Transform : public Component {
public:
    glm::vec3 position() const { return glm::vec3(localToWorldMatrix()[3]); }
    void setPosition(const glm::vec3& world);
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& local);

    glm::quat rotation() const {
        localToWorldMatrix();  // brings the world rotation up to date with it
        return worldRotation_;
    }
    void setRotation(const glm::quat& world);
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& local);

    glm::vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }
    glm::vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& scale);
    glm::vec3 lossyScale() const {
        localToWorldMatrix();  // and the world scale
        return worldScale_;
    }

    void setPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    void setForward(const glm::vec3& direction);

    void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    void lookAt(const Transform& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 inverseTransformDirection(const glm::vec3& world) const;
    glm::vec3 transformVector(const glm::vec3& local) const;
    // Kept until this transform or one above it changes: most reads find it up to date.
    const glm::mat4& localToWorldMatrix() const {
        if (dirty_) refreshWorld();
        return localToWorld_;
    }
    // Moves whenever this transform or one above it may have moved since; equal counts mean an unmoved
    // transform, as long as its matrix was read after the first of them.
    uint32_t changeCount() const { return changes_; }
    // Moves whenever lossyScale may have changed: a scale set here or above, or a new parent here or above.
    uint32_t scaleChangeCount() const { return scaleChanges_; }
    const glm::mat4& worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(std::string_view name) const;  // a direct child by name
    Transform* root();
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend class Engine;
    friend class GameObject;

    void markDirty();
    void markRescaled();
    void refreshWorld() const;
    glm::mat4 localMatrix() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 local_{1.0f};  // localMatrix(), until a local value changes
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};  // kept with the matrix
    mutable glm::vec3 worldScale_{1.0f};                       // and so is the product of the scales
    mutable glm::mat4 worldToLocal_{1.0f};                     // its inverse, worked out when first asked for
    mutable bool inverseStale_ = true;
    mutable bool dirty_ = true;
    mutable bool localStale_ = true;
    uint32_t changes_ = 0;
    uint32_t scaleChanges_ = 0;
};

}  // namespace engine
