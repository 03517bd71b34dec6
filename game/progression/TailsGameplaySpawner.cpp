/*
 * Sets up a tails round in two steps. On awake it draws units from the pool onto random spawn
 * points and splits them into a side with tails and a side without; when the countdown ends it
 * gives the bots AI input and the player its own. Other code reads the units through AllPlayers
 * and SelectPlayers, which skip units that no longer exist. ClearEverything hands the units back
 * and empties the lists.
 */
#include "game/progression/TailsGameplaySpawner.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/TailsBotsPool.h"
#include "game/units/input/TailsPlayerInput.h"
#include "game/units/input/TailsPlayerInputAI.h"
#include "game/widgets/CountDown.h"
#include "game/widgets/TailAnnouncerPopup.h"

namespace hideaway {

void TailsGameplaySpawner::awake() {
    CurrentComponent<TailsGameplaySpawner>::awake();
    counterEnded = CountDown::EventOnCounterEnded.subscribe([this] { OnCounterEndedEvent(); });
    SpawnTeams();
}

void TailsGameplaySpawner::SpawnTeams() {
    // Working on a copy leaves the level data whole while SpawnOne uses up points. Empty entries
    // go first, so the check below counts only points that can be used.
    availablePoints = spawnPoints;
    std::erase_if(availablePoints, [](const engine::Ref<engine::Transform>& p) { return !p; });
    const int units = 2 * playerCountPerTeam;
    // It is all or nothing: with 3 per team, 6 usable points are needed, and 5 spawn nobody. A
    // team size below 1 is refused as well.
    if (playerCountPerTeam < 1 || static_cast<int>(availablePoints.size()) < units) {
        engine::Debug::error(engine::str("TailsGameplaySpawner: ", availablePoints.size(),
                                         " spawn points for ", units, " tails players; nobody is spawned"));
        return;
    }
    player = engine::Ref<TailsPlayer>(SpawnOne(true));
    // The player is one of the units, so 3 per team makes 5 bots. A bot the pool could not give is
    // left out of the list, with no second try.
    for (int i = 0; i < units - 1; ++i) {
        if (TailsPlayer* bot = SpawnOne(false)) bots.emplace_back(bot);
    }
    allPlayers = bots;
    if (player) allPlayers.push_back(player);
    SetTeams();
}

// Takes one unit from the pool and puts it on a randomly drawn point, which then leaves
// availablePoints so that the next unit cannot land on it. Returns null when the pool is absent or
// gives nothing; the point is then still available. The list must not be empty, which SpawnTeams
// has checked.
TailsPlayer* TailsGameplaySpawner::SpawnOne(bool isPlayer) {
    const size_t index =
        static_cast<size_t>(engine::Random::range(0, static_cast<int>(availablePoints.size())));
    TailsBotsPool* pool = TailsBotsPool::Instance();
    TailsPlayer* unit = nullptr;
    if (pool) unit = isPlayer ? pool->GetSelectedTailsPlayer() : pool->GetTailsDict();
    if (!unit) {
        engine::Debug::error("TailsGameplaySpawner: the tails pool gave no unit");
        return nullptr;
    }
    const engine::Transform& point = *availablePoints[index];
    engine::Transform& t = unit->transform();
    // The unit becomes a sibling of the spawner. Its place, rotation and scale are set after the
    // new parent, so they hold under that parent.
    t.setParent(transform().parent());
    t.setPositionAndRotation(point.position(), point.rotation());
    t.setLocalScale(glm::vec3(characterSize));
    // This comes after the last use of point, which was reached through the erased entry.
    availablePoints.erase(availablePoints.begin() + static_cast<std::ptrdiff_t>(index));
    unit->AttachText(isPlayer);
    return unit;
}

void TailsGameplaySpawner::SetTeams() {
    // With playerAlwaysWithoutTail set nothing is drawn; otherwise a drawn 1 gives the player's
    // side the tails.
    const bool playerTeamWithTail = !playerAlwaysWithoutTail && engine::Random::range(0, 2) == 1;
    if (TailsPlayer* p = player.get()) p->SetTeam(playerTeamWithTail);
    for (size_t i = 0; i < bots.size(); ++i) {
        // With 3 per team, bots 0 to 2 oppose the player and bots 3 and 4 join it, making 3
        // against 3. If bots are lacking, the player's side is the one left short.
        const bool opposite = static_cast<int>(i) < playerCountPerTeam;
        if (TailsPlayer* bot = bots[i].get())
            bot->SetTeam(opposite ? !playerTeamWithTail : playerTeamWithTail);
    }
    CharactersNamesList* names = CharactersNamesList::Instance();
    if (!names) return;
    names->SetTailsRound(true);
    // Names are added after the teams are set, because HasTail is read here.
    for (const engine::Ref<TailsPlayer>& unit : allPlayers) {
        if (unit) names->AddName(unit->MyName(), unit->HasTail());
    }
}

void TailsGameplaySpawner::OnCounterEndedEvent() {
    engine::Debug::log(engine::str("Tails round: ", bots.size(), " bots"));
    for (const engine::Ref<TailsPlayer>& bot : bots) {
        if (TailsPlayer* b = bot.get()) b->SetInputMethod(std::make_unique<TailsPlayerInputAI>(b));
    }
    TailsPlayer* p = player.get();
    // Without a player the bots still get their input, but nothing is announced.
    if (!p) return;
    p->SetInputMethod(std::make_unique<TailsPlayerInput>(p));
    if (TailAnnouncerPopup* announcer = TailAnnouncerPopup::Current()) {
        if (p->HasTail()) {
            announcer->KeepAnnounce();
        } else {
            announcer->GrabAnnounce();
        }
    }
}

std::vector<TailsPlayer*> TailsGameplaySpawner::AllPlayers() const {
    std::vector<TailsPlayer*> units;
    units.reserve(allPlayers.size());
    for (const engine::Ref<TailsPlayer>& unit : allPlayers) {
        if (unit) units.push_back(unit.get());
    }
    return units;
}

std::vector<TailsPlayer*> TailsGameplaySpawner::SelectPlayers(bool withTail, bool onlyActive) const {
    std::vector<TailsPlayer*> units;
    SelectPlayers(withTail, onlyActive, units);
    return units;
}

void TailsGameplaySpawner::SelectPlayers(bool withTail, bool onlyActive,
                                         std::vector<TailsPlayer*>& into) const {
    // Clearing keeps the vector's capacity, so a caller that reserved enough room sees no new
    // allocation.
    into.clear();
    for (const engine::Ref<TailsPlayer>& ref : allPlayers) {
        TailsPlayer* unit = ref.get();
        if (!unit || unit->HasTail() != withTail) continue;
        if (onlyActive && !unit->IsActive()) continue;
        into.push_back(unit);
    }
}

void TailsGameplaySpawner::ClearEverything() {
    TailsBotsPool* pool = TailsBotsPool::Instance();
    for (const engine::Ref<TailsPlayer>& ref : allPlayers) {
        TailsPlayer* unit = ref.get();
        if (!unit) continue;
        // The reset comes before the unit is handed over, since the pool may give it out again.
        // Without a pool the unit is only switched off.
        unit->ResetBeforePooling();
        if (pool) {
            pool->ReturnTailsPlayer(unit);
        } else {
            unit->gameObject().setActive(false);
        }
    }
    allPlayers.clear();
    bots.clear();
    player.reset();
}

}  // namespace hideaway
