/*
 * Fills the slots of a round's circle, first with dummies and then with the hunter and props that
 * replace them. The slot number ties it together: it picks the spawn point, the entry in dummies
 * and props and the place on the circle, and hunterSlot says which slot becomes the hunter. A
 * character that its pool cannot give leaves the slot empty and the others still come. The
 * spawning steps are routines that pause between characters, so pools are looked up again after a
 * pause.
 */
#include "game/common/CharactersSpawner.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/camera/CameraSystem.h"
#include "game/common/Roulette.h"
#include "game/common/VFXSpawner.h"
#include "game/levels/Level.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/PropsPool.h"
#include "game/services/Analytics.h"
#include "game/tools/Waiters.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"
#include "game/units/input/HunterInputAI.h"
#include "game/units/input/HunterInputPlayer.h"
#include "game/units/input/PropInputAI.h"
#include "game/units/input/PropInputPlayer.h"

namespace hideaway {

CharactersSpawner::CharactersSpawner(Setup s) : setup(std::move(s)) {}

// Has to run before the spawning steps, which rely on the checked amount, the turn per slot and
// the sized lists.
void CharactersSpawner::awake() {
    CurrentComponent::awake();
    // Also keeps the turn per slot below from dividing by zero.
    if (setup.amountOfCharacters < 1) setup.amountOfCharacters = 1;
    if (static_cast<int>(setup.spawnPoints.size()) < setup.amountOfCharacters) {
        engine::Debug::error(engine::str("CharactersSpawner: ", setup.spawnPoints.size(),
                                         " spawn points for ", setup.amountOfCharacters,
                                         " characters; the round uses fewer characters"));
        // Six characters asked for with four points become four.
        setup.amountOfCharacters = std::max(1, static_cast<int>(setup.spawnPoints.size()));
    }
    // Turn from one slot to the next: 60 degrees for six characters.
    rotation = glm::angleAxis(glm::radians(360.0f / static_cast<float>(setup.amountOfCharacters)),
                              glm::vec3(0, 1, 0));
    dummies.assign(static_cast<size_t>(setup.amountOfCharacters), {});
    props.assign(static_cast<size_t>(setup.amountOfCharacters), {});
}

// Scale for the dummies and the hunter; 0.6 serves while no level is current.
float CharactersSpawner::CharacterSize() const {
    const Level* level = Level::Current();
    return level ? level->LevelBalance().CharacterSize() : 0.6f;
}

Hunter* CharactersSpawner::GetHunter() const {
    return hunter.get();
}

// Null for a slot out of range as well as for one that holds no dummy.
Dummy* CharactersSpawner::DummyAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(dummies.size()) ? dummies[static_cast<size_t>(slot)].get()
                                                                : nullptr;
}

Prop* CharactersSpawner::PropAt(int slot) const {
    return slot >= 0 && slot < static_cast<int>(props.size()) ? props[static_cast<size_t>(slot)].get()
                                                              : nullptr;
}

// The slot must index both spawnPoints and dummies. A point whose object is gone leaves the dummy
// with the position and rotation it came with.
void CharactersSpawner::PlaceDummy(Dummy& dummy, int slot) {
    engine::Transform* point = setup.spawnPoints[static_cast<size_t>(slot)].get();
    engine::Transform& t = dummy.transform();
    if (point) t.setPosition(point->position());
    t.setParent(&transform());
    if (point) t.setRotation(point->rotation());
    dummy.AttachText(slot == 0);
    dummies[static_cast<size_t>(slot)] = engine::Ref<Dummy>(dummy);
}

engine::Routine CharactersSpawner::SpawnDummies() {
    // Slot 0 is kept for the player, so six characters leave 1 to 5 for the bots.
    std::vector<int> freeSlots(static_cast<size_t>(std::max(0, setup.amountOfCharacters - 1)));
    std::iota(freeSlots.begin(), freeSlots.end(), 1);
    const float size = CharacterSize();

    DummyHunterPool* pool = DummyHunterPool::Instance();
    // Ends before EventAllDummiesSpawned, so its listeners hear nothing in this case.
    if (!pool) {
        engine::Debug::error("CharactersSpawner: no dummy and hunter pool; nobody comes to the circle");
        co_return;
    }
    if (Dummy* player = pool->GetSelectedDummy()) {
        PlaceDummy(*player, 0);
        player->transform().setLocalScale(glm::vec3(size));
    }
    for (int i = 1; i < setup.amountOfCharacters; ++i) {
        // Picking among the slots left and erasing the pick gives each bot a slot of its own, in
        // random order. The upper bound has to be exclusive, or pick could run past the end.
        const int pick = engine::Random::range(0, static_cast<int>(freeSlots.size()));
        const int slot = freeSlots[static_cast<size_t>(pick)];
        freeSlots.erase(freeSlots.begin() + pick);
        // Fetched anew on each pass, since the pool may have gone while the routine waited. With
        // no bot the drawn slot stays empty and the pause still runs.
        DummyHunterPool* livePool = DummyHunterPool::Instance();
        Dummy* bot = livePool ? livePool->GetDummyDict() : nullptr;
        if (bot) {
            PlaceDummy(*bot, slot);
            bot->transform().setLocalScale(glm::vec3(size));
        }
        const float pause = engine::Random::range(setup.minSpawnDelay, setup.maxSpawnDelay);
        if (bot) {
            if (VFXSpawner* vfx = VFXSpawner::Instance()) vfx->StartDummyVFX(bot);
        }
        co_await CashedWait::ForOnce(pause);
    }
    EventAllDummiesSpawned.raise();
}

// The slot is settled, and the player's part announced, before the roulette starts; the roulette
// is handed the outcome. With no roulette the routine ends at once.
engine::Routine CharactersSpawner::RollHunterSlot() {
    if (forcePlayerAsHunter) {
        // Used up by this roll, so the next one is random again.
        forcePlayerAsHunter = false;
        hunterSlot = 0;
    } else {
        hunterSlot = engine::Random::range(0, setup.amountOfCharacters);
    }
    if (hunterSlot == 0) EventPlayerChoosenAsHunter.raise();
    if (Roulette* r = setup.roulette.get()) {
        co_await r->RollHunterSlot(hunterSlot, setup.spawnPoints);
    }
}

// Needs hunterSlot from RollHunterSlot and the dummies from SpawnDummies, since each prop is tied
// to the dummy of its slot and listed under its name. A dummy is switched off here but stays in
// its slot until ClearEverything returns it.
engine::Routine CharactersSpawner::SpawnPropsAndHunter() {
    // Measured along world axes, so slot 0 stands at +Z from the centre. With radius 2 and six
    // characters, slot 1 comes to about (1.73, 0, 1).
    glm::vec3 offset(0.0f, 0.0f, setup.circleRadius);
    const float size = CharacterSize();
    for (int i = 0; i < setup.amountOfCharacters; ++i) {
        if (Dummy* dummy = dummies[static_cast<size_t>(i)].get()) {
            dummy->DetachText();
            dummy->gameObject().setActive(false);
        }
        const glm::vec3 centre = transform().position();
        DummyHunterPool* pool = DummyHunterPool::Instance();
        if (i == hunterSlot) {
            Hunter* h = nullptr;
            if (pool && i == 0) {
                h = pool->GetSelectedHunter();
                if (h) {
                    h->SetRenderersColor(glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
                    h->SetInputMethod(std::make_unique<HunterInputPlayer>(h));
                    if (CameraSystem* cameras = CameraSystem::Current())
                        cameras->ActivateCamera(VirtualCameraType::ThirdPerson, &h->transform(), nullptr);
                }
                // Follows the slot and not the spawn: it is set even if the pool gave no hunter.
                playerIsProp = false;
            } else if (pool) {
                h = pool->GetHunter();
                if (h) {
                    h->SetCustomHunterColor();
                    h->SetInputMethod(std::make_unique<HunterInputAI>(h));
                }
            }
            if (h) {
                engine::Transform& t = h->transform();
                t.setPosition(centre + offset);
                t.setLocalScale(glm::vec3(size));
                t.setParent(&transform());
                t.lookAt(transform().position());
                hunter = engine::Ref<Hunter>(h);
                h->CanPunch = true;
            }
        } else {
            PropsPool* propsPool = PropsPool::Instance();
            Prop* prop = propsPool ? propsPool->GetObject() : nullptr;
            if (prop) {
                engine::Transform& t = prop->transform();
                t.setPosition(centre + offset);
                t.setParent(&transform());
                t.lookAt(transform().position());
                // Counted only once a prop was handed out, so empty slots do not raise the count.
                if (ActivePropsCounter* counter = ActivePropsCounter::Instance()) counter->AddProp();
                prop->SetIsStatic(false);
                Dummy* dummy = dummies[static_cast<size_t>(i)].get();
                prop->SetMyDummy(dummy);
                props[static_cast<size_t>(i)] = engine::Ref<Prop>(prop);
                if (i == 0) {
                    prop->SetIsPlayer(true);
                    Prop::SetPlayerProp(prop);
                    prop->SetInputMethod(std::make_unique<PropInputPlayer>(prop));
                    if (CameraSystem* cameras = CameraSystem::Current())
                        cameras->ActivateCamera(VirtualCameraType::ThirdPerson, &prop->transform(), nullptr);
                    playerIsProp = true;
                } else {
                    prop->SetInputMethod(std::make_unique<PropInputAI>(prop, prop->AreaTypes()));
                }
                // Lists the props but not the hunter; a prop with no dummy goes in as "?".
                if (CharactersNamesList* names = CharactersNamesList::Instance()) {
                    names->AddName(dummy ? dummy->MyName() : std::string("?"), true);
                }
            }
        }
        // Turns for empty slots too, which keeps the place on the circle in step with the slot
        // number.
        offset = rotation * offset;
        // Waits after the last slot as well, so six characters at 0.1 s take at least 0.6 s.
        co_await CashedWait::ForSeconds(setup.propSpawnDelay);
    }
}

// Hands the cast back and empties the slots, so a second call finds no one left to return.
// hunterSlot and playerIsProp keep the values of the finished round.
void CharactersSpawner::ClearEverything() {
    if (Hunter* h = hunter.get()) {
        // The old input was built around a pointer to this hunter, so a blank one replaces it
        // before the pool gets the hunter back.
        h->SetInputMethod(std::make_unique<BlankInput<Hunter>>());
        if (DummyHunterPool* pool = DummyHunterPool::Instance()) pool->ReturnHunter(h);
    }
    hunter.reset();
    Prop::SetPlayerProp(nullptr);
    // Both lists get the same size in awake, so one index serves both.
    for (size_t i = 0; i < dummies.size(); ++i) {
        if (Dummy* d = dummies[i].get()) d->ReturnToPool();
        dummies[i].reset();
        if (Prop* p = props[i].get()) p->ResetProp();
        props[i].reset();
    }
}

}  // namespace hideaway
