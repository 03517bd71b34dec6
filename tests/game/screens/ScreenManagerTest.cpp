/*
 * Checks how the screen manager answers stage events, and in what order it hides, disables,
 * enables and shows screens. Test canvases and screens write each of these steps into a shared
 * journal, which the tests compare entry by entry. A test adds its screens first, then makes the
 * manager, then raises stage events or asks for a change directly. One screen can be given a long
 * show, to test changes that interrupt it.
 */
#include "game/screens/ScreenManager.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/tools/Waiters.h"

namespace hideaway {
namespace {

// Points to the entries of the running test's fixture and is null between tests. Canvases and
// screens reach the journal through it without knowing the fixture.
std::vector<std::string>* journal = nullptr;

void Note(std::string entry) {
    if (journal) journal->push_back(std::move(entry));
}

// Tells the journal when its screen is switched on and off.
class JournalCanvas : public engine::Canvas {
public:
    // The base call comes first, so the entry is written once the canvas has done its own
    // enabling.
    void onEnable() override {
        engine::Canvas::onEnable();
        Note("enable " + gameObject().name());
    }
    void onDisable() override { Note("disable " + gameObject().name()); }
};

// A screen that writes its hide and show into the journal; with `showSeconds` its show plays that long.
class JournalScreen : public Screen {
public:
    // With the default of zero seconds the loop in PlayShow is never entered, so the show finishes
    // without waiting for a frame.
    JournalScreen(hideaway::ScreenType type, float showSeconds) : type(type), showSeconds(showSeconds) {}
    hideaway::ScreenType ScreenType() const override { return type; }

    // The entry is written as soon as Hide is called, before the base routine is returned. The
    // show entry is written inside the coroutine, so it appears when that body runs.
    engine::Routine Hide() override {
        Note("hide " + gameObject().name());
        return Screen::Hide();
    }
    engine::Routine Show() override { return PlayShow(); }

    float shownFor = 0.0f;
    bool showFinished = false;

private:
    engine::Routine PlayShow() {
        Note("show " + gameObject().name());
        // Reset on each show, so the value measures the latest show and not the sum of several.
        shownFor = 0.0f;
        while (shownFor < showSeconds) {
            // If the routine is stopped while waiting here, neither shownFor nor showFinished
            // changes again. The interruption test relies on this.
            co_await engine::nextFrame;
            shownFor += engine::Time::deltaTime();
        }
        showFinished = true;
    }

    hideaway::ScreenType type;
    float showSeconds;
};

class ScreenManagerTest : public ::testing::Test {
protected:
    ScreenManagerTest() { journal = &entries; }
    // Cleared before the members are destroyed, so anything a canvas notes while the engine is
    // torn down is dropped instead of being written into a vector that no longer exists.
    ~ScreenManagerTest() override { journal = nullptr; }

    JournalScreen& AddScreen(const char* name, hideaway::ScreenType type, float showSeconds = 0.0f) {
        engine::GameObject& object = engine::createStretchedUIObject(name, nullptr);
        auto& canvas = object.addComponent<JournalCanvas>();
        // Switched off so that the screen starts hidden. Whatever this writes into the journal is
        // cleared when the manager is made.
        canvas.setEnabled(false);
        auto& screen = object.addComponent<JournalScreen>(type, showSeconds);
        screens.emplace_back(screen);
        return screen;
    }

    // Call this after all the AddScreen calls, since the manager is given the list here. The
    // journal is cleared afterwards, so a test sees just the entries of its own changes.
    ScreenManager& MakeManager() {
        manager = &engine.createObject("Screens").addComponent<ScreenManager>(screens);
        entries.clear();
        return *manager;
    }

    // Every screen of the usual scene but the shop; the result screen's show lasts three seconds.
    void AddGameScreens() {
        using hideaway::ScreenType;
        AddScreen("Start", ScreenType::Start);
        AddScreen("Wheel", ScreenType::LocationsRoulette);
        AddScreen("Roll", ScreenType::Roll);
        AddScreen("Hide", ScreenType::Hide);
        AddScreen("Seek", ScreenType::Seek);
        AddScreen("Win", ScreenType::Win, 3.0f);
        AddScreen("Lose", ScreenType::Lose);
        AddScreen("Tails", ScreenType::Tails);
    }

    std::vector<std::string> ShownScreens() const {
        std::vector<std::string> shown;
        for (const auto& screen : screens) {
            // Skips empty entries, which the duplicate test puts into the list on purpose.
            if (screen && screen->IsShown()) shown.push_back(screen->gameObject().name());
        }
        return shown;
    }

    void Frames(int n) { engine.tickFrames(n, 1.0f / 60.0f); }

    engine::Engine engine;
    std::vector<std::string> entries;
    std::vector<engine::Ref<Screen>> screens;
    ScreenManager* manager = nullptr;
};

TEST_F(ScreenManagerTest, TheFirstChangeOnlyShowsItsScreen) {
    AddGameScreens();
    MakeManager();
    EXPECT_TRUE(ShownScreens().empty()) << "the manager leaves the canvases alone at creation";
    EXPECT_EQ(manager->CurrentScreen(), nullptr);

    MenuStage::EventStageStart.raise();
    // There is no earlier screen, so no hide or disable entry comes first. The canvas is enabled
    // before the show begins, so the show plays on a visible screen.
    EXPECT_EQ(entries, (std::vector<std::string>{"enable Start", "show Start"}));
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Start"});
    EXPECT_EQ(manager->CurrentScreen(), manager->GetScreen(ScreenType::Start));
}

TEST_F(ScreenManagerTest, ChangingToTheShownScreenHidesAndShowsItAgain) {
    AddGameScreens();
    MakeManager().ChangeScreen(ScreenType::Start);
    entries.clear();

    // Start is already current, yet the whole sequence runs again and its show starts anew,
    // instead of the request being ignored.
    MenuStage::EventStageStart.raise();
    EXPECT_EQ(entries,
              (std::vector<std::string>{"hide Start", "disable Start", "enable Start", "show Start"}));
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Start"});
}

TEST_F(ScreenManagerTest, EachStageShowsItsScreenAndStagesOfOneScreenShareOneCallback) {
    AddGameScreens();
    MakeManager();
    // Twelve stage events lead to eight screens. The player and bot versions of hide and seek
    // share a screen, and so do the normal and tails results.
    const std::pair<engine::Event<>*, const char*> table[] = {
        {&MenuStage::EventStageStart, "Start"},      {&LocationsRouletteStage::EventStageStart, "Wheel"},
        {&RollStage::EventStageStart, "Roll"},       {&TailsStage::EventStageStart, "Tails"},
        {&HideStagePlayer::EventStageStart, "Hide"}, {&HideStageBot::EventStageStart, "Hide"},
        {&SeekStageBot::EventStageStart, "Seek"},    {&SeekStagePlayer::EventStageStart, "Seek"},
        {&WinStage::EventStageStart, "Win"},         {&TailsWinStage::EventStageStart, "Win"},
        {&LoseStage::EventStageStart, "Lose"},       {&TailsLoseStage::EventStageStart, "Lose"},
    };
    for (const auto& [stageStart, screen] : table) {
        stageStart->raise();
        EXPECT_EQ(ShownScreens(), std::vector<std::string>{screen}) << "after the stage of " << screen;
        EXPECT_EQ(manager->CurrentScreen()->gameObject().name(), screen);
    }

    const ScreenManager::StageCallback* hide = &manager->StageChangedEventHandler(ScreenType::Hide);
    // The addresses are compared, not the behaviour: a callback is already kept for Hide, so the
    // new one is ignored and the same object comes back.
    EXPECT_EQ(&manager->StageChangedEventHandler(ScreenType::Hide, [] { Note("another"); }), hide);
    EXPECT_NE(&manager->StageChangedEventHandler(ScreenType::Seek), hide);
    // One kept callback per type: calling the kept hide callback is what both hide stages do.
    (*hide)();
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Hide"});
}

TEST_F(ScreenManagerTest, ACallbackGivenFirstIsTheOneKept) {
    AddGameScreens();
    MakeManager();
    int calls = 0;
    // Shop has no screen here, so the counter shows that the given callback runs. The later call
    // without one returns the same callback, which makes two calls.
    const auto& kept = manager->StageChangedEventHandler(ScreenType::Shop, [&calls] { ++calls; });
    kept();
    manager->StageChangedEventHandler(ScreenType::Shop)();
    EXPECT_EQ(calls, 2);
}

TEST_F(ScreenManagerTest, AChangeDuringALongShowStopsItAndTheOldScreenEndsDark) {
    AddGameScreens();
    MakeManager();
    // The cast is valid because AddScreen creates nothing but JournalScreen objects.
    auto* win = static_cast<JournalScreen*>(manager->GetScreen(ScreenType::Win));
    WinStage::EventStageStart.raise();
    Frames(60);  // one of its three seconds
    ASSERT_TRUE(manager->IsChanging()) << "the win screen is still showing";
    // Taken before the change, to be compared after the extra frames. At 60 frames it is about one
    // second of the three.
    const float shownFor = win->shownFor;
    EXPECT_GT(shownFor, 0.9f);
    entries.clear();

    MenuStage::EventStageStart.raise();
    EXPECT_EQ(entries, (std::vector<std::string>{"hide Win", "disable Win", "enable Start", "show Start"}));
    EXPECT_FALSE(manager->IsChanging());
    // Five seconds, longer than the whole show, so a show that was still running would have
    // finished by now.
    Frames(300);
    EXPECT_FALSE(win->showFinished);
    EXPECT_EQ(win->shownFor, shownFor) << "the stopped show never resumes";
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Start"});
}

TEST_F(ScreenManagerTest, TwoChangesInOneFrameLeaveOnlyTheLastScreenShown) {
    AddGameScreens();
    MakeManager();
    // The win show lasts three seconds and is cut off by the next event in the same frame. The 240
    // frames that follow are four seconds, enough for it to finish if it were still alive.
    WinStage::EventStageStart.raise();
    LoseStage::EventStageStart.raise();
    MenuStage::EventStageStart.raise();
    Frames(240);
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Start"});
    EXPECT_FALSE(static_cast<JournalScreen*>(manager->GetScreen(ScreenType::Win))->showFinished);
}

TEST_F(ScreenManagerTest, AnUnknownTypeChangesNothing) {
    AddGameScreens();
    MakeManager().ChangeScreen(ScreenType::Win);
    // Half a second into the three-second show, so there is a running routine that the failed
    // change could disturb.
    Frames(30);
    entries.clear();
    engine::LogCapture log;

    manager->ChangeScreen(ScreenType::Shop);
    EXPECT_TRUE(entries.empty());
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains("Shop"));
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Win"});
    EXPECT_TRUE(manager->IsChanging()) << "the running show goes on";
    EXPECT_EQ(manager->CurrentScreen()->gameObject().name(), "Win");
}

TEST_F(ScreenManagerTest, DuplicateTypesAreLoggedAndTheFirstIsKept) {
    AddScreen("Start", ScreenType::Start);
    AddScreen("Second Start", ScreenType::Start);
    // Accounts for the second of the two errors expected below; the first is for the duplicate
    // type.
    screens.emplace_back();  // a destroyed or never set entry
    engine::LogCapture log;
    MakeManager();
    EXPECT_EQ(log.count(engine::LogType::Error), 2);
    EXPECT_TRUE(log.contains("two screens of type Start"));
    EXPECT_EQ(manager->GetScreen(ScreenType::Start)->gameObject().name(), "Start");
}

TEST_F(ScreenManagerTest, ShowImmediatelySwapsCanvasesWithoutTheScreensRoutines) {
    AddGameScreens();
    // The sequence is passed as a function, replacing the usual one. The journal then holds canvas
    // entries alone, with no hide or show, and the first change has nothing to disable.
    MakeManager().ChangeScreen(ScreenType::Start, &ScreenChangeSequence::ShowImmediately);
    manager->ChangeScreen(ScreenType::Win, &ScreenChangeSequence::ShowImmediately);
    EXPECT_EQ(entries, (std::vector<std::string>{"enable Start", "disable Start", "enable Win"}));
    EXPECT_EQ(ShownScreens(), std::vector<std::string>{"Win"});
}

TEST_F(ScreenManagerTest, OnlyTheFirstManagerTakesTheStages) {
    AddGameScreens();
    MakeManager();
    // It gets the same screens as the first manager, so if it listened to the stages too, Start
    // would be switched twice and the journal would hold extra entries.
    engine::Engine::get().createObject("Second").addComponent<ScreenManager>(screens);
    entries.clear();
    MenuStage::EventStageStart.raise();
    EXPECT_EQ(entries, (std::vector<std::string>{"enable Start", "show Start"}));
}

}  // namespace
}  // namespace hideaway
