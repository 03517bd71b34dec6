#include "game/common/CharactersSpawner.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace hideaway {
namespace {

// A spawner on a circle of `points` spawn points, without a roulette to spin, so a roll ends at once.
class HunterRollTest : public ::testing::Test {
protected:
    CharactersSpawner& MakeSpawner(int characters, int points) {
        CharactersSpawner::Setup setup;
        setup.amountOfCharacters = characters;
        for (int i = 0; i < points; ++i) {
            setup.spawnPoints.emplace_back(&world.createObject(engine::str("Point ", i)).transform());
        }
        return world.createObject("Spawner").addComponent<CharactersSpawner>(std::move(setup));
    }

    int Roll(CharactersSpawner& spawner) {
        spawner.startRoutine(spawner.RollHunterSlot());
        return spawner.HunterSlot();
    }

    engine::Engine world;
    int playerChosen = 0;
    engine::Subscription chosen =
        CharactersSpawner::EventPlayerChoosenAsHunter.subscribe([this] { ++playerChosen; });
};

TEST_F(HunterRollTest, AForcedPlayerHuntsOnceAndTheNextRollIsDrawnAgain) {
    engine::Random::initState(3);
    CharactersSpawner& spawner = MakeSpawner(6, 6);
    for (int round = 0; round < 3; ++round) {
        CharactersSpawner::ForcePlayerToBeHunter();
        ASSERT_TRUE(CharactersSpawner::PlayerForcedAsHunter());
        playerChosen = 0;
        EXPECT_EQ(Roll(spawner), 0);
        EXPECT_EQ(playerChosen, 1);
        EXPECT_FALSE(CharactersSpawner::PlayerForcedAsHunter());
    }
    int others = 0;
    for (int i = 0; i < 30; ++i) others += Roll(spawner) != 0;
    EXPECT_GT(others, 15);
}

// Every slot of the circle, the player's included, is as likely as any other, and the player hears each time
// the draw lands on it.
TEST_F(HunterRollTest, SlotsAreDrawnUniformlyAndThePlayerHearsWhenItIsChosen) {
    struct Case {
        int characters;
        int points;
        int slots;  // the circle it ends up with: fewer points than characters shrink it
    };
    for (const Case c : {Case{6, 6, 6}, Case{4, 8, 4}, Case{6, 3, 3}}) {
        engine::Random::initState(11);
        CharactersSpawner& spawner = MakeSpawner(c.characters, c.points);
        EXPECT_EQ(spawner.AmountOfCharacters(), c.slots);
        constexpr int kRolls = 6000;
        std::array<int, 8> counts{};
        playerChosen = 0;
        for (int i = 0; i < kRolls; ++i) {
            const int slot = Roll(spawner);
            ASSERT_GE(slot, 0);
            ASSERT_LT(slot, c.slots);
            ++counts[static_cast<size_t>(slot)];
        }
        EXPECT_EQ(playerChosen, counts[0]);
        const double expected = static_cast<double>(kRolls) / c.slots;
        for (int s = 0; s < c.slots; ++s) {
            // Within about four standard deviations of a fair draw.
            EXPECT_NEAR(counts[static_cast<size_t>(s)], expected, 4.0 * std::sqrt(expected))
                << c.characters << " characters, slot " << s;
        }
        world.destroyImmediate(spawner.gameObject());
    }
}

}  // namespace
}  // namespace hideaway
