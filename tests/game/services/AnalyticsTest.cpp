/*
 * Checks which analytics events each player action produces and how events reach a file. The
 * catalogue pairs a call with the events it must log; one test runs it with the cloud services
 * ready and another without, when nothing may be logged. RecordingSink turns events into short
 * texts so that whole sequences can be compared at once. The sink is shared by the whole process,
 * so each test that sets one also takes it away again.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/CloudServicesManager.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// Each event as "Name(Param=value,...)", parameters in the order they were logged.
struct RecordingSink : AnalyticsSink {
    std::vector<std::string> events;
    // Numbers stay bare and strings are quoted, so Number=2 and Number="2" do not compare equal.
    // An event without parameters becomes its name with empty brackets.
    void Write(const AnalyticsEvent& event) override {
        std::string text = event.name + "(";
        for (size_t i = 0; i < event.parameters.size(); ++i) {
            const AnalyticsParameter& p = event.parameters[i];
            // The comma goes in front of each parameter but the first.
            text += (i ? "," : "") + p.name + "=";
            if (const auto* number = std::get_if<int64_t>(&p.value)) {
                text += std::to_string(*number);
            } else {
                // std::get throws if the value is neither a number nor a string, so another type
                // cannot slip through unseen.
                text += '"' + std::get<std::string>(p.value) + '"';
            }
        }
        events.push_back(text + ")");
    }
};

class AnalyticsTest : public ::testing::Test {
protected:
    // Member initialisers run before this body, so the sink already exists when it is handed over.
    AnalyticsTest() { Analytics::SetSink(sink); }
    ~AnalyticsTest() override { Analytics::SetSink(nullptr); }

    // Declared before cloud, whose initialiser needs a living engine.
    engine::Engine engine;
    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    // Shared with Analytics, so the test can go on reading the events it has recorded.
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

// One player action, the call that logs it and the exact events expected from it.
struct CatalogueCase {
    const char* action;
    // Runs only when a test calls it, so the same table serves with the services ready and not
    // ready.
    std::function<void()> log;
    // The order is part of the expectation, and an extra or missing event also fails the
    // comparison.
    std::vector<std::string> expected;
};

// The player has 1000 coins in every case with a balance; rewards name the balance once they land.
std::vector<CatalogueCase> Catalogue() {
    using namespace AnalyticsEvents;
    // Rewards are passed with the balance before them, and the event adds the two: 200 on 1000
    // gives 1200. The double reward takes the single amount, so 300 is logged as 600 with a
    // balance of 1600. A purchase differs: its second argument is already the balance afterwards
    // and is logged unchanged. The position of the advertisement event varies, after the money for
    // a continue but before it for a double reward, so entries must not be reordered to look
    // alike.
    return {
        {"play", [] { StartGame(); }, {R"(Start_Game(Button="Start"))"}},
        {"play as hunter",
         [] { StartGameAsHunter(); },
         {R"(Start_Game(Button="Hunter"))", R"(Ads_Shown(Type="Rewarded",Placement="HunterButton"))"}},
        {"shop button", [] { ButtonClicked("Shop"); }, {R"(Button_Clicked(Name="Shop"))"}},
        {"continue", [] { ContinueReward(200, 1000); }, {"Got_Money(Amount=200,Balance=1200)"}},
        {"continue after interstitial",
         [] { ContinueAfterInterstitial(250, 1000); },
         {"Got_Money(Amount=250,Balance=1250)",
          R"(Ads_Shown(Type="Interstitial",Placement="ContinueButton"))"}},
        {"continue after rewarded",
         [] { ContinueAfterRewarded(40, 1000); },
         {"Got_Money(Amount=40,Balance=1040)", R"(Ads_Shown(Type="Rewarded",Placement="ContinueButton"))"}},
        {"double reward",
         [] { DoubleReward(300, 1000); },
         {R"(Ads_Shown(Type="Rewarded",Placement="X2Button"))", "Got_Money(Amount=600,Balance=1600)"}},
        {"chest skin", [] { ChestRewardSkin(); }, {R"(ChestReward(Reward="Skin"))"}},
        {"chest money",
         [] { ChestRewardMoney(500, 1000); },
         {R"(ChestReward(Reward="Money"))", "Got_Money(Amount=500,Balance=1500)"}},
        {"chest key", [] { ChestRewardKey(); }, {R"(ChestReward(Reward="Key"))"}},
        {"chest by video",
         [] { ChestOfferAdsAccepted(); },
         {R"(ChestOffer(Type="Ads",State="Accepted"))",
          R"(Ads_Shown(Type="Rewarded",Placement="ChestOpen"))"}},
        {"free chest", [] { ChestOfferFreeAccepted(); }, {R"(ChestOffer(Type="Free",State="Accepted"))"}},
        {"free chest skipped",
         [] { ChestOfferDeclined(true); },
         {R"(ChestOffer(Type="Free",State="Declined"))"}},
        {"chest skipped", [] { ChestOfferDeclined(false); }, {R"(ChestOffer(Type="Ads",State="Declined"))"}},
        {"extra seconds no", [] { ExtraSecondsDeclined(); }, {R"(ExtraSecondsOffer(State="Declined"))"}},
        {"extra seconds yes",
         [] { ExtraSecondsAccepted(); },
         {R"(ExtraSecondsOffer(State="Accepted"))",
          R"(Ads_Shown(Type="Rewarded",Placement="ApplyExtraSeconds"))"}},
        {"money offer shown", [] { MoneyOfferShown(); }, {R"(Money_Amount_Offer_Event(State="Shown"))"}},
        {"money offer closed",
         [] { MoneyOfferDeclined(); },
         {R"(Money_Amount_Offer_Event(State="Declined"))"}},
        {"money offer watched",
         [] { MoneyOfferRewarded(100, 1000); },
         {"Got_Money(Amount=100,Balance=1100)", R"(Money_Amount_Offer_Event(State="AdsAccepted"))",
          R"(Ads_Shown(Type="Rewarded",Placement="MoneyAmountOffer"))"}},
        {"hunter offer shown", [] { HunterOfferShown(2); }, {R"(Hunter_Mode_Offer(State="Shown",Number=2))"}},
        {"hunter offer closed",
         [] { HunterOfferDeclined(2); },
         {R"(Hunter_Mode_Offer(State="Declined",Number=2))"}},
        {"hunter offer watched",
         [] { HunterOfferAccepted(3, true); },
         {R"(Ads_Shown(Type="Rewarded",Placement="HunterModeOffer"))",
          R"(Hunter_Mode_Offer(State="Accepted",Number=3))"}},
        {"hunter offer taken free",
         [] { HunterOfferAccepted(1, false); },
         {R"(Hunter_Mode_Offer(State="Accepted",Number=1))"}},
        {"rate yes", [] { RateUs(true); }, {R"(Rate_Us(Response="Yes"))"}},
        {"rate no", [] { RateUs(false); }, {R"(Rate_Us(Response="No"))"}},
        {"welcome back shown", [] { SessionOfferShown(); }, {R"(Session_Money_Offer(State="Shown"))"}},
        {"welcome back closed", [] { SessionOfferDeclined(); }, {R"(Session_Money_Offer(State="Declined"))"}},
        {"welcome back watched",
         [] { SessionOfferRewarded(250, 1000); },
         {R"(Session_Money_Offer(State="AdsAccepted"))",
          R"(Ads_Shown(Type="Rewarded",Placement="SessionMoneyOffer"))",
          "Got_Money(Amount=250,Balance=1250)"}},
        {"bubble shown", [] { BubbleShown(); }, {R"(Bubble_RV_Event(State="Shown"))"}},
        {"bubble watched",
         [] { BubbleRewarded(500, 1000); },
         {"Got_Money(Amount=500,Balance=1500)", R"(Ads_Shown(Type="Rewarded",Placement="Bubble"))",
          R"(Bubble_RV_Event(State="Clicked"))"}},
        {"skin bought",
         [] { SkinBought(800, 200, "DADDY"); },
         {"Spend_Money(Amount=800,Balance=200)", R"(Buy_Skin(ID="DADDY"))"}},
        {"skin selected", [] { SkinSelected("EMO"); }, {R"(Set_Up_Skin(ID="EMO"))"}},
        {"wheel", [] { WheelLocation(4); }, {"Wheel_Location(ID=4)"}},
        {"hunter arrow", [] { ShowHunterArrow(); }, {"Show_Hunter_Arrow()"}},
        {"hide as prop", [] { LevelStart(Role::Stuff); }, {R"(Level_Start(Role="Stuff"))"}},
        {"hide as hunter", [] { LevelStart(Role::Hunter); }, {R"(Level_Start(Role="Hunter"))"}},
        {"tails", [] { LevelStart(Role::Tail); }, {R"(Level_Start(Role="Tail"))"}},
        {"round end advertisement",
         [] { LevelEndInterstitial(); },
         {R"(Ads_Shown(Type="Interstitial",Placement="LevelEnd"))"}},
        {"prop wins", [] { LevelEnd(true, true); }, {R"(Level_End(Role="Stuff",State="Win"))"}},
        {"hunter loses", [] { LevelEnd(false, false); }, {R"(Level_End(Role="Hunter",State="Lose"))"}},
    };
}

TEST_F(AnalyticsTest, EveryActionLogsItsEventsWithTheirParametersInOrder) {
    // Without this the helpers log nothing and every comparison would fail.
    cloud.SetReadyToUse(true);
    for (const CatalogueCase& c : Catalogue()) {
        // Names the action in a failure message, since all cases share the same assertion.
        SCOPED_TRACE(c.action);
        // Each case is compared on its own, without the events of those before it.
        sink->events.clear();
        c.log();
        EXPECT_EQ(sink->events, c.expected);
    }
}

TEST_F(AnalyticsTest, NothingIsLoggedWhileTheServicesAreNotReady) {
    cloud.SetRemoteLoaded(true);  // activation alone does not make the services ready
    for (const CatalogueCase& c : Catalogue()) {
        SCOPED_TRACE(c.action);
        // The sink is not cleared between cases, so a single event from any action is enough to
        // fail the check at the end.
        c.log();
    }
    EXPECT_TRUE(sink->events.empty());
}

// Logs straight through Analytics::LogEvent; this test creates no engine and no cloud services.
TEST(AnalyticsSinkTest, WritesOneJsonLinePerEventWithParametersInTheirOrder) {
    // The process id keeps test runs that happen at the same time from sharing a file.
    const fs::path file =
        fs::temp_directory_path() / ("hideaway-analytics-" + std::to_string(::getpid()) + ".jsonl");
    // A file left behind under the same name could add lines and upset the count below.
    fs::remove(file);
    Analytics::SetOutput(file);
    Analytics::LogEvent("Ads_Shown",
                        {{"Type", std::string("Rewarded")}, {"Placement", std::string("Bubble")}});
    Analytics::LogEvent("Wheel_Location", {{"ID", int64_t{3}}});
    // Detaches the output before the file is read, and keeps later tests from writing to it.
    Analytics::SetSink(nullptr);

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    fs::remove(file);
    // Stops the test here if a line is missing, because both are accessed by index below.
    ASSERT_EQ(lines.size(), 2u);
    // Placement sorts before Type: a writer that sorted the names would fail here.
    EXPECT_EQ(lines[0].find(R"("params":{"Type":"Rewarded","Placement":"Bubble"})") != std::string::npos,
              true)
        << lines[0];
    // Parsing suits the second line, which has a single parameter. The first had to be compared as
    // text, because nlohmann::json sorts object keys by default and would hide their written
    // order.
    const auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Wheel_Location");
    EXPECT_EQ(second["params"]["ID"], 3);
    // The time differs on every run, so only its type is checked.
    EXPECT_TRUE(second["time"].is_number());
}

// The folder does not exist, so the file cannot be opened for writing.
TEST(AnalyticsSinkTest, AnUnwritableFileIsReportedOnceAndTheGameGoesOn) {
    Analytics::SetOutput("/nonexistent-folder-for-hideaway/analytics.jsonl");
    // Capturing starts after SetOutput, so the one warning counted has to come from logging an
    // event.
    engine::LogCapture log;
    Analytics::LogEvent("Show_Hunter_Arrow");
    // The second failure must stay silent; otherwise a long session would repeat the warning for
    // each event.
    Analytics::LogEvent("Show_Hunter_Arrow");
    Analytics::SetSink(nullptr);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace hideaway
