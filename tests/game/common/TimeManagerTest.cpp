/*
 * Drives the time manager through its setters, pause and unpause, and reads back the prop scale,
 * the hunter scale and the engine's global scale. Subscribers collect what the two scale events
 * carry and the order in which they arrive. The subscriptions are locals declared after the
 * vectors they write to, so they are destroyed before them.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/GameFixture.h"

namespace hideaway {
namespace {

using Fixture = testing::GameFixture;

TEST_F(Fixture, SettingAScaleAlwaysRaisesItsEventEvenWhenUnchanged) {
    std::vector<float> props;
    std::vector<float> hunters;
    auto a = TimeManager::EventPropTimeChange.subscribe([&](float v) { props.push_back(v); });
    auto b = TimeManager::EventHunterTimeChange.subscribe([&](float v) { hunters.push_back(v); });
    // The scale is set to 1 twice and two entries are expected, so the setter must not filter out
    // an unchanged value. StopHunters reports through the hunter event alone, with 0.
    timeManager().SetPropTimeScale(1.0f);
    timeManager().SetPropTimeScale(1.0f);
    timeManager().StopHunters();
    EXPECT_EQ(props, (std::vector<float>{1.0f, 1.0f}));
    EXPECT_EQ(hunters, (std::vector<float>{0.0f}));
}

// A pause asked for again while the game is paused (a second popup over the first) must not save the frozen
// scales as the ones to go back to: one unpause brings back the scales from before the first pause.
TEST_F(Fixture, PausingAgainWhilePausedStillUnpausesToTheScalesBeforeTheFirstPause) {
    const struct {
        float prop, hunter;
        int pauses;
    } cases[] = {{1, 0, 2}, {0, 1, 2}, {1, 1, 3}, {0.5f, 1, 1}, {1, 0, 0}};
    // In the case {1, 0, 2} a second pause that saved again would store 0 and 0, and the unpause
    // would leave the props at 0 instead of 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.pauses << " pauses, prop " << c.prop << ", hunter " << c.hunter);
        timeManager().SetPropTimeScale(c.prop);
        timeManager().SetHunterTimeScale(c.hunter);
        for (int i = 0; i < c.pauses; ++i) {
            timeManager().PauseGame();
            EXPECT_EQ(timeManager().PropTimeScale(), 0.0f);
            EXPECT_EQ(timeManager().HunterTimeScale(), 0.0f);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        }
        // Listening starts after the setters and pauses, so the list holds just what the unpause
        // raises.
        std::vector<std::string> order;
        auto a = TimeManager::EventPropTimeChange.subscribe([&](float) { order.push_back("prop"); });
        auto b = TimeManager::EventHunterTimeChange.subscribe([&](float) { order.push_back("hunter"); });
        timeManager().UnpauseGame();
        EXPECT_EQ(timeManager().PropTimeScale(), c.prop);
        EXPECT_EQ(timeManager().HunterTimeScale(), c.hunter);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        if (c.pauses > 0) {
            EXPECT_EQ(order, (std::vector<std::string>{"prop", "hunter"}));
        } else {
            EXPECT_TRUE(order.empty()) << "nothing was paused, so nothing is restored";
        }
    }
}

TEST_F(Fixture, PauseAndUnpauseRestoreTheSavedScalesAndTheGlobalScaleToOne) {
    // The global 0.5 is not among the saved scales: after the unpause it is 1, while the unit
    // scales return to 1 and 0.
    engine::Time::setTimeScale(0.5f);
    timeManager().SetPropTimeScale(1.0f);
    timeManager().SetHunterTimeScale(0.0f);
    timeManager().PauseGame();
    timeManager().UnpauseGame();
    EXPECT_EQ(timeManager().PropTimeScale(), 1.0f);
    EXPECT_EQ(timeManager().HunterTimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Fixture, UnitDeltaTimesFollowTheirScales) {
    // One 0.1 s frame gives the props 0.1 * 0 = 0 and the hunters 0.1 * 1 = 0.1. The fixed step
    // stays 0.02, whatever the frame's length.
    frame(0.1f);
    timeManager().SetPropTimeScale(0.0f);
    timeManager().SetHunterTimeScale(1.0f);
    EXPECT_FLOAT_EQ(timeManager().PropDeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(timeManager().HunterDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(timeManager().HunterFixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace hideaway
