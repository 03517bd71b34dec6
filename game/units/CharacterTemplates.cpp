#include "game/units/CharacterTemplates.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/PropJumpTrigger.h"
#include "game/levels/LevelGeometry.h"
#include "game/levels/LevelPropInfo.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/ModelPart.h"
#include "game/units/Prop.h"
#include "game/units/PropInRangeTester.h"

namespace hideaway::CharacterTemplates {

namespace {

enum class Colour { Skin, Shirt, Trousers, Hair };

// One rigid part of the humanoid, standing on its feet at the origin.
struct BodyPart {
    std::string_view name;
    GeometryShape shape;
    glm::vec3 size;
    glm::vec3 center;
    Colour colour;
    float mass;
    int parent;        // index of the part it hangs from; -1 for the pelvis
    glm::vec3 anchor;  // where it hangs from, in its own space
    engine::JointType joint;
    float swing;
    float twist;
};

constexpr int Pelvis = 0;
constexpr int Chest = 1;
constexpr int Head = 2;

const std::array<BodyPart, 7>& Humanoid() {
    using enum GeometryShape;
    using J = engine::JointType;
    // clang-format off
    static const std::array<BodyPart, 7> parts = {{
        {"Pelvis", Box, {0.36f, 0.22f, 0.22f}, {0.0f, 0.96f, 0.0f}, Colour::Trousers, 10.0f, -1, {}, J::Fixed, 0, 0},
        {"Chest", Box, {0.42f, 0.5f, 0.25f}, {0.0f, 1.32f, 0.0f}, Colour::Shirt, 15.0f, Pelvis,
         {0.0f, -0.25f, 0.0f}, J::ConeTwist, 20.0f, 15.0f},
        {"Head", Sphere, {0.3f, 0.3f, 0.3f}, {0.0f, 1.72f, 0.0f}, Colour::Skin, 5.0f, Chest, {0.0f, -0.15f, 0.0f},
         J::ConeTwist, 35.0f, 40.0f},
        {"Arm L", Capsule, {0.14f, 0.6f, 0.14f}, {-0.29f, 1.27f, 0.0f}, Colour::Shirt, 3.0f, Chest,
         {0.0f, 0.28f, 0.0f}, J::ConeTwist, 70.0f, 30.0f},
        {"Arm R", Capsule, {0.14f, 0.6f, 0.14f}, {0.29f, 1.27f, 0.0f}, Colour::Shirt, 3.0f, Chest,
         {0.0f, 0.28f, 0.0f}, J::ConeTwist, 70.0f, 30.0f},
        {"Leg L", Capsule, {0.18f, 0.86f, 0.18f}, {-0.1f, 0.43f, 0.0f}, Colour::Trousers, 8.0f, Pelvis,
         {0.0f, 0.42f, 0.0f}, J::ConeTwist, 45.0f, 15.0f},
        {"Leg R", Capsule, {0.18f, 0.86f, 0.18f}, {0.1f, 0.43f, 0.0f}, Colour::Trousers, 8.0f, Pelvis,
         {0.0f, 0.42f, 0.0f}, J::ConeTwist, 45.0f, 15.0f},
    }};
    // clang-format on
    return parts;
}

glm::vec3 ColourOf(const SkinPalette& palette, Colour colour) {
    switch (colour) {
        case Colour::Skin:
            return palette.skin;
        case Colour::Shirt:
            return palette.shirt;
        case Colour::Trousers:
            return palette.trousers;
        case Colour::Hair:
            break;
    }
    return palette.hair;
}

// The feature's piece on top of the head, in the head's space.
ModelPart FeaturePart(const CharacterSkin& skin) {
    struct Look {
        std::string_view feature;
        GeometryShape shape;
        glm::vec3 size;
        glm::vec3 center;
    };
    using enum GeometryShape;
    // clang-format off
    static const std::array<Look, 12> looks = {{
        {"cap", Cylinder, {0.32f, 0.08f, 0.32f}, {0.0f, 0.15f, 0.0f}},
        {"horns", Cone, {0.28f, 0.14f, 0.06f}, {0.0f, 0.17f, 0.0f}},
        {"crest", Box, {0.05f, 0.12f, 0.26f}, {0.0f, 0.18f, 0.0f}},
        {"headphones", Box, {0.36f, 0.1f, 0.08f}, {0.0f, 0.05f, 0.0f}},
        {"mohawk", Box, {0.04f, 0.16f, 0.28f}, {0.0f, 0.2f, 0.0f}},
        {"beard", Box, {0.22f, 0.1f, 0.08f}, {0.0f, -0.1f, 0.12f}},
        {"bow", Box, {0.16f, 0.07f, 0.05f}, {0.0f, 0.16f, -0.05f}},
        {"antenna", Cylinder, {0.02f, 0.22f, 0.02f}, {0.0f, 0.26f, 0.0f}},
        {"helmet", Sphere, {0.34f, 0.34f, 0.34f}, {0.0f, 0.03f, 0.0f}},
        {"hood", Sphere, {0.36f, 0.36f, 0.36f}, {0.0f, 0.01f, -0.02f}},
        {"crown", Cylinder, {0.22f, 0.08f, 0.22f}, {0.0f, 0.18f, 0.0f}},
        {"ears", Sphere, {0.38f, 0.1f, 0.06f}, {0.0f, 0.02f, 0.0f}},
    }};
    // clang-format on
    ModelPart part(Sphere, {0.31f, 0.12f, 0.31f}, {0.0f, 0.12f, 0.0f}, skin.palette.hair);  // plain hair
    part.feature = skin.feature;
    for (const Look& look : looks) {
        if (look.feature == skin.feature) {
            part.shape = look.shape;
            part.size = look.size;
            part.center = look.center;
        }
    }
    return part;
}

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::Engine::get().createObject(std::move(name), &parent.transform());
}

void AddPartCollider(engine::GameObject& object, const BodyPart& part) {
    switch (part.shape) {
        case GeometryShape::Sphere:
            object.addComponent<engine::SphereCollider>(part.size.x * 0.5f);
            break;
        case GeometryShape::Capsule:
            object.addComponent<engine::CapsuleCollider>(part.size.x * 0.5f, part.size.y);
            break;
        default:
            object.addComponent<engine::BoxCollider>(part.size);
            break;
    }
}

struct BuiltModel {
    engine::Animator* animator = nullptr;
    std::vector<engine::Rigidbody*> bodies;
    std::vector<ModelPart*> parts;
};

// The humanoid's model under the root: every part a direct child of "Model", so that the limp parts fall
// free of one another's transforms. With physics each part gets a kinematic body, a collider and a joint.
BuiltModel BuildHumanoid(engine::GameObject& root, const CharacterSkin& skin, bool withPhysics) {
    BuiltModel built;
    engine::GameObject& model = Child(root, "Model");
    built.animator = &model.addComponent<engine::Animator>();
    std::array<engine::Rigidbody*, 7> bodies{};
    const auto& humanoid = Humanoid();
    for (size_t i = 0; i < humanoid.size(); ++i) {
        const BodyPart& part = humanoid[i];
        engine::GameObject& object = Child(model, std::string(part.name));
        object.transform().setLocalPosition(part.center);
        built.parts.push_back(&object.addComponent<ModelPart>(part.shape, part.size, glm::vec3(0.0f),
                                                              ColourOf(skin.palette, part.colour)));
        if (static_cast<int>(i) == Head) {
            engine::GameObject& feature = Child(object, "Feature");
            built.parts.push_back(&feature.addComponent<ModelPart>(FeaturePart(skin)));
        }
        if (!withPhysics) continue;
        engine::Rigidbody& body = object.addComponent<engine::Rigidbody>();
        body.setMass(part.mass);
        body.setIsKinematic(true);
        bodies[i] = &body;
        built.bodies.push_back(&body);
        AddPartCollider(object, part);
        if (part.parent >= 0) {
            engine::Joint& joint = object.addComponent<engine::Joint>(part.joint);
            joint.setConnectedBody(bodies[static_cast<size_t>(part.parent)]);
            joint.setAnchor(part.anchor);
            joint.setAxis({0.0f, 1.0f, 0.0f});
            joint.setSwingLimits(part.swing, part.swing);
            joint.setTwistLimit(part.twist);
        }
    }
    return built;
}

float VolumeMass(const glm::vec3& bounds) {
    return std::clamp(bounds.x * bounds.y * bounds.z * 60.0f, 1.0f, 60.0f);
}

}  // namespace

engine::Prefab MakeDummyPrefab(const CharacterSkin& skin) {
    return engine::Prefab(skin.name, [skin](engine::GameObject& root) {
        BuiltModel model = BuildHumanoid(root, skin, true);
        Dummy& dummy = root.addComponent<Dummy>();
        dummy.animator = engine::Ref<engine::Animator>(model.animator);
        dummy.animated = engine::Ref<engine::Transform>(&model.animator->transform());
        dummy.newRagdoll = true;
        for (engine::Rigidbody* body : model.bodies) dummy.allRigidbodies.emplace_back(body);
        root.setLayerRecursively(engine::Layers::Character);
    });
}

engine::Prefab MakeHunterPrefab(const CharacterSkin& skin, const HunterPunchParameters& punch) {
    return engine::Prefab(skin.name + " Hunter", [skin, punch](engine::GameObject& root) {
        BuiltModel model = BuildHumanoid(root, skin, false);

        // Kinematic, so that the trigger volumes of props and of the range tester notice the hunter.
        engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        body.setUseGravity(false);
        auto& capsule = root.addComponent<engine::CapsuleCollider>(CharacterRadius, CharacterHeight);
        capsule.setCenter({0.0f, CharacterHeight * 0.5f, 0.0f});

        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.setRadius(CharacterRadius);
        agent.setHeight(CharacterHeight);
        agent.setEnabled(false);
        auto& obstacle = root.addComponent<engine::NavMeshObstacle>();
        obstacle.setShape(engine::NavMeshObstacle::Shape::Capsule);
        obstacle.setRadius(CharacterRadius);
        obstacle.setHeight(CharacterHeight);
        obstacle.setCenter({0.0f, CharacterHeight * 0.5f, 0.0f});
        obstacle.setCarving(true);

        engine::GameObject& testerObject = Child(root, "Range Tester");
        auto& box = testerObject.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        auto& tester = testerObject.addComponent<PropInRangeTester>();
        tester.collider = engine::Ref<engine::BoxCollider>(&box);

        Hunter& hunter = root.addComponent<Hunter>();
        hunter.animator = engine::Ref<engine::Animator>(model.animator);
        hunter.obstacle = engine::Ref<engine::NavMeshObstacle>(&obstacle);
        hunter.punchParameters = punch;
        hunter.propInRangeTester = engine::Ref<PropInRangeTester>(&tester);
        for (ModelPart* part : model.parts) hunter.renderers.emplace_back(part);

        root.setLayerRecursively(engine::Layers::Character);
        testerObject.setLayer(engine::Layers::Trigger);
    });
}

engine::Prefab MakePropPrefab(const PropDefinition& definition) {
    return engine::Prefab(definition.name, [definition](engine::GameObject& root) {
        const glm::vec3 bounds = definition.Bounds();
        const glm::vec3 middle(0.0f, bounds.y * 0.5f, 0.0f);

        auto& collider = root.addComponent<engine::BoxCollider>(bounds);
        collider.setCenter(middle);
        auto& body = root.addComponent<engine::Rigidbody>();
        body.setMass(VolumeMass(bounds));

        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.setRadius(std::max(0.1f, std::max(bounds.x, bounds.z) * 0.5f));
        agent.setHeight(bounds.y);
        agent.setEnabled(false);
        auto& obstacle = root.addComponent<engine::NavMeshObstacle>();
        obstacle.setShape(engine::NavMeshObstacle::Shape::Box);
        obstacle.setSize(bounds);
        obstacle.setCenter(middle);
        obstacle.setCarving(true);

        engine::GameObject& model = Child(root, "Model");
        auto& animator = model.addComponent<engine::Animator>();
        model.addComponent<LevelGeometry>(LevelGeometry::Kind::Prop, definition.shape, definition.size,
                                          middle, definition.colors);

        engine::GameObject& alarm = Child(root, "Jump Alarm");
        alarm.transform().setLocalPosition({0.0f, bounds.y + 0.45f, 0.0f});
        alarm.addComponent<ModelPart>(GeometryShape::Cone, glm::vec3(0.18f, 0.3f, 0.18f), glm::vec3(0.0f),
                                      glm::vec3(1.0f, 0.25f, 0.2f));

        Prop& prop = root.addComponent<Prop>();
        prop.animator = engine::Ref<engine::Animator>(&animator);
        prop.areaTypes =
            definition.areaTypes.empty() ? std::vector<AreaType>{AreaType::Any} : definition.areaTypes;
        prop.isThrowable = definition.isThrowable;

        engine::GameObject& jump = Child(root, "Jump Trigger");
        jump.transform().setLocalPosition(middle);
        jump.addComponent<engine::SphereCollider>().setIsTrigger(true);
        auto& trigger = jump.addComponent<PropJumpTrigger>();
        trigger.attachedProp = engine::Ref<Prop>(&prop);
        trigger.jumpAlarm = engine::Ref<engine::GameObject>(&alarm);

        root.setLayerRecursively(engine::Layers::Prop);
        jump.setLayer(engine::Layers::Trigger);
        alarm.setLayer(engine::Layers::Default);
    });
}

void MakeLevelPropUnit(engine::GameObject& levelProp) {
    const LevelPropInfo* info = levelProp.getComponent<LevelPropInfo>();
    if (!info) {
        engine::Debug::warning(engine::str("\"", levelProp.name(), "\" is no level prop; it stays as it is"));
        return;
    }
    if (levelProp.getComponent<Prop>()) return;
    if (!levelProp.getComponent<engine::Rigidbody>()) {
        auto& body = levelProp.addComponent<engine::Rigidbody>();
        body.setMass(VolumeMass(GeometryBounds(info->shape, info->size)));
    }
    levelProp.addComponent<Prop>();
}

void SetUpLayerCollisions() {
    engine::Physics::ignoreLayerCollision(engine::Layers::Trigger, engine::Layers::Trigger);
}

}  // namespace hideaway::CharacterTemplates
