#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/GameFixture.h"
#include "game/levels/Level.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/ui/RoundTimerText.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/Popup.h"
#include "game/widgets/PopupLauncher.h"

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

// An offer that pays at once, as a video that is ready and plays out within the launch would.
class GrantAtOnce : public Popup {
public:
    void Launch() override { RoundEvents::ApplyExtraSeconds.raise(10.0f); }
};

// The extra seconds are for looking further: the hunter's stick has to be there for all of them, whichever
// comes first, the popup's showing or its grant.
TEST_F(TimedStagesTest, TheHunterSteersThroughTheExtraSeconds) {
    MakeLevel(5.0f, 5.0f, 45.0f, 2.0f);
    FixedJoystick& joystick = FixedJoystick::Create(nullptr);
    const engine::Canvas* stick = joystick.getComponentInParent<engine::Canvas>();
    ASSERT_NE(stick, nullptr);
    GrantAtOnce& offer = engine.createObject("Offer").addComponent<GrantAtOnce>();
    engine.createObject("Popups").addComponent<PopupLauncher>(
        std::vector<NamedPopup>{{"Get Extra Seconds", engine::Ref<Popup>(offer)}});
    frame();
    controller->ChangeStage(Stages::SeekPlayer);
    for (int i = 0; i < 3 * 60; ++i) frame();  // the two seconds of seeking are over
    ASSERT_EQ(PopupLauncher::Instance()->LaunchCount("Get Extra Seconds"), 1);
    for (float t = 0.0f; t < 9.0f; t += 1.0f / 60.0f) {
        ASSERT_EQ(controller->CurrentStage(), Stages::SeekPlayer) << t << " s into the extra time";
        ASSERT_TRUE(stick->enabled()) << t << " s into the extra time";
        frame();
    }
    engine::UIInput& input = engine::UIInput::current();
    const glm::vec2 press{540, 400};
    input.pointerDown(press);
    input.pointerMove(press + glm::vec2(0, 120));
    input.processInput();
    EXPECT_GT(glm::length(joystick.MappedDirection()), 0.5f) << "the stick takes the finger";
    input.pointerUp(press);
    input.processInput();
    for (int i = 0; i < 2 * 60; ++i) frame();
    EXPECT_EQ(controller->CurrentStage(), Stages::Lose) << "ten seconds, then the round is lost";
}

}  // namespace
}  // namespace hideaway
