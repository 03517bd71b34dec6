/*
 * Hands out tails units for the chase, reusing parked ones by look and building another when a
 * look has run out. Bots come from queues keyed by object name, while the player's unit is held
 * separately and replaced on each valid selection. Awake stocks one unit per look, and the
 * player's unit is made a frame after start or on first request. Parking and naming are shared
 * with DummyQueues.
 */
#include "game/pools/TailsBotsPool.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/pools/DummyQueues.h"

namespace hideaway {

void TailsBotsPool::awake() {
    SceneSingleton<TailsBotsPool>::awake();
    if (!IsInstanceOfSingleton()) return;
    for (size_t i = 0; i < tailBots.size(); ++i) {
        queuesDictionary[tailBots[i].name()];
        AddTailsPlayer(i);
    }
}

void TailsBotsPool::start() {
    if (!IsInstanceOfSingleton()) return;
    startRoutine(MakeSelectedAfterAFrame());
}

engine::Routine TailsBotsPool::MakeSelectedAfterAFrame() {
    // The shop settles its selection during the first frame.
    co_await engine::nextFrame;
    // Skipped when a getter or a selection has already made the unit, because a rebuild would
    // destroy one that may be in use.
    if (!selected) SelectCharacter(selectedTemplate);
}

void TailsBotsPool::AddTailsPlayer(size_t templateIndex) {
    const engine::Prefab& look = tailBots[templateIndex];
    engine::GameObject& object = DummyQueues::MakeParked(look, look.name(), transform());
    TailsPlayer* unit = object.getComponent<TailsPlayer>();
    if (!unit) {
        engine::Debug::error(engine::str("Tails look \"", look.name(), "\" has no TailsPlayer; left out"));
        return;
    }
    queuesDictionary[look.name()].emplace_back(unit);
    // This list keeps its entry while the unit is handed out and is not trimmed when a unit is
    // destroyed, which is why CreatedCount tests each reference.
    created.emplace_back(unit);
}

TailsPlayer* TailsBotsPool::GetTailsDict() {
    if (tailBots.empty()) {
        engine::Debug::error("TailsBotsPool has no tails looks; no bot joins the chase");
        return nullptr;
    }
    const size_t index = static_cast<size_t>(engine::Random::range(0, static_cast<int>(tailBots.size())));
    std::deque<engine::Ref<TailsPlayer>>& queue = queuesDictionary[tailBots[index].name()];
    while (!queue.empty() && !queue.front()) queue.pop_front();
    // Add looks the queue up again under the same name, so a new unit shows up in `queue`. A look
    // without a TailsPlayer adds nothing, hence the second empty check.
    if (queue.empty()) AddTailsPlayer(index);
    if (queue.empty()) return nullptr;
    TailsPlayer* unit = queue.front().get();
    queue.pop_front();
    unit->gameObject().setActive(true);
    return unit;
}

TailsPlayer* TailsBotsPool::GetSelectedTailsPlayer() {
    if (!selected) SelectCharacter(selectedTemplate);
    TailsPlayer* unit = selected.get();
    if (unit) unit->gameObject().setActive(true);
    return unit;
}

void TailsBotsPool::ReturnTailsPlayer(TailsPlayer* unit) {
    if (!unit) return;
    DummyQueues::Park(unit->transform(), transform());
    // The player's unit carries SelectedName, so queuing it would open a queue under that name
    // instead of a look's.
    if (unit == selected.get()) return;
    // The object's name leads back to its look's queue, so it must not change while the unit is
    // out.
    std::deque<engine::Ref<TailsPlayer>>& queue = queuesDictionary[unit->gameObject().name()];
    for (const engine::Ref<TailsPlayer>& queued : queue) {
        // A second return of the same unit is dropped; listed twice, it could serve two bots at
        // once.
        if (queued.get() == unit) return;
    }
    queue.emplace_back(unit);
}

void TailsBotsPool::SelectCharacter(const engine::Prefab& tailsTemplate) {
    if (!tailsTemplate.valid()) {
        engine::Debug::error("No tails template for the player's skin; the player's tails unit is unchanged");
        return;
    }
    // The old unit goes only once the new template is known to be valid. Pointers from
    // GetSelectedTailsPlayer do not outlive this call.
    if (TailsPlayer* old = selected.get()) engine::Engine::get().destroy(old->gameObject());
    selectedTemplate = tailsTemplate;
    engine::GameObject& object = DummyQueues::MakeParked(tailsTemplate, SelectedName, transform());
    selected = engine::Ref<TailsPlayer>(object.getComponent<TailsPlayer>());
    if (!selected) engine::Debug::error("The player's tails template has no TailsPlayer");
}

int TailsBotsPool::QueuedCount() const {
    int count = 0;
    for (const auto& [name, queue] : queuesDictionary) {
        // Units destroyed while queued leave empty references behind, which do not count as free.
        for (const engine::Ref<TailsPlayer>& unit : queue) count += unit ? 1 : 0;
    }
    return count;
}

int TailsBotsPool::CreatedCount() const {
    return static_cast<int>(std::count_if(created.begin(), created.end(),
                                          [](const engine::Ref<TailsPlayer>& unit) { return bool(unit); }));
}

}  // namespace hideaway
