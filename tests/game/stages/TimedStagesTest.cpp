#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "game/levels/Level.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/ui/RoundTimerText.h"

namespace hideaway {
namespace {

// A round whose stage durations come from remote values, with the HUD countdown on a canvas.
class TimedStagesTest : public testing::GameFixture {
protected:
    TimedStagesTest() {
        cloud.SetReadyToUse(true);
        cloud.SetRemoteLoaded(true);
        engine::GameObject& hud = engine::createUIObject("Hud");
        hud.addComponent<engine::Canvas>();
        roundTimer = &RoundTimerText::Create(hud.transform());
    }

    void MakeLevel(float hidePlayer, float hideBot, float seekBot, float seekPlayer) {
        cloud.RemoteConfig().SetActivated(RemoteKeys::TimeForHide, static_cast<double>(hidePlayer));
        cloud.RemoteConfig().SetActivated(RemoteKeys::TimeForHideBot, static_cast<double>(hideBot));
        cloud.RemoteConfig().SetActivated(RemoteKeys::TimeForSeekBot, static_cast<double>(seekBot));
        cloud.RemoteConfig().SetActivated(RemoteKeys::TimeForSeek, static_cast<double>(seekPlayer));
        engine.createObject("Level").addComponent<Level>();
    }

    bool HudShown() const {
        return roundTimer->baseObject->activeInHierarchy() && roundTimer->text->enabled();
    }

    CloudServicesManager& cloud = engine.createObject("Cloud").addComponent<CloudServicesManager>();
    RoundTimerText* roundTimer = nullptr;
};

// A hide stage without time still plays out in order: it is announced while it is the current stage, the seek
// stage follows it, and the HUD ends up counting the seek stage down rather than the hide stage's empty one.
TEST_F(TimedStagesTest, AHideStageWithoutTimeStillHandsOverToTheSeekStageInOrder) {
    const struct {
        Stages hide;
        Stages seek;
        float hideTime;
    } cases[] = {
        {Stages::HidePlayer, Stages::SeekBot, 0.0f},  {Stages::HidePlayer, Stages::SeekBot, -5.0f},
        {Stages::HidePlayer, Stages::SeekBot, NAN},   {Stages::HideBot, Stages::SeekPlayer, 0.0f},
        {Stages::HideBot, Stages::SeekPlayer, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(StageName(c.hide)) + " " + std::to_string(c.hideTime));
        MakeLevel(c.hideTime, c.hideTime, 45.0f, 45.0f);
        std::vector<std::string> starts;
        auto record = [&](const char* name) {
            starts.push_back(name);
            starts.push_back(std::string(StageName(controller->CurrentStage())));
        };
        auto a = HideStagePlayer::EventStageStart.subscribe([&] { record("HidePlayer started, current"); });
        auto b = HideStageBot::EventStageStart.subscribe([&] { record("HideBot started, current"); });
        auto d = SeekStageBot::EventStageStart.subscribe([&] { record("SeekBot started, current"); });
        auto e = SeekStagePlayer::EventStageStart.subscribe([&] { record("SeekPlayer started, current"); });

        frame();
        controller->ChangeStage(c.hide);
        for (int i = 0; i < 3; ++i) frame();

        const std::string hide(StageName(c.hide));
        const std::string seek(StageName(c.seek));
        EXPECT_EQ(starts, (std::vector<std::string>{hide + " started, current", hide,
                                                    seek + " started, current", seek}));
        EXPECT_EQ(controller->CurrentStage(), c.seek);
        EXPECT_TRUE(HudShown()) << "the HUD counts the seek stage down";
        EXPECT_EQ(roundTimer->text->text(), "00:44");

        controller->ForceChangeStage(Stages::Menu);
        engine.destroy(Level::Current()->gameObject());
        frame();
    }
}

}  // namespace
}  // namespace hideaway
