#include "game/common/Roulette.h"

#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include <glm/trigonometric.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/common/CharactersSpawner.h"

namespace hideaway {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRadius = 2.5f;
const glm::vec3 kCentre{3.0f, 0.0f, -2.0f};  // off the origin, so a ring at the centre is no accident

// Degrees from the world's forward direction (+Z) towards +X, in [0, 360).
float HeadingFromCentre(const glm::vec3& p) {
    const float degrees = glm::degrees(std::atan2(p.x - kCentre.x, p.z - kCentre.z));
    return degrees < -0.01f ? degrees + 360.0f : degrees;
}

// Six stand points where the characters of a round stand: slot i at i x 60 degrees round the circle, as the
// levels lay them out, with a roulette whose ring runs along them.
class RouletteTest : public ::testing::Test {
protected:
    RouletteTest() {
        engine::GameObject& spawnerObject = world.createObject("Spawner");
        spawnerObject.transform().setPosition(kCentre);
        for (int i = 0; i < 6; ++i) {
            engine::Transform& point =
                world.createObject(engine::str("Spawn Point ", i), &spawnerObject.transform()).transform();
            const float a = glm::radians(60.0f * static_cast<float>(i));
            point.setPosition(kCentre + kRadius * glm::vec3(std::sin(a), 0.0f, std::cos(a)));
            points.emplace_back(&point);
        }
        engine::GameObject& rouletteObject =
            world.createObject("Hunter Roulette", &spawnerObject.transform());
        marker = &world.createObject("Roll Marker", &rouletteObject.transform());
        ring = &world.createObject("Roll Circle", &rouletteObject.transform());
        ring->setActive(false);
        roulette = &rouletteObject.addComponent<Roulette>();
        roulette->rollTime = 2.0f;  // the game's timings
        roulette->arrowUpscaleTime = 0.15f;
        roulette->rollMarker = engine::Ref<engine::GameObject>(*marker);
        roulette->circle = engine::Ref<engine::GameObject>(*ring);
        spawnerObject.addComponent<CharactersSpawner>(
            CharactersSpawner::Setup{.spawnPoints = points, .roulette = engine::Ref<Roulette>(*roulette)});
        spawner = CharactersSpawner::Current();
    }

    // Runs a roll to the end of the ring's run round the circle, where it comes to rest for the pulse.
    void RunTheRing() { world.tickFrames(static_cast<int>(roulette->rollTime / kFrame) + 4, kFrame); }

    void ExpectTheRingRestsOnSlot(int slot) {
        const glm::vec3 at = ring->transform().position();
        EXPECT_NEAR(HeadingFromCentre(at), 60.0f * static_cast<float>(slot), 0.01f);
        EXPECT_NEAR(glm::distance(at, kCentre), kRadius, 1e-3f);
    }

    engine::Engine world;
    std::vector<engine::Ref<engine::Transform>> points;
    engine::GameObject* marker = nullptr;
    engine::GameObject* ring = nullptr;
    Roulette* roulette = nullptr;
    CharactersSpawner* spawner = nullptr;
};

TEST_F(RouletteTest, TheRingComesToRestUnderTheDrawnSlotAndStaysThereUntilItHides) {
    for (const int slot : {1, 2, 4, 5, 0, 3}) {
        SCOPED_TRACE(slot);
        bool ended = false;
        const auto roll = [](Roulette& r, int s, std::vector<engine::Ref<engine::Transform>> p,
                             bool& done) -> engine::Routine {
            co_await r.RollHunterSlot(s, std::move(p));
            done = true;
        };
        roulette->startRoutine(roll(*roulette, slot, points, ended));
        EXPECT_TRUE(ring->activeSelf());
        EXPECT_FALSE(marker->activeSelf());
        RunTheRing();
        ExpectTheRingRestsOnSlot(slot);
        world.tickFrames(60, kFrame);  // through the pulse into the two seconds' wait
        ExpectTheRingRestsOnSlot(slot);
        world.tickFrames(150, kFrame);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(ring->activeSelf());
        ExpectTheRingRestsOnSlot(slot);
    }
}

// The spawner hands the slot it drew to the roulette: whichever slot comes up, the ring stops under it.
TEST_F(RouletteTest, TheSpawnersDrawIsTheSlotTheRingStopsUnder) {
    std::set<int> seen;
    for (unsigned seed = 1; seed < 40 && seen.size() < 6; ++seed) {
        engine::Random::initState(seed);
        spawner->startRoutine(spawner->RollHunterSlot());
        RunTheRing();
        const int drawn = spawner->HunterSlot();
        SCOPED_TRACE(drawn);
        ExpectTheRingRestsOnSlot(drawn);
        seen.insert(drawn);
        world.tickFrames(300, kFrame);
    }
    EXPECT_EQ(seen.size(), 6u) << "every slot was drawn at least once";
}

// A stand point that has gone (its object destroyed) leaves the others where they are: the ring still stops
// under the drawn slot, not under its neighbour.
TEST_F(RouletteTest, AMissingStandPointShiftsNoOtherSlot) {
    const struct {
        int missing;
        int slot;
    } cases[] = {{2, 4}, {0, 1}, {4, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "point " << c.missing << " gone, slot " << c.slot);
        std::vector<engine::Ref<engine::Transform>> withAGap = points;
        withAGap[static_cast<size_t>(c.missing)].reset();
        roulette->startRoutine(roulette->RollHunterSlot(c.slot, withAGap));
        RunTheRing();
        ExpectTheRingRestsOnSlot(c.slot);
        world.tickFrames(300, kFrame);
    }
}

TEST_F(RouletteTest, NoStandPointsAtAllIsReportedAndTheRollEnds) {
    engine::LogCapture capture;
    roulette->startRoutine(roulette->RollHunterSlot(2, {}));
    EXPECT_EQ(capture.count(engine::LogType::Error), 1);
    EXPECT_FALSE(marker->activeSelf());
}

}  // namespace
}  // namespace hideaway
