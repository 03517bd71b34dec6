#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/levels/PropCatalogue.h"
#include "game/units/CharacterCatalogue.h"
#include "game/units/HunterPunchParameters.h"

namespace hideaway {

// The characters' templates, built in code from the skin and prop catalogues.
namespace CharacterTemplates {

// Sizes of the humanoid at scale 1; the spawner scales dummies and the hunter down to the level's size.
inline constexpr float CharacterHeight = 1.8f;
inline constexpr float CharacterRadius = 0.35f;

// A humanoid of rigid parts (pelvis, chest, head, arms, legs) joined for the ragdoll, with an Animator and a
// Dummy, on the layer "Character". Its parts are kinematic while it is animated.
engine::Prefab MakeDummyPrefab(const CharacterSkin& skin);
// The same humanoid without joints, with a Hunter, a NavMeshAgent, a NavMeshObstacle, a kinematic body and
// the range tester child.
engine::Prefab MakeHunterPrefab(const CharacterSkin& skin, const HunterPunchParameters& punch = {});
// The humanoid of the tails mode: the dummy's jointed parts as its ragdoll, a tail on its back, an own body
// and capsule, a NavMeshAgent, its four effects and a TailsPlayer.
engine::Prefab MakeTailsPlayerPrefab(const CharacterSkin& skin);
// The humanoid's look alone, without physics or behaviour: a picture's model in the shop and the chest popup.
engine::Prefab MakePreviewPrefab(const CharacterSkin& skin);
// A participant prop of a catalogue type: a collider of its size on the layer "Prop", a body, an agent, a
// carving obstacle, the jump trigger with its alarm marker and the visible model with its Animator.
engine::Prefab MakePropPrefab(const PropDefinition& definition);

// Turns a prop that the level builder placed (it has a LevelPropInfo) into a level prop unit: a body and the
// Prop component, throwable or not as the catalogue says.
void MakeLevelPropUnit(engine::GameObject& levelProp);

// Trigger volumes (areas, range tester, jump spheres) never report one another, nor floors, walls and
// furniture.
void SetUpLayerCollisions();

}  // namespace CharacterTemplates

}  // namespace hideaway
