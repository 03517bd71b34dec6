#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Rigidbody;
struct JointNative;
struct PhysicsWorldImpl;

enum class JointType {
    Fixed,      // keeps the two bodies welded in their relative pose
    Hinge,      // turns about `axis`, optionally between two angles
    ConeTwist,  // swings within a cone around `axis` and twists about it: shoulders, hips, necks
};

// Connects the Rigidbody on this object to another one, or to the world when none is set. The anchor and
// axis are in this object's local space; the bodies' relative pose when the joint first forms is its rest
// pose.
class Joint : public Component {
public:
    Joint();
    explicit Joint(JointType type);
    Joint(const Joint& other);
    Joint& operator=(const Joint&) = delete;
    ~Joint() override;

    JointType type() const { return type_; }
    void setType(JointType type);
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);

    const glm::vec3& anchor() const { return anchor_; }
    void setAnchor(const glm::vec3& anchor);
    const glm::vec3& axis() const { return axis_; }
    void setAxis(const glm::vec3& axis);

    // Hinge limits in degrees around the rest pose; lower > upper means no limit.
    float lowerLimit() const { return lowerLimit_; }
    float upperLimit() const { return upperLimit_; }
    void setLimits(float lowerDegrees, float upperDegrees);

    // Cone-twist limits in degrees: the swing half-angles about the two axes across `axis`, and the twist.
    float swingLimit1() const { return swing1_; }
    float swingLimit2() const { return swing2_; }
    float twistLimit() const { return twist_; }
    void setSwingLimits(float swing1Degrees, float swing2Degrees);
    void setTwistLimit(float degrees);

    // Whether the two connected bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void setEnableCollision(bool enable);

    // True while the joint holds its bodies together in the simulation.
    bool isFormed() const;

protected:
    void onEnable() override;
    void onDisable() override;
    bool wantsFrameCallbacks() const override { return false; }

private:
    friend struct PhysicsWorldImpl;

    void rebuild();

    JointType type_ = JointType::Fixed;
    Ref<Rigidbody> connectedBody_;
    bool hasConnectedBody_ = false;  // set but since destroyed is not the same as held to the world
    glm::vec3 anchor_{0.0f};
    glm::vec3 axis_{1.0f, 0.0f, 0.0f};
    float lowerLimit_ = 1.0f;
    float upperLimit_ = -1.0f;
    float swing1_ = 45.0f;
    float swing2_ = 45.0f;
    float twist_ = 30.0f;
    bool enableCollision_ = false;
    std::unique_ptr<JointNative> native_;
};

}  // namespace engine
