// The screens in the real game scene, driven by element name as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInput.h"
#include "game/loading/GameScene.h"
#include "game/loading/SceneLoading.h"
#include "game/screens/ScreenManager.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/ui/RoundTimerText.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

// Runs the whole game scene in an engine stepped at a fixed 60 frames a second, and checks which
// screen is up as the stages follow one another. A test loads the scene with a seed, clicks
// elements by name, advances frames and then compares the current stage with the type of the shown
// screen. The background-loading test skips the seeded load and enters through the loading scene
// instead. Preferences live in a temporary directory named after the process and the seed, which
// is closed and deleted between loads and at the end.
class GameScreensTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test, as the search over seeds does. An earlier preferences
    // directory is closed and deleted first, so progress saved by one round never leaks into the
    // next.
    void Load(uint32_t seed) {
        if (!dir.empty()) {
            engine::PlayerPrefs::close();
            fs::remove_all(dir);
        }
        // The process id keeps test processes running at once from sharing a directory, and the
        // seed separates the loads within one process.
        dir = fs::temp_directory_path() /
              ("hideaway-screens-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        fs::remove_all(dir);
        engine::PlayerPrefs::open(dir);
        // The seed is set before the scene is built, so that random draws made while building come
        // from it too.
        engine::Random::initState(seed);
        GameSceneSettings settings;
        settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
        engine.loadScene("Game", [&](engine::Scene& scene) { BuildGameScene(scene, settings); });
        Frames(2);
    }
    ~GameScreensTest() override {
        engine::PlayerPrefs::close();
        fs::remove_all(dir);
    }

    void Frames(int n) { engine.tickFrames(n, 1.0f / 60.0f); }
    Stages Stage() const { return GameStagesController::Instance()->CurrentStage(); }
    const char* Shown() const {
        // The manager may be missing, no screen may have been chosen yet, or the current one may
        // be hidden. All three cases read as "none".
        const Screen* screen =
            ScreenManager::Instance() ? ScreenManager::Instance()->CurrentScreen() : nullptr;
        return screen && screen->IsShown() ? ToString(screen->ScreenType()) : "none";
    }
    // Whether a press at the element's centre reaches it, as a finger would.
    static bool Pressable(const char* name) {
        const engine::RectTransform* rect = engine::UIInput::find(name);
        if (!rect) return false;
        const engine::Graphic* hit = engine::UIInput::current().raycast(rect->screenRect().center());
        // A graphic lying over the element takes the ray, so a covered element counts as not
        // pressable even though it exists.
        return hit && &hit->gameObject() == &rect->gameObject();
    }
    bool RunUntil(Stages stage, int maxFrames = 3000) {
        // The stage is checked before each frame, so no frame passes if it is already the wanted
        // one. The default limit of 3000 frames is 50 seconds of game time.
        for (int i = 0; i < maxFrames && Stage() != stage; ++i) Frames(1);
        return Stage() == stage;
    }

    fs::path dir;
    engine::Engine engine;
};

TEST_F(GameScreensTest, ABackgroundLoadShowsOnlyTheStartScreen) {
    // Built step by step behind the loading bar, nothing in the game scene awakes until it is swapped in.
    dir = fs::temp_directory_path() / ("hideaway-screens-" + std::to_string(::getpid()) + "-loading");
    // Leftovers of an earlier run with the same process id would otherwise count as saved
    // progress.
    fs::remove_all(dir);
    engine::PlayerPrefs::open(dir);
    // Consent is stored before the loading scene is built, so that the load can reach the game
    // without anyone pressing a button.
    engine::PlayerPrefs::setInt(SceneLoading::PrefGdprAccepted, 1);
    GameSceneSettings settings;
    settings.assetsDir = fs::path(HIDEAWAY_SOURCE_DIR) / "assets";
    engine.loadScene("Loading", [&](engine::Scene& scene) { BuildLoadingScene(scene, settings); });
    for (int i = 0; i < 2000 && engine.activeScene().name() != "Game"; ++i) Frames(1);
    ASSERT_EQ(engine.activeScene().name(), "Game");
    Frames(3);
    std::vector<std::string> shown;
    // Looks through the screens themselves rather than asking the manager, since a second canvas
    // left on by mistake would not show in the manager's current screen.
    for (const Screen* screen : engine.findObjectsOfType<Screen>(true)) {
        if (screen->IsShown()) shown.push_back(ToString(screen->ScreenType()));
    }
    EXPECT_EQ(shown, std::vector<std::string>{"Start"});
    EXPECT_TRUE(Pressable("Start Button"));
}

TEST_F(GameScreensTest, TwoPressesOfStartWithinOneFrameStartOneGame) {
    Load(1);
    ASSERT_STREQ(Shown(), "Start");
    ASSERT_TRUE(Pressable("Start Button"));
    int wheels = 0;
    engine::Subscription wheel = LocationsRouletteStage::EventStageStart.subscribe([&] { ++wheels; });

    engine::UIInput::current().click("Start Button");
    // No frame passes between the two clicks, so the second arrives before the engine has ticked
    // again. One wheel start is expected from both.
    engine::UIInput::current().click("Start Button");
    Frames(1);
    EXPECT_EQ(wheels, 1);
    EXPECT_EQ(Stage(), Stages::LocationsRoulette);
    EXPECT_STREQ(Shown(), "LocationsRoulette");
    EXPECT_FALSE(Pressable("Start Button")) << "the start screen went away with the press";

    Frames(2);
    // A late click, two frames on, must not start another wheel either, so the count stays at one.
    engine::UIInput::current().click("Start Button");
    Frames(1);
    EXPECT_EQ(wheels, 1);
}

TEST_F(GameScreensTest, EachStageOfARoundShowsItsScreen) {
    Load(2);
    engine::UIInput::current().click("Start Button");
    Frames(1);
    ASSERT_TRUE(RunUntil(Stages::Roll));
    EXPECT_STREQ(Shown(), "Roll");
    // The roll may lead to either hide stage, so this waits for the roll to end rather than for a
    // particular stage. Both hide stages share one screen, as do both seek stages.
    for (int i = 0; i < 2000 && Stage() == Stages::Roll; ++i) Frames(1);
    ASSERT_TRUE(Stage() == Stages::HidePlayer || Stage() == Stages::HideBot);
    EXPECT_STREQ(Shown(), "Hide");
    for (int i = 0; i < 3000 && (Stage() == Stages::HidePlayer || Stage() == Stages::HideBot); ++i) Frames(1);
    ASSERT_TRUE(Stage() == Stages::SeekBot || Stage() == Stages::SeekPlayer);
    EXPECT_STREQ(Shown(), "Seek");
}

TEST_F(GameScreensTest, AThirtySecondHideTimerCountsDownToZeroAndThenHides) {
    // The roll decides who hunts; look for a round that has the player hiding.
    bool hiding = false;
    // Stops at the first seed whose roll makes the player hide, leaving that scene loaded for the
    // rest of the test. Twelve seeds without one fail the assertion below.
    for (uint32_t seed = 1; seed <= 12 && !hiding; ++seed) {
        Load(seed);
        engine::UIInput::current().click("Start Button");
        Frames(1);
        for (int i = 0; i < 3000 && (Stage() == Stages::LocationsRoulette || Stage() == Stages::Roll); ++i)
            Frames(1);
        hiding = Stage() == Stages::HidePlayer;
    }
    ASSERT_TRUE(hiding);
    RoundTimerText* timer = RoundTimerText::Current();
    ASSERT_NE(timer, nullptr);

    std::vector<std::string> texts;
    // The limit is 2400 frames, or 40 seconds, which leaves ten to spare over the countdown, so a
    // stuck timer fails the test instead of hanging it.
    for (int i = 0; i < 40 * 60 && timer->baseObject->activeInHierarchy(); ++i) {
        const std::string& text = timer->text->text();
        // Keeps a text only when it differs from the last one, so some sixty frames of "00:29"
        // become one entry and a skipped or repeated second shows up in the comparison.
        if (texts.empty() || texts.back() != text) texts.push_back(text);
        Frames(1);
    }
    // The countdown takes its first frame off as it starts (the unit test of the text, with a timer started
    // before any frame, shows "00:30"), so in play the first second reads 00:29 at once.
    std::vector<std::string> expected;
    // Gives thirty entries from "00:29" down to "00:00", with a zero put in front of single
    // digits, as in "00:09".
    for (int s = 29; s >= 0; --s)
        expected.push_back(s >= 10 ? "00:" + std::to_string(s) : "00:0" + std::to_string(s));
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(timer->baseObject->activeInHierarchy());
    Frames(1);
    EXPECT_EQ(Stage(), Stages::SeekBot) << "the stage ends with its timer, a frame after the text";
}

}  // namespace
}  // namespace hideaway
