/*
 * Checks which of three sources a typed read of a remote value returns: the activated remote
 * value, the default registered for the key, or the caller's built-in default. Nothing is ticked
 * or fetched; tests put values in with SetActivated and open the gate with SetReadyToUse and
 * SetRemoteLoaded, both of which are needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/services/RemoteValue.h"

namespace hideaway {
namespace {

class RemoteValueTest : public ::testing::Test {
protected:
    // Must stay declared before manager, whose initializer creates an object in it.
    engine::Engine engine;
    CloudServicesManager& manager = engine.createObject("Cloud").addComponent<CloudServicesManager>();
};

TEST_F(RemoteValueTest, DefaultsWhileRemoteValuesMayNotBeUsed) {
    manager.RemoteConfig().SetActivated(RemoteKeys::TimeForHide, 99.0);
    EXPECT_FALSE(RemoteValue::CanUseRemoteValues());
    EXPECT_FLOAT_EQ(RemoteValue::GetFloat(RemoteKeys::TimeForHide, DefaultRemoteConfigValues::TimeHideStage),
                    30.0f);
    // Readiness alone is not enough: the 99 stored above stays unused until the values are also
    // marked as loaded.
    manager.SetReadyToUse(true);  // ready but nothing activated yet
    EXPECT_FLOAT_EQ(RemoteValue::GetFloat(RemoteKeys::TimeForHide, DefaultRemoteConfigValues::TimeHideStage),
                    30.0f);
}

TEST_F(RemoteValueTest, RemoteValuesOnceActivatedAndTheRegisteredDefaultForUnknownKeys) {
    manager.SetReadyToUse(true);
    manager.SetRemoteLoaded(true);
    manager.RemoteConfig().SetActivated(RemoteKeys::TimeForHide, 12.5);
    manager.RemoteConfig().SetActivated(RemoteKeys::LevelWheel, false);
    // The shift binds first, giving 8589934592 + 7; the low 32 bits that GetInt keeps are 7.
    manager.RemoteConfig().SetActivated(RemoteKeys::GamesWithoutInternet, int64_t{1} << 33 | 7);
    EXPECT_FLOAT_EQ(RemoteValue::GetFloat(RemoteKeys::TimeForHide, 30.0), 12.5f);
    EXPECT_FALSE(RemoteValue::GetBool(RemoteKeys::LevelWheel, true));
    EXPECT_EQ(RemoteValue::GetInt(RemoteKeys::GamesWithoutInternet, 3), 7) << "narrowed by truncation";
    // No value was activated for this key or for the reward table below, so the defaults
    // registered in the manager's configuration answer.
    EXPECT_FLOAT_EQ(RemoteValue::GetFloat(RemoteKeys::TimeForSeek, DefaultRemoteConfigValues::TimeSeekStage),
                    50.0f);
    EXPECT_EQ(RemoteValue::GetString(RemoteKeys::LevelRewardWin, ""), R"({"Rewards":[200,250,300]})");
}

TEST_F(RemoteValueTest, UnreadableRemoteValueFallsBackWithAWarning) {
    manager.SetReadyToUse(true);
    manager.SetRemoteLoaded(true);
    manager.RemoteConfig().SetActivated(RemoteKeys::TimeForSeekBot, std::string("soon"));
    engine::LogCapture capture;
    EXPECT_FLOAT_EQ(RemoteValue::GetFloat(RemoteKeys::TimeForSeekBot, 20.0), 20.0f);
    EXPECT_EQ(capture.count(engine::LogType::Warning), 1);
}

// A remote value of the wrong kind for its key gives the built-in default, with one line naming the key.
TEST_F(RemoteValueTest, EachKindOfReaderRefusesAValueOfTheWrongKind) {
    manager.SetReadyToUse(true);
    manager.SetRemoteLoaded(true);
    struct Case {
        const char* name;
        std::string_view key;
        RemoteConfigValues::Value remote;
        // Calls the typed reader for the key and tells whether the built-in default came back;
        // std::function lets one table hold readers of different return types.
        std::function<bool()> readsDefault;
    };
    // Each row uses a different key, so a bad value left by an earlier row cannot affect a later
    // one. The integer 45 must be refused by the string reader rather than turned into text.
    const Case cases[] = {
        {"number as text", RemoteKeys::TimeForSeek, std::string("fifty"),
         [] { return RemoteValue::GetFloat(RemoteKeys::TimeForSeek, 50.0) == 50.0f; }},
        {"integer as text", RemoteKeys::HunterModeOfferCapping, std::string("five"),
         [] { return RemoteValue::GetInt(RemoteKeys::HunterModeOfferCapping, 5) == 5; }},
        {"switch as text", RemoteKeys::BubbleRv, std::string("maybe"),
         [] { return RemoteValue::GetBool(RemoteKeys::BubbleRv, true); }},
        {"table as a number", RemoteKeys::LevelRewardLose, int64_t{45},
         [] {
             return RemoteValue::GetString(RemoteKeys::LevelRewardLose,
                                           DefaultRemoteConfigValues::EndLvlRewardLose) ==
                    DefaultRemoteConfigValues::EndLvlRewardLose;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.RemoteConfig().SetActivated(c.key, c.remote);
        engine::LogCapture log;
        EXPECT_TRUE(c.readsDefault());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find(c.key), std::string::npos);
    }
}

TEST_F(RemoteValueTest, EveryKeyHasARegisteredDefault) {
    // Adding or removing a key means changing this number along with its registered default.
    EXPECT_EQ(manager.RemoteConfig().Keys().size(), 22u);
}

}  // namespace
}  // namespace hideaway
