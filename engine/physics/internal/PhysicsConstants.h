#pragma once

// Broadphase groups and the tuning the parts of the world share. Only the physics module includes this.

namespace engine {

// Broadphase groups: only pairs with a dynamic body reach the solver. Triggers, bodies that detect no
// collisions and bodies without a solid collider are in the tree for queries only.
// Triggers pair in the broadphase with what they can notice, so that the step finds their candidates in
// Bullet's pair cache instead of searching the tree for each trigger; the dispatcher gives them no contacts.
constexpr int kGroupDynamic = 1;
constexpr int kGroupStatic = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupQueryOnly = 8;
constexpr int kGroupTrigger = 16;      // on no body: notices bodies and body triggers
constexpr int kGroupBodyTrigger = 32;  // carried by a body: notices static solids and other triggers too
constexpr int kGroupTriggers = kGroupTrigger | kGroupBodyTrigger;
constexpr int kMaskDynamic = kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTriggers;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTriggers;
constexpr int kMaskStatic = kGroupDynamic | kGroupBodyTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic | kGroupBodyTrigger;
constexpr int kMaskBodyTrigger = kGroupDynamic | kGroupKinematic | kGroupStatic | kGroupTriggers;

// Kinetic energy per kilogram under which a body counts as still, in J/kg.
constexpr float kSleepEnergy = 0.005f;

// Solid contacts within this gap count as touching, so a resting body that jitters stays in contact.
constexpr float kTouchDistance = 0.01f;

}  // namespace engine
