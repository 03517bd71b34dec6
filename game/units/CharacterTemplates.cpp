/*
 * Supplies recipes for the game's characters and props: a Make function that returns a Prefab
 * gives it a lambda with its own copy of the settings, which assembles components on the root it
 * is handed. BuildHumanoid is the common base of preview, dummy, hunter and tails player; it
 * builds the parts from one table, adds the skin's feature and the pose, and returns pointers that
 * the recipe wires into its game component. Recipes that set layers do so last, because the
 * recursive call reaches only children that exist by then. MakeLevelPropUnit instead upgrades an
 * object already in a level.
 */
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
#include "game/levels/PropKind.h"
#include "game/units/CharacterPose.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/ModelPart.h"
#include "game/units/Prop.h"
#include "game/units/PropInRangeTester.h"
#include "game/units/TailsPlayer.h"
#include "game/units/TailsVFXSpawner.h"

namespace hideaway::CharacterTemplates {

namespace {

// Names a slot of the palette rather than a colour, so that one table of parts serves all skins.
enum class Colour { Skin, Shirt, Trousers, Hair };

// One rigid part of the humanoid, standing on its feet at the origin.
struct BodyPart {
    std::string_view name;
    GeometryShape shape;
    // Full extents; AddPartCollider halves the width where a collider wants a radius.
    glm::vec3 size;
    glm::vec3 center;
    Colour colour;
    float mass;
    int parent;        // index of the part it hangs from; -1 for the pelvis
    glm::vec3 anchor;  // where it hangs from, in its own space
    engine::JointType joint;
    // Used for both swing directions of the joint, so the limit is the same each way.
    float swing;
    float twist;
};

// These serve both as rows of the part table and as bone numbers of the pose.
constexpr int Pelvis = CharacterPose::Pelvis;
constexpr int Chest = CharacterPose::Chest;
constexpr int Head = CharacterPose::Head;

// The row number becomes the part's bone number, so the order must match the constants of
// CharacterPose, and a parent must stand before its children. Centres and anchors have to agree
// with the pose's pivots as well: an arm centred at 1.27 with its anchor 0.28 higher hangs from
// 1.55, the shoulder the pose turns it about, and the chest's 1.32 - 0.25 gives the waist at 1.07.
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

// Hair leaves the switch instead of returning inside it, so that the final return also covers a
// value outside the enum.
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

// Declared ahead because AddFeature uses it before its definition.
engine::GameObject& Child(engine::GameObject& parent, std::string name);

// Colours of a feature's pieces: the skin's own, or a few fixed accents.
enum class Tone { Skin, Shirt, Hair, Dark, Red };

// Dark and Red are the same for each skin, while the other tones follow the palette, so a new hair
// colour also recolours a hat or a cape.
glm::vec3 ToneOf(const SkinPalette& palette, Tone tone) {
    switch (tone) {
        case Tone::Skin:
            return palette.skin;
        case Tone::Shirt:
            return palette.shirt;
        case Tone::Hair:
            return palette.hair;
        case Tone::Dark:
            return {0.12f, 0.12f, 0.15f};
        case Tone::Red:
            return {0.92f, 0.18f, 0.22f};
    }
    return palette.hair;
}

// One primitive of a feature, in the space of the part it sits on (the head's centre, or the chest's).
struct Piece {
    // Doubles as the bone the piece is drawn with, so a cape follows the chest and a crown the
    // head.
    int on;  // Head or Chest
    GeometryShape shape;
    glm::vec3 size;
    glm::vec3 at;
    glm::vec3 turn;  // Euler degrees
    Tone tone;
};

// What tells a skin apart at phone size: a silhouette above or around the head, or on the back.
struct Look {
    std::string_view feature;
    bool hair;  // a hair cap under the feature
    // Order matters for the first one only: it is the piece that carries the feature's name.
    std::vector<Piece> pieces;
};

// Built on the first call and kept until the program ends, so the pointers FindLook returns into
// it stay valid. Offsets start at the centre of the head or chest: the antenna's ball, 0.34 above
// a head centred at 1.72, sits at 2.06 over the floor.
const std::vector<Look>& Looks() {
    using enum GeometryShape;
    constexpr int H = Head;
    constexpr int C = Chest;
    // clang-format off
    static const std::vector<Look> looks = {
        {"antenna", false, {{H, Cylinder, {0.03f, 0.2f, 0.03f}, {0.0f, 0.22f, 0.0f}, {}, Tone::Dark},
                            {H, Sphere, {0.1f, 0.1f, 0.1f}, {0.0f, 0.34f, 0.0f}, {}, Tone::Hair}}},
        {"hat", false, {{H, Cylinder, {0.5f, 0.03f, 0.5f}, {0.0f, 0.1f, 0.0f}, {}, Tone::Hair},
                        {H, Cylinder, {0.27f, 0.18f, 0.27f}, {0.0f, 0.2f, 0.0f}, {}, Tone::Hair},
                        {H, Cylinder, {0.28f, 0.05f, 0.28f}, {0.0f, 0.14f, 0.0f}, {}, Tone::Dark}}},
        {"glasses", false, {{H, Cylinder, {0.12f, 0.03f, 0.12f}, {-0.07f, 0.02f, 0.15f}, {90.0f, 0.0f, 0.0f}, Tone::Dark},
                            {H, Cylinder, {0.12f, 0.03f, 0.12f}, {0.07f, 0.02f, 0.15f}, {90.0f, 0.0f, 0.0f}, Tone::Dark},
                            {H, Box, {0.32f, 0.03f, 0.03f}, {0.0f, 0.04f, 0.15f}, {}, Tone::Dark},
                            {H, Box, {0.03f, 0.03f, 0.16f}, {-0.155f, 0.04f, 0.07f}, {}, Tone::Dark},
                            {H, Box, {0.03f, 0.03f, 0.16f}, {0.155f, 0.04f, 0.07f}, {}, Tone::Dark}}},
        {"backpack", true, {{C, Box, {0.34f, 0.4f, 0.18f}, {0.0f, -0.02f, -0.21f}, {}, Tone::Hair},
                            {C, Cylinder, {0.12f, 0.36f, 0.12f}, {0.0f, 0.22f, -0.21f}, {0.0f, 0.0f, 90.0f}, Tone::Red},
                            {C, Box, {0.05f, 0.46f, 0.27f}, {-0.12f, 0.02f, -0.02f}, {}, Tone::Dark},
                            {C, Box, {0.05f, 0.46f, 0.27f}, {0.12f, 0.02f, -0.02f}, {}, Tone::Dark}}},
        {"cape", true, {{C, Box, {0.5f, 0.82f, 0.04f}, {0.0f, -0.16f, -0.16f}, {-8.0f, 0.0f, 0.0f}, Tone::Hair},
                        {C, Box, {0.5f, 0.07f, 0.3f}, {0.0f, 0.24f, -0.02f}, {}, Tone::Hair}}},
        {"cap", false, {{H, Cylinder, {0.32f, 0.1f, 0.32f}, {0.0f, 0.1f, 0.0f}, {}, Tone::Hair},
                        {H, Box, {0.26f, 0.03f, 0.18f}, {0.0f, 0.07f, 0.19f}, {}, Tone::Hair}}},
        {"headphones", true, {{H, Box, {0.24f, 0.04f, 0.06f}, {0.0f, 0.185f, 0.0f}, {}, Tone::Dark},
                              {H, Box, {0.04f, 0.14f, 0.06f}, {-0.15f, 0.12f, 0.0f}, {0.0f, 0.0f, -20.0f}, Tone::Dark},
                              {H, Box, {0.04f, 0.14f, 0.06f}, {0.15f, 0.12f, 0.0f}, {0.0f, 0.0f, 20.0f}, Tone::Dark},
                              {H, Cylinder, {0.14f, 0.07f, 0.14f}, {-0.165f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, Tone::Red},
                              {H, Cylinder, {0.14f, 0.07f, 0.14f}, {0.165f, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}, Tone::Red}}},
        {"ears", false, {{H, Cylinder, {0.17f, 0.035f, 0.17f}, {-0.15f, 0.15f, 0.0f}, {90.0f, 0.0f, 0.0f}, Tone::Hair},
                         {H, Cylinder, {0.17f, 0.035f, 0.17f}, {0.15f, 0.15f, 0.0f}, {90.0f, 0.0f, 0.0f}, Tone::Hair}}},
        {"crown", false, {{H, Cylinder, {0.26f, 0.08f, 0.26f}, {0.0f, 0.16f, 0.0f}, {}, Tone::Hair},
                          {H, Cone, {0.07f, 0.1f, 0.07f}, {0.0f, 0.24f, 0.11f}, {}, Tone::Hair},
                          {H, Cone, {0.07f, 0.1f, 0.07f}, {0.105f, 0.24f, 0.035f}, {}, Tone::Hair},
                          {H, Cone, {0.07f, 0.1f, 0.07f}, {0.065f, 0.24f, -0.09f}, {}, Tone::Hair},
                          {H, Cone, {0.07f, 0.1f, 0.07f}, {-0.065f, 0.24f, -0.09f}, {}, Tone::Hair},
                          {H, Cone, {0.07f, 0.1f, 0.07f}, {-0.105f, 0.24f, 0.035f}, {}, Tone::Hair},
                          {H, Sphere, {0.05f, 0.05f, 0.05f}, {0.0f, 0.16f, 0.135f}, {}, Tone::Red}}},
        {"bun", true, {{H, Sphere, {0.16f, 0.16f, 0.16f}, {0.0f, 0.2f, -0.05f}, {}, Tone::Hair}}},
        {"mohawk", false, {{H, Box, {0.06f, 0.07f, 0.28f}, {0.0f, 0.15f, 0.0f}, {}, Tone::Hair},
                           {H, Cone, {0.08f, 0.2f, 0.08f}, {0.0f, 0.24f, 0.09f}, {}, Tone::Hair},
                           {H, Cone, {0.08f, 0.22f, 0.08f}, {0.0f, 0.26f, 0.0f}, {}, Tone::Hair},
                           {H, Cone, {0.08f, 0.2f, 0.08f}, {0.0f, 0.24f, -0.09f}, {}, Tone::Hair}}},
        {"horns", false, {{H, Cone, {0.08f, 0.2f, 0.08f}, {-0.11f, 0.17f, 0.02f}, {0.0f, 0.0f, 28.0f}, Tone::Hair},
                          {H, Cone, {0.08f, 0.2f, 0.08f}, {0.11f, 0.17f, 0.02f}, {0.0f, 0.0f, -28.0f}, Tone::Hair}}},
    };
    // clang-format on
    return looks;
}

// Compares the whole name, case included, and gives null when no row matches; AddFeature reads
// that as plain hair.
const Look* FindLook(std::string_view feature) {
    for (const Look& look : Looks()) {
        if (look.feature == feature) return &look;
    }
    return nullptr;
}

// The skin's feature on the head and chest objects; a skin without a known feature gets plain hair.
void AddFeature(const CharacterSkin& skin, engine::GameObject& head, engine::GameObject& chest,
                std::vector<ModelPart*>& parts) {
    const Look* look = FindLook(skin.feature);
    // A skin that names no feature is a normal case and passes quietly; only an unknown name is
    // worth a warning.
    if (!look && !skin.feature.empty()) {
        engine::Debug::warning(engine::str("Skin \"", skin.name, "\": no look for the feature \"",
                                           skin.feature, "\"; it gets plain hair"));
    }
    // Gives each piece a child object of its own, so that its offset and tilt live in that child's
    // transform. The prepared part is copied onto it, tied to its bone and listed in parts, where
    // the hunter later picks up its renderers.
    auto add = [&parts](engine::GameObject& on, int bone, const ModelPart& made, const glm::vec3& at,
                        const glm::vec3& turn) -> ModelPart& {
        engine::GameObject& object = Child(on, "Feature");
        object.transform().setLocalPosition(at);
        object.transform().setLocalRotation(engine::eulerToQuat(turn));
        ModelPart& part = object.addComponent<ModelPart>(made);
        part.bone = bone;
        parts.push_back(&part);
        return part;
    };
    // The hair is a sphere 0.32 across around a head of 0.3. A look such as the hat or the cap
    // switches it off and brings its own shapes in the hair colour.
    if (!look || look->hair) {
        // Set back a little, so that the face stays clear.
        ModelPart hair(GeometryShape::Sphere, glm::vec3(0.32f), glm::vec3(0.0f), skin.palette.hair);
        ModelPart& made = add(head, Head, hair, {0.0f, 0.04f, -0.03f}, glm::vec3(0.0f));
        // With no look to build, the hair carries the name the skin asked for, so the request can
        // still be read from the model.
        if (!look) made.feature = skin.feature;
    }
    if (!look) return;
    bool named = false;
    for (const Piece& piece : look->pieces) {
        const ModelPart made(piece.shape, piece.size, glm::vec3(0.0f), ToneOf(skin.palette, piece.tone));
        ModelPart& part = add(piece.on == Chest ? chest : head, piece.on, made, piece.at, piece.turn);
        // Tags the first piece alone, so a crown of seven pieces carries its name once.
        if (!named) part.feature = skin.feature;
        named = true;
    }
}

engine::GameObject& Child(engine::GameObject& parent, std::string name) {
    return engine::Engine::get().createObject(std::move(name), &parent.transform());
}

// The sphere and capsule colliders take a radius, so an arm 0.14 wide gets 0.07, while its height
// of 0.6 is passed on unhalved. A shape without a case of its own gets a box of the full size.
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

// What a recipe needs to wire up its game component. The pointers are meant for use while the
// recipe runs; whatever has to last is stored as a Ref.
struct BuiltModel {
    engine::Animator* animator = nullptr;
    // In table order, which makes front() the pelvis; empty when the model is built without
    // physics.
    std::vector<engine::Rigidbody*> bodies;
    // The seven body parts first, then the pieces of the feature.
    std::vector<ModelPart*> parts;
    CharacterPose* pose = nullptr;
};

// The humanoid's model under the root: every part a direct child of "Model", so that the limp parts fall
// free of one another's transforms. With physics each part gets a kinematic body, a collider and a joint.
BuiltModel BuildHumanoid(engine::GameObject& root, const CharacterSkin& skin, bool withPhysics) {
    BuiltModel built;
    engine::GameObject& model = Child(root, "Model");
    built.animator = &model.addComponent<engine::Animator>();
    // Indexed by part number, so that a joint can look up its parent's body; the entries stay null
    // without physics.
    std::array<engine::Rigidbody*, 7> bodies{};
    engine::GameObject* head = nullptr;
    engine::GameObject* chest = nullptr;
    const auto& humanoid = Humanoid();
    for (size_t i = 0; i < humanoid.size(); ++i) {
        const BodyPart& part = humanoid[i];
        engine::GameObject& object = Child(model, std::string(part.name));
        object.transform().setLocalPosition(part.center);
        ModelPart& drawn = object.addComponent<ModelPart>(part.shape, part.size, glm::vec3(0.0f),
                                                          ColourOf(skin.palette, part.colour));
        drawn.bone = static_cast<int>(i);
        built.parts.push_back(&drawn);
        if (static_cast<int>(i) == Head) head = &object;
        if (static_cast<int>(i) == Chest) chest = &object;
        // A model without physics is only drawn: the preview and the hunter get no body, collider
        // or joint on their parts.
        if (!withPhysics) continue;
        engine::Rigidbody& body = object.addComponent<engine::Rigidbody>();
        body.setMass(part.mass);
        // A kinematic body is not moved by gravity or by its joints, so the parts keep their
        // places until this is switched off.
        body.setIsKinematic(true);
        bodies[i] = &body;
        built.bodies.push_back(&body);
        AddPartCollider(object, part);
        if (part.parent >= 0) {
            engine::Joint& joint = object.addComponent<engine::Joint>(part.joint);
            // The parent's row comes earlier in the table, so its body exists by now; with another
            // order this would pass a null pointer.
            joint.setConnectedBody(bodies[static_cast<size_t>(part.parent)]);
            joint.setAnchor(part.anchor);
            joint.setAxis({0.0f, 1.0f, 0.0f});
            joint.setSwingLimits(part.swing, part.swing);
            joint.setTwistLimit(part.twist);
        }
    }
    // Waits for the end of the loop because it needs both objects; the table's Head and Chest rows
    // guarantee that the two pointers are set. The pieces it adds get no collider, so a hat does
    // not change how the figure collides.
    AddFeature(skin, *head, *chest, built.parts);
    // Sits on the root, whose origin is at the feet, because the pose measures its pivots from
    // there.
    auto& pose = root.addComponent<CharacterPose>();
    pose.kind = CharacterPose::Kind::Humanoid;
    pose.animator = engine::Ref<engine::Animator>(built.animator);
    pose.height = CharacterHeight;
    built.pose = &pose;
    return built;
}

// Mass grows with volume at 60 per cubic unit, held between 1 and 60. A cube of side 0.5 gives
// 0.125 * 60 = 7.5, a cube of side 0.2 would give 0.48 and gets 1, and anything above one cubic
// unit gets 60.
float VolumeMass(const glm::vec3& bounds) {
    return std::clamp(bounds.x * bounds.y * bounds.z * 60.0f, 1.0f, 60.0f);
}

}  // namespace

// Just the drawn model with its animator and pose, without bodies, colliders or a game component.
engine::Prefab MakePreviewPrefab(const CharacterSkin& skin) {
    return engine::Prefab(skin.name, [skin](engine::GameObject& root) { BuildHumanoid(root, skin, false); });
}

// The skin is captured by value, so the recipe still works after the caller's skin is gone. The
// model is built with physics because the dummy takes over the seven part bodies as its ragdoll.
engine::Prefab MakeDummyPrefab(const CharacterSkin& skin) {
    return engine::Prefab(skin.name, [skin](engine::GameObject& root) {
        BuiltModel model = BuildHumanoid(root, skin, true);
        Dummy& dummy = root.addComponent<Dummy>();
        dummy.animator = engine::Ref<engine::Animator>(model.animator);
        dummy.animated = engine::Ref<engine::Transform>(&model.animator->transform());
        dummy.newRagdoll = true;
        for (engine::Rigidbody* body : model.bodies) dummy.allRigidbodies.emplace_back(body);
        // Comes after the model is built, so that the parts and the feature's pieces get the layer
        // too.
        root.setLayerRecursively(engine::Layers::Character);
    });
}

// The hunter has no ragdoll: one capsule on the root stands for the whole figure, and the model's
// parts are only drawn.
engine::Prefab MakeHunterPrefab(const CharacterSkin& skin, const HunterPunchParameters& punch) {
    return engine::Prefab(skin.name + " Hunter", [skin, punch](engine::GameObject& root) {
        BuiltModel model = BuildHumanoid(root, skin, false);

        // Kinematic, so that the trigger volumes of props and of the range tester notice the hunter.
        engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        body.setUseGravity(false);
        auto& capsule = root.addComponent<engine::CapsuleCollider>(CharacterRadius, CharacterHeight);
        // Raised by half its height, so that the capsule starts at the feet, where the root's
        // origin lies.
        capsule.setCenter({0.0f, CharacterHeight * 0.5f, 0.0f});

        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.setRadius(CharacterRadius);
        agent.setHeight(CharacterHeight);
        // Starts off because the same object carries a carving obstacle: an agent running beside
        // it would stand in the hole its own obstacle cuts into the navigation mesh.
        agent.setEnabled(false);
        auto& obstacle = root.addComponent<engine::NavMeshObstacle>();
        obstacle.setShape(engine::NavMeshObstacle::Shape::Capsule);
        obstacle.setRadius(CharacterRadius);
        obstacle.setHeight(CharacterHeight);
        obstacle.setCenter({0.0f, CharacterHeight * 0.5f, 0.0f});
        obstacle.setCarving(true);

        // The trigger volume has its own child object, so that it can have another layer than the
        // hunter's body. Its box is left at the default size here, and the tester keeps a
        // reference to it.
        engine::GameObject& testerObject = Child(root, "Range Tester");
        auto& box = testerObject.addComponent<engine::BoxCollider>();
        box.setIsTrigger(true);
        auto& tester = testerObject.addComponent<PropInRangeTester>();
        tester.collider = engine::Ref<engine::BoxCollider>(&box);

        Hunter& hunter = root.addComponent<Hunter>();
        hunter.animator = engine::Ref<engine::Animator>(model.animator);
        hunter.obstacle = engine::Ref<engine::NavMeshObstacle>(&obstacle);
        hunter.punchParameters = punch;
        // Gives the drawn swing the length of the hunter's own punch. The arm is fully out at half
        // of it, so a punch of 1 second reaches its target at 0.5.
        model.pose->punchDuration = punch.punchDuration;
        hunter.propInRangeTester = engine::Ref<PropInRangeTester>(&tester);
        // The list includes hair and feature pieces, so what is done to the renderers covers the
        // whole figure.
        for (ModelPart* part : model.parts) hunter.renderers.emplace_back(part);

        root.setLayerRecursively(engine::Layers::Character);
        // Has to follow the recursive call, which would put the tester back on the Character
        // layer.
        testerObject.setLayer(engine::Layers::Trigger);
    });
}

// Combines the dummy's ragdoll parts with a body, capsule and agent on the root, so the figure
// moves as one capsule and can still go limp part by part.
engine::Prefab MakeTailsPlayerPrefab(const CharacterSkin& skin) {
    return engine::Prefab(skin.name + " Tails", [skin](engine::GameObject& root) {
        BuiltModel model = BuildHumanoid(root, skin, true);
        // Built with physics, so the list is not empty, and the table's first row makes this the
        // pelvis.
        engine::Transform& pelvis = model.bodies.front()->transform();

        // Pushed about by the others but never tipped over or lifted: the agent keeps it on the floor.
        engine::Rigidbody& body = root.addComponent<engine::Rigidbody>();
        body.setUseGravity(false);
        body.setConstraints(engine::FreezeRotation | engine::FreezePositionY);
        // Strong drag makes a shove die out quickly instead of sending the player gliding across
        // the floor.
        body.setDrag(8.0f);
        body.setMass(50.0f);
        auto& capsule = root.addComponent<engine::CapsuleCollider>(CharacterRadius, CharacterHeight);
        capsule.setCenter({0.0f, CharacterHeight * 0.5f, 0.0f});

        auto& agent = root.addComponent<engine::NavMeshAgent>();
        agent.setRadius(CharacterRadius);
        agent.setHeight(CharacterHeight);
        agent.setAcceleration(30.0f);
        agent.setAngularSpeed(720.0f);
        agent.setEnabled(false);

        // A bushy tail low on the back, sticking out and up; it moves with the hips and falls with them.
        engine::GameObject& tail = Child(pelvis.gameObject(), "Tail");
        tail.transform().setLocalPosition({0.0f, -0.02f, -0.16f});
        // The fur extends along the child's negative Y. Turning it 125 degrees about X takes that
        // direction to about (0, 0.57, -0.82), which is up and to the back.
        tail.transform().setLocalRotation(engine::eulerToQuat({125.0f, 0.0f, 0.0f}));
        ModelPart& fur =
            tail.addComponent<ModelPart>(GeometryShape::Capsule, glm::vec3(0.16f, 0.62f, 0.16f),
                                         glm::vec3(0.0f, -0.28f, 0.0f), glm::vec3(1.0f, 0.55f, 0.12f));
        // The tail's parts use the pelvis bone, like the body part they hang from, so they move
        // with it when the walk bobs the figure.
        fur.bone = CharacterPose::Pelvis;
        ModelPart& tip = tail.addComponent<ModelPart>(GeometryShape::Sphere, glm::vec3(0.3f),
                                                      glm::vec3(0.0f, -0.82f, 0.0f), glm::vec3(1.0f));
        tip.bone = CharacterPose::Pelvis;
        // A scale of zero hides fur and tip at first while both stay in place; the controller set
        // up below gets the transform that has to grow to show them.
        tail.transform().setLocalScale(glm::vec3(0.0f));
        auto& tailController = root.addComponent<TailController>();
        tailController.tailObject = engine::Ref<engine::Transform>(tail.transform());

        // Hangs from the root rather than from a body part, so the effects stay at 60% of the
        // standing height even when the parts fall.
        engine::GameObject& effects = Child(root, "Tails Effects");
        effects.transform().setLocalPosition({0.0f, CharacterHeight * 0.6f, 0.0f});
        auto& vfx = effects.addComponent<TailsVFXSpawner>();
        // Each effect gets a child object and a component of its own, so that one can play while
        // another is still running.
        auto effect = [&effects](const char* name, float duration) {
            return engine::Ref<ParticleEffect>(
                Child(effects, name).addComponent<ParticleEffect>(name, duration));
        };
        vfx.clash = effect("clash", 0.5f);
        vfx.clash2 = effect("clash2", 0.35f);
        vfx.smoke = effect("smoke", 0.6f);
        vfx.tail = effect("tail", 0.5f);

        TailsPlayer& player = root.addComponent<TailsPlayer>();
        player.animator = engine::Ref<engine::Animator>(model.animator);
        player.agent = engine::Ref<engine::NavMeshAgent>(&agent);
        player.tailController = engine::Ref<hideaway::TailController>(&tailController);
        player.vfxSpawner = engine::Ref<TailsVFXSpawner>(&vfx);
        for (engine::Rigidbody* part : model.bodies) player.ragdollBodies.emplace_back(part);
        // Kept apart from ragdollBodies: this is the root body that the others push, not one of
        // the limp parts.
        player.ownBody = engine::Ref<engine::Rigidbody>(&body);
        player.hips = engine::Ref<engine::Transform>(&pelvis);

        root.setLayerRecursively(engine::Layers::Character);
    });
}

// The definition is copied into the recipe, and nearly all measures come from its bounds, so
// collider, obstacle, agent and pose agree with one another.
engine::Prefab MakePropPrefab(const PropDefinition& definition) {
    return engine::Prefab(definition.name, [definition](engine::GameObject& root) {
        const glm::vec3 bounds = definition.Bounds();
        // The prop's origin lies on the floor, so the collider, the obstacle and the drawn shape
        // are raised by half the height.
        const glm::vec3 middle(0.0f, bounds.y * 0.5f, 0.0f);

        auto& collider = root.addComponent<engine::BoxCollider>(bounds);
        collider.setCenter(middle);
        auto& body = root.addComponent<engine::Rigidbody>();
        body.setMass(VolumeMass(bounds));

        auto& agent = root.addComponent<engine::NavMeshAgent>();
        // Half of the wider side, but at least 0.1: a prop of 0.6 by 0.4 gets 0.3, and one only
        // 0.1 wide gets 0.1 instead of 0.05.
        agent.setRadius(std::max(0.1f, std::max(bounds.x, bounds.z) * 0.5f));
        agent.setHeight(bounds.y);
        // Off at first for the same reason as the hunter's: the obstacle below carves the mesh at
        // this very spot.
        agent.setEnabled(false);
        auto& obstacle = root.addComponent<engine::NavMeshObstacle>();
        obstacle.setShape(engine::NavMeshObstacle::Shape::Box);
        obstacle.setSize(bounds);
        obstacle.setCenter(middle);
        obstacle.setCarving(true);

        engine::GameObject& model = Child(root, "Model");
        auto& animator = model.addComponent<engine::Animator>();
        model
            .addComponent<LevelGeometry>(LevelGeometry::Kind::Prop, definition.shape, definition.size, middle,
                                         definition.colors)
            .parts = definition.parts;
        root.addComponent<PropKind>(definition.type);

        // An exclamation mark over the prop.
        const glm::vec3 alarmRed(1.0f, 0.22f, 0.2f);
        engine::GameObject& alarm = Child(root, "Jump Alarm");
        // The dot reaches 0.2 + 0.07 = 0.27 below this point, which leaves a gap of 0.28 above the
        // prop's top.
        alarm.transform().setLocalPosition({0.0f, bounds.y + 0.55f, 0.0f});
        alarm
            .addComponent<ModelPart>(GeometryShape::Capsule, glm::vec3(0.13f, 0.38f, 0.13f),
                                     glm::vec3(0.0f, 0.1f, 0.0f), alarmRed)
            .bone = CharacterPose::PropMarker;
        // The dot shares the stroke's bone, so the two bob and ride a hop as one mark.
        alarm
            .addComponent<ModelPart>(GeometryShape::Sphere, glm::vec3(0.14f), glm::vec3(0.0f, -0.2f, 0.0f),
                                     alarmRed)
            .bone = CharacterPose::PropMarker;

        auto& pose = root.addComponent<CharacterPose>();
        pose.kind = CharacterPose::Kind::Prop;
        pose.animator = engine::Ref<engine::Animator>(&animator);
        // The pose sizes its jumps by this height: a prop 0.5 tall hops 0.15 and leaps 0.4.
        pose.height = bounds.y;

        Prop& prop = root.addComponent<Prop>();
        prop.animator = engine::Ref<engine::Animator>(&animator);
        // A definition without areas fits everywhere; writing that out as Any means the prop
        // starts with at least one area in its list.
        prop.areaTypes =
            definition.areaTypes.empty() ? std::vector<AreaType>{AreaType::Any} : definition.areaTypes;
        prop.isThrowable = definition.isThrowable;

        // A separate child at the prop's middle, so that the sphere can be a trigger on its own
        // layer while the box on the root stays solid. The trigger component gets the prop it
        // belongs to and the alarm object.
        engine::GameObject& jump = Child(root, "Jump Trigger");
        jump.transform().setLocalPosition(middle);
        jump.addComponent<engine::SphereCollider>().setIsTrigger(true);
        auto& trigger = jump.addComponent<PropJumpTrigger>();
        trigger.attachedProp = engine::Ref<Prop>(&prop);
        trigger.jumpAlarm = engine::Ref<engine::GameObject>(&alarm);

        root.setLayerRecursively(engine::Layers::Prop);
        // These two lines must come after the recursive call, which would overwrite them. The jump
        // sphere joins the layer that SetUpLayerCollisions filters, and the alarm, a mere drawing,
        // leaves the prop's layer.
        jump.setLayer(engine::Layers::Trigger);
        alarm.setLayer(engine::Layers::Default);
    });
}

// Makes an object already placed in a level into a playable prop. It needs a LevelPropInfo to read
// the shape from, and calling it again changes nothing, because an object that has a Prop is left
// alone.
void MakeLevelPropUnit(engine::GameObject& levelProp) {
    const LevelPropInfo* info = levelProp.getComponent<LevelPropInfo>();
    if (!info) {
        engine::Debug::warning(engine::str("\"", levelProp.name(), "\" is no level prop; it stays as it is"));
        return;
    }
    if (levelProp.getComponent<Prop>()) return;
    // A body that is already there keeps its mass; a new one is weighed by the same volume rule as
    // in MakePropPrefab.
    if (!levelProp.getComponent<engine::Rigidbody>()) {
        auto& body = levelProp.addComponent<engine::Rigidbody>();
        body.setMass(VolumeMass(GeometryBounds(info->shape, info->size)));
    }
    // Added last, so that the body is in place by the time the Prop exists.
    levelProp.addComponent<Prop>();
}

// Sets rules for pairs of layers, not for single objects, so objects created later on these layers
// are covered too. The Prop and Character layers are left out on purpose, since the triggers have
// to keep noticing them.
void SetUpLayerCollisions() {
    engine::Physics::ignoreLayerCollision(engine::Layers::Trigger, engine::Layers::Trigger);
    // Every trigger of the game listens for props or hunters; the level's fixed pieces would only cost a pair
    // check each physics step for every walking prop's jump sphere.
    for (const int solid : {engine::Layers::Floor, engine::Layers::Wall, engine::Layers::Interior}) {
        engine::Physics::ignoreLayerCollision(engine::Layers::Trigger, solid);
    }
}

}  // namespace hideaway::CharacterTemplates
