/*
 * Checks, each time the game returns to the menu, that the round just played left nothing behind.
 * The menu event starts a routine that waits a frame and then calls Audit, which gathers one text
 * line per failure from the static checks and adds its own comparisons of object count and
 * resident memory with stored baselines. The static checks only read the managers, the scene and
 * files and keep no state, so they can be called without an audit in the scene. Empty results mean
 * that a check passed.
 */
#include "game/loading/RoundAudit.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "game/common/CharactersSpawner.h"
#include "game/economy/Money.h"
#include "game/events/RoundEvents.h"
#include "game/levels/Level.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/NamesPool.h"
#include "game/pools/PropsPool.h"
#include "game/pools/TailsBotsPool.h"
#include "game/tools/Waiters.h"
#include "game/ui/labels/NamesUICanvas.h"
#include "game/units/ActivePropsCounter.h"
#include "game/units/Prop.h"

namespace hideaway {

void RoundAudit::awake() {
    menu = RoundEvents::MenuStageStart.subscribe([this] {
        // The first menu comes before any round; the deferred destroys of a round's end land with the frame.
        if (!sawFirstMenu) {
            sawFirstMenu = true;
            return;
        }
        // The first menu was swallowed above, so audit 1 belongs to the first finished round.
        startRoutine(AuditAfterCleanup());
    });
}

engine::Routine RoundAudit::AuditAfterCleanup() {
    co_await engine::nextFrame;
    Audit();
}

// Replaces the failure list each time, so LastFailures describes the latest round alone, while the
// two counters run over the whole session.
void RoundAudit::Audit() {
    ++audits;
    lastFailures = CheckRoundCleared();
    const int objects = CountObjectsOutsidePoolsAndLevel();
    // Pools grow to what the rounds need and levels differ; everything else is left as a round found it.
    if (audits <= WarmUpRounds) {
        // The baseline starts at -1, so the first audit sets it, and the rest of the warm-up can
        // only raise it: counts of 40, 43 and 41 leave 43.
        baselineObjects = std::max(baselineObjects, objects);
    } else if (objects > baselineObjects) {
        lastFailures.push_back(engine::str("the scene holds ", objects, " objects, ",
                                           objects - baselineObjects, " more than after the first rounds"));
        // Taking the new count as the baseline reports a leftover once, in the round that added
        // it. From 43, a count of 45 reports 2 more; staying at 45 is then silent, and 46 reports
        // 1 more.
        baselineObjects = objects;
    }
    if (const std::string prefs = CheckPrefsFile(engine::PlayerPrefs::filePath()); !prefs.empty()) {
        lastFailures.push_back(prefs);
    }
    lastResident = ResidentKilobytes();
    // Zero stands for "not read yet". Where no reading can be had, both values stay 0 and the
    // memory check below cannot fail.
    if (firstResident == 0) firstResident = lastResident;
    // The limit is measured from the first reading, which is never moved, so slow growth adds up
    // over the rounds. With the default bound, a first reading of 24000 KB fails above 32192 KB,
    // and again in each later audit that is still above it.
    if (settings.checkMemory && lastResident > firstResident + settings.maxGrowthKilobytes) {
        lastFailures.push_back(
            engine::str("resident memory grew from ", firstResident, " KB to ", lastResident, " KB"));
    }
    for (const std::string& line : lastFailures)
        engine::Debug::error(engine::str("Soak round ", audits, ": ", line));
    // Counts rounds with a failure, not failure lines: three lines in one round add 1.
    if (!lastFailures.empty()) ++failures;
    if (audits == 100 || audits == 300 || audits % 1000 == 0) {
        engine::Debug::log(engine::str("Soak: round ", audits, ", resident memory ", lastResident, " KB, ",
                                       objects, " objects outside the pools and the level"));
    }
    // Comes after the checks, so forcing a role cannot change what this audit has read.
    if (settings.randomRoles && engine::Random::range(0, 2) == 0) CharactersSpawner::ForcePlayerToBeHunter();
}

// Collects every failure instead of stopping at the first. A manager that is not present is
// skipped, so a scene with only some of the pools can still be checked.
std::vector<std::string> RoundAudit::CheckRoundCleared() {
    std::vector<std::string> found;
    if (const ActivePropsCounter* counter = ActivePropsCounter::Instance()) {
        if (counter->ActiveProps() != 0) {
            found.push_back(engine::str(counter->ActiveProps(), " props still counted as alive"));
        }
    }
    if (Prop::PlayerProp()) found.emplace_back("the player's prop is still set");
    if (const PropsPool* props = PropsPool::Instance()) {
        // Comparing with what the pool has created, not with a fixed size, keeps the check valid
        // however far the pool has grown: 12 created and 11 available is a failure.
        const int made = static_cast<int>(props->CreatedObjects().size());
        if (props->AvailableCount() != made) {
            found.push_back(engine::str("the props pool holds ", props->AvailableCount(), " of its ", made));
        }
    }
    if (const DummyHunterPool* dummies = DummyHunterPool::Instance()) {
        // A dummy may stay selected between rounds; only one that is still active counts as out.
        if (const Dummy* selected = dummies->SelectedDummy();
            selected && selected->gameObject().activeSelf()) {
            found.emplace_back("the player's dummy is still out");
        }
        if (const Hunter* hunter = dummies->DefaultHunter(); hunter && hunter->gameObject().activeSelf()) {
            found.emplace_back("the hunter is still out");
        }
    }
    if (const TailsBotsPool* tails = TailsBotsPool::Instance()) {
        if (tails->QueuedCount() != tails->CreatedCount()) {
            found.push_back(engine::str("the tails pool holds ", tails->QueuedCount(), " of its ",
                                        tails->CreatedCount()));
        }
        if (const TailsPlayer* selected = tails->SelectedTailsPlayer();
            selected && selected->gameObject().activeSelf()) {
            found.emplace_back("the player's tails unit is still out");
        }
    }
    if (const CharactersSpawner* spawner = CharactersSpawner::Current()) {
        for (int i = 0; i < spawner->AmountOfCharacters(); ++i) {
            if (spawner->PropAt(i) || spawner->DummyAt(i)) {
                found.push_back(engine::str("spawn slot ", i, " still holds a character"));
            }
        }
    }
    if (const Money* money = Money::Instance(); money && money->RawBalance() < 0.0f) {
        found.push_back(engine::str("the wallet is negative: ", money->RawBalance()));
    }
    return found;
}

// Works in two passes: first the roots to leave out, then a walk up from each object. The list
// must be complete before the walk, because a label canvas can come later in the object list than
// its own children.
int RoundAudit::CountObjectsOutsidePoolsAndLevel() {
    std::vector<const engine::Transform*> excluded;
    if (const PropsPool* props = PropsPool::Instance()) excluded.push_back(&props->transform());
    if (const DummyHunterPool* dummies = DummyHunterPool::Instance())
        excluded.push_back(&dummies->transform());
    if (const TailsBotsPool* tails = TailsBotsPool::Instance()) excluded.push_back(&tails->transform());
    if (const NamesPool* names = NamesPool::Instance()) excluded.push_back(&names->transform());
    if (const Level* level = Level::Current()) excluded.push_back(&level->transform());
    for (const auto& object : engine::Engine::get().objects()) {
        // The name labels are a pool of their own.
        if (object->getComponent<NamesUICanvas>()) excluded.push_back(&object->transform());
    }
    int count = 0;
    for (const auto& object : engine::Engine::get().objects()) {
        bool inside = false;
        // Starts at the object itself, so an excluded root is left out along with everything below
        // it. For a prop in the pool, the prop is not in the list but its parent is, and the walk
        // ends there.
        for (const engine::Transform* t = &object->transform(); t && !inside; t = t->parent()) {
            inside = std::find(excluded.begin(), excluded.end(), t) != excluded.end();
        }
        if (!inside) ++count;
    }
    return count;
}

// Returns an empty string for a good file, otherwise the first problem met: unreadable, not JSON,
// or the wrong shape.
std::string RoundAudit::CheckPrefsFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "the prefs file " + path.string() + " cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    // The last argument turns parse exceptions off, so broken or empty text gives a discarded
    // value, tested next.
    const nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) return "the prefs file " + path.string() + " is not JSON";
    // The order matters: value() throws on anything but an object, and "values" may only be
    // indexed once it is known to exist. A missing version reads as 0 and fails.
    if (!document.is_object() || document.value("version", 0) != 1 || !document.contains("values") ||
        !document["values"].is_object()) {
        return "the prefs file " + path.string() + " is not a prefs document";
    }
    return {};
}

// Looks for a line such as "VmRSS:   24576 kB": substr drops the six characters of the tag, and
// stol skips the blanks and stops at the unit, giving 24576. Returns 0 if the file or the line is
// absent.
long RoundAudit::ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace hideaway
