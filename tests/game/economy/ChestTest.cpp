/*
 * Drives chests through a round without physics: touches are delivered by calling the trigger
 * handler directly, and the static pick-up event is counted. The first test follows one chest from
 * ignored touches through its pick-up animation to the next round. The second lets a ChestPlacer
 * decide at each RollStageStart whether its chest is shown and where. Both rely on RollStageStart
 * to begin a new round.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/economy/Chest.h"
#include "game/events/RoundEvents.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

class ChestTest : public testing::UnitsWorld {
protected:
    ChestTest() {
        // The subscription is stored in the fixture because the callback captures this and writes
        // to pickUps.
        heard = Chest::EventChestPickedUp.subscribe([this](Chest*) { ++pickUps; });
    }

    Chest& MakeChest() {
        engine::GameObject& object = engine.instantiate(Chest::DefaultTemplate());
        object.transform().setPosition({20.0f, 0.0f, 20.0f});
        return *object.getComponent<Chest>();
    }
    static void Touch(Chest& chest, engine::Component& unit) {
        engine::Collider* collider = unit.gameObject().getComponentInChildren<engine::Collider>(true);
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE(collider, nullptr);
        chest.onTriggerEnter(*collider);
    }

    int pickUps = 0;
    engine::Subscription heard;
};

TEST_F(ChestTest, OnlyThePlayersOwnPropPicksItUpAndOnlyOncePerRound) {
    Chest& chest = MakeChest();
    Prop& bot = MakeParticipant({0.0f, 0.0f, 0.0f});
    Hunter& botHunter = MakeHunter({3.0f, 0.0f, 0.0f});  // the player hides: the hunter is a bot
    Touch(chest, bot);
    Touch(chest, botHunter);
    EXPECT_EQ(pickUps, 0);
    EXPECT_FALSE(chest.Animating());

    Prop& player = MakeParticipant({6.0f, 0.0f, 0.0f});
    // This flag is what separates the player's prop from the bot prop above, which was made the
    // same way.
    player.SetIsPlayer(true);
    Touch(chest, player);
    EXPECT_EQ(pickUps, 1);
    EXPECT_TRUE(chest.Animating());
    Touch(chest, player);
    EXPECT_EQ(pickUps, 1) << "a second touch in the same round announces nothing";

    // Squeezed, risen and gone a little after a second; the next round may announce again.
    frames(static_cast<int>(1.3f / Step));
    EXPECT_FALSE(chest.gameObject().activeSelf());
    RoundEvents::RollStageStart.raise();
    // No placer exists in this test, so the chest hidden by its animation has to be shown again by
    // hand.
    chest.gameObject().setActive(true);
    Touch(chest, player);
    EXPECT_EQ(pickUps, 2);
}

TEST_F(ChestTest, ThePlacerShowsTheChestAtOneOfItsPlacesWithTheLevelsChance) {
    struct Case {
        const char* label;
        float chance;
        bool shown;
    };
    // Chances of 0 and 1 make each round's outcome certain, so no random seed is needed.
    for (const Case& c : {Case{"never", 0.0f, false}, Case{"always", 1.0f, true}}) {
        SCOPED_TRACE(c.label);
        MakeLevel({{"chestSpawnChance", c.chance}});
        engine::GameObject& object = engine.createObject("Chest Places");
        // The object stays inactive while its places are added, so they are all known when the
        // placer becomes active.
        object.setActive(false);
        auto& placer = object.addComponent<ChestPlacer>();
        placer.AddChestPlace(TransformParameters({4.0f, 0.0f, 2.0f}, {0.0f, 90.0f, 0.0f}, glm::vec3(1.0f)));
        placer.AddChestPlace(TransformParameters({-4.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f)));
        object.setActive(true);
        ASSERT_NE(placer.ChestInstance(), nullptr);
        for (int round = 0; round < 20; ++round) {
            RoundEvents::RollStageStart.raise();
            const engine::GameObject& chest = placer.ChestInstance()->gameObject();
            ASSERT_EQ(chest.activeSelf(), c.shown);
            if (c.shown) {
                // The two places lie at x = 4 and x = -4, so the absolute value accepts either
                // without predicting the choice.
                EXPECT_FLOAT_EQ(std::abs(chest.transform().localPosition().x), 4.0f);
            }
        }
        // Removes this case's placer before the next one raises the same static round event.
        engine.destroyImmediate(object);
    }
}

}  // namespace
}  // namespace hideaway
