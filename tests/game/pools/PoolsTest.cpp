/*
 * Tests the pools that lend out props, characters and bot names for a round and take them back.
 * Object pools are made from templates; they start with one instance per template, grow when
 * nothing suitable is free, and accept a second return of the same object without listing it
 * twice. The player's own dummy, hunter and tails unit are kept outside the bot queues and rebuilt
 * when the chosen skin changes. The names pool works alike with strings, making up new ones when
 * it runs dry, and the last tests follow the list of who is still alive.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/events/ShopEvents.h"
#include "game/levels/Level.h"
#include "game/levels/PropKind.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/DummiesPoolWithSelected.h"
#include "game/pools/DummyHunterPool.h"
#include "game/pools/NamesPool.h"
#include "game/pools/PropsPool.h"
#include "game/pools/TailsBotsPool.h"
#include "game/stages/MenuStage.h"
#include "game/units/ModelPart.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

class PoolsTest : public testing::UnitsWorld {
protected:
    // Only the type and the shown name differ between templates; the rest is the shared crate, so
    // a test can tell instances apart by kind alone.
    static engine::Prefab PropTemplate(const char* type) {
        PropDefinition definition = Crate();
        definition.type = type;
        definition.name = type;
        return CharacterTemplates::MakePropPrefab(definition);
    }

    PropsPool& MakePropsPool(std::vector<engine::Prefab> templates) {
        // The component is added to an active object and gets its templates afterwards. The pool
        // fills itself at its first frame, so tests run one frame before they count.
        auto& pool = engine.createObject("Props Pool").addComponent<PropsPool>();
        pool.initialObjects = std::move(templates);
        return pool;
    }

    static engine::Prefab Skin(const char* name) {
        return CharacterTemplates::MakeDummyPrefab(CharacterSkin{name, {}, "cap"});
    }

    DummyHunterPool& MakeDummyHunterPool() {
        engine::GameObject& object = engine.createObject("Dummy Hunter Pool");
        // Inactive until all templates are assigned. This pool fills its bot queues as soon as it
        // is activated, and would find no templates if it were active from the start.
        object.setActive(false);
        auto& pool = object.addComponent<DummyHunterPool>();
        pool.dummies = {Skin("EMO"), Skin("PUNK")};
        pool.defaultHunterTemplate = CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOT", {}, "cap"});
        pool.selectedDummyTemplate = Skin("BOY");
        pool.selectedHunterTemplate = CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOY", {}, "cap"});
        object.setActive(true);
        return pool;
    }
};

TEST_F(PoolsTest, ASecondPoolOfTheSameKindRemovesItselfAtItsFirstFrame) {
    PropsPool& first = MakePropsPool({PropTemplate("vase")});
    PropsPool& second = MakePropsPool({PropTemplate("lamp")});
    // A Ref turns false when its object is destroyed, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> secondObject(&second.gameObject());
    frames(1);
    EXPECT_EQ(PropsPool::Instance(), &first);
    EXPECT_FALSE(secondObject);
    // One vase and no lamp: the second pool's templates must not end up in the first.
    EXPECT_EQ(first.AvailableCount(), 1);
}

TEST_F(PoolsTest, APropsPoolHandsOutRandomlyGrowsWhenEmptyAndGetsEverythingBack) {
    PropsPool& pool = MakePropsPool({PropTemplate("vase"), PropTemplate("lamp")});
    frames(1);
    ASSERT_EQ(pool.AvailableCount(), 2);
    for (const auto& prop : pool.CreatedObjects()) EXPECT_FALSE(prop->gameObject().activeSelf());

    std::vector<Prop*> taken;
    // Two props are free at the start. Draws 1 and 2 use them up, draw 3 adds two more, and draw 5
    // another two, which makes six created and one left over.
    for (int i = 0; i < 5; ++i) taken.push_back(pool.GetObject());
    for (Prop* prop : taken) EXPECT_TRUE(prop->gameObject().activeSelf());
    EXPECT_EQ(pool.CreatedObjects().size(), 6u);  // three fills of both templates
    EXPECT_EQ(std::set<Prop*>(taken.begin(), taken.end()).size(), 5u);

    for (Prop* prop : taken) {
        // Moves the prop out from under the pool and away from the origin, as a round would, so
        // that the checks below show both being put back.
        prop->transform().setParent(nullptr);
        prop->transform().setPosition({3, 0, 3});
        // ResetProp also hands the prop back to its pool; no ReturnObject call is needed for the
        // count of 6.
        prop->ResetProp();
    }
    pool.ReturnObject(taken[0]);  // twice: listed once
    // Five came back and one was never taken. A double listing would give 7, and the same prop
    // could then go to two players.
    EXPECT_EQ(pool.AvailableCount(), 6);
    for (const auto& prop : pool.CreatedObjects()) {
        EXPECT_FALSE(prop->gameObject().activeSelf());
        EXPECT_EQ(prop->transform().parent(), &pool.transform());
        EXPECT_EQ(prop->transform().position(), glm::vec3(0.0f));
    }
}

// A disguise stands among its own kind: with a level that places two vases and a clock, only vases are handed
// out, the pool growing when none is free; a kind placed once serves when no kind is placed twice; a level of
// kinds the pool lacks takes any disguise.
TEST_F(PoolsTest, DisguisesAreDrawnAmongTheKindsTheCurrentLevelPlaces) {
    PropsPool& pool = MakePropsPool({PropTemplate("vase"), PropTemplate("lamp"), PropTemplate("clock")});
    frames(1);
    auto kindOf = [](const Prop* prop) { return prop->getComponent<PropKind>()->type; };
    struct Case {
        std::vector<std::string> placed;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {{"vase", "clock", "vase"}, {"vase"}}, {{"clock", "lamp"}, {"clock", "lamp"}}, {{"lamp"}, {"lamp"}},
        {{"sofa"}, {"vase", "lamp", "clock"}}, {{}, {"vase", "lamp", "clock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.placed));
        // Describes a level through its placed objects alone; the pool reads their kinds from the
        // PropKind components.
        Level::Setup setup;
        std::vector<engine::GameObject*> placed;
        for (const std::string& type : c.placed) {
            engine::GameObject& object = engine.createObject(type);
            object.addComponent<PropKind>(type);
            setup.levelPropTransforms.emplace_back(&object.transform());
            placed.push_back(&object);
        }
        engine::GameObject& levelObject = engine.createObject("Level");
        levelObject.addComponent<Level>(std::move(setup));
        std::vector<Prop*> taken;
        std::set<std::string> kinds;
        // Where any disguise will do, every free one is taken, so every kind shows.
        const int draws = c.expected.size() == 3 ? pool.AvailableCount() : 7;
        for (int i = 0; i < draws; ++i) {
            taken.push_back(pool.GetObject());
            ASSERT_NE(taken.back(), nullptr);
            kinds.insert(kindOf(taken.back()));
        }
        EXPECT_EQ(kinds, c.expected);
        // Returned before the level goes away, so that the next case finds all disguises free
        // again.
        for (Prop* prop : taken) pool.ReturnObject(prop);
        // Destroyed at once and not at the end of a frame: no frame runs between cases, and the
        // old level would still be the current one.
        engine.destroyImmediate(levelObject);
        for (engine::GameObject* object : placed) engine.destroyImmediate(*object);
    }
}

TEST_F(PoolsTest, APoolWithoutTemplatesGivesNothingAndSaysSo) {
    PropsPool& pool = MakePropsPool({});
    frames(1);
    engine::LogCapture log;
    // Growing cannot help when there is nothing to copy, so callers have to expect null here.
    EXPECT_EQ(pool.GetObject(), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
}

TEST_F(PoolsTest, TheDummyHunterPoolQueuesBotsBySkinAndKeepsThePlayersApart) {
    DummyHunterPool& pool = MakeDummyHunterPool();
    // Read without running a frame, so the queues are filled during activation.
    EXPECT_EQ(pool.QueuedCount("EMO"), 1);
    EXPECT_EQ(pool.QueuedCount("PUNK"), 1);
    ASSERT_NE(pool.DefaultHunter(), nullptr);
    EXPECT_EQ(pool.DefaultHunter()->gameObject().name(), "BOT Hunter");
    EXPECT_FALSE(pool.DefaultHunter()->gameObject().activeSelf());
    EXPECT_EQ(pool.SelectedDummy(), nullptr);  // the shop's choice arrives after a frame

    frames(2);
    ASSERT_NE(pool.SelectedDummy(), nullptr);
    ASSERT_NE(pool.SelectedHunter(), nullptr);
    EXPECT_EQ(pool.SelectedDummy()->gameObject().name(), "Selected dummy");
    EXPECT_EQ(pool.SelectedHunter()->gameObject().name(), "Selected hunter");
    EXPECT_FALSE(pool.SelectedDummy()->gameObject().activeSelf());

    // One round: the player's dummy, five bots (more than the queues hold), then everyone back.
    std::vector<Dummy*> round{pool.GetSelectedDummy()};
    for (int i = 0; i < 5; ++i) round.push_back(pool.GetDummyDict());
    for (Dummy* dummy : round) ASSERT_TRUE(dummy && dummy->gameObject().activeSelf());
    // Six different objects: the player's dummy plus five bots, of which two were queued and three
    // had to be made.
    EXPECT_EQ(std::set<Dummy*>(round.begin(), round.end()).size(), 6u);
    EXPECT_EQ(pool.QueuedCount(), 0);
    Hunter* hunter = pool.GetHunter();
    EXPECT_TRUE(hunter->gameObject().activeSelf());

    for (Dummy* dummy : round) {
        dummy->transform().setParent(nullptr);
        // The dummy finds its own way back to the pool, the player's one included; the loop does
        // not treat it differently.
        dummy->ReturnToPool();
    }
    pool.ReturnDummy(round[1]);  // twice: queued once
    pool.ReturnHunter(hunter);
    // Five and not six: the player's dummy goes back to its own place, which the next line checks,
    // and the second return of a bot adds nothing.
    EXPECT_EQ(pool.QueuedCount(), 5);
    EXPECT_EQ(pool.SelectedDummy(), round[0]);
    for (Dummy* dummy : round) {
        EXPECT_FALSE(dummy->gameObject().activeSelf());
        EXPECT_EQ(dummy->transform().parent(), &pool.transform());
    }
    EXPECT_FALSE(hunter->gameObject().activeSelf());
    EXPECT_EQ(pool.GetHunter(), hunter);  // the one bot hunter serves every round
}

TEST_F(PoolsTest, ChoosingAnotherSkinReplacesThePlayersInstancesAtOnce) {
    DummyHunterPool& pool = MakeDummyHunterPool();
    frames(2);
    // Held as Refs, because the old instances are about to be destroyed and the checks must be
    // able to ask for that.
    const engine::Ref<Dummy> oldDummy(pool.SelectedDummy());
    const engine::Ref<Hunter> oldHunter(pool.SelectedHunter());

    pool.SelectCharacter(Skin("SHORTY"),
                         CharacterTemplates::MakeHunterPrefab(CharacterSkin{"SHORTY", {}, "horns"}));
    ASSERT_NE(pool.SelectedDummy(), oldDummy.get());
    ASSERT_NE(pool.SelectedHunter(), oldHunter.get());
    EXPECT_EQ(pool.SelectedDummy()->gameObject().name(), "Selected dummy");
    // The new instances are there straight after the call, while the old ones are gone only once a
    // frame has passed.
    frames(1);
    EXPECT_FALSE(oldDummy);
    EXPECT_FALSE(oldHunter);
    // The two bots are untouched: a change of skin concerns the player's instances alone.
    EXPECT_EQ(pool.QueuedCount(), 2);
}

// The tails half: bots queued by look, growing when a look runs dry, the player's one unit kept apart and
// rebuilt when the skin changes.
TEST_F(PoolsTest, TheTailsPoolQueuesLooksKeepsThePlayersUnitApartAndRebuildsItOnANewSkin) {
    engine::GameObject& object = engine.createObject("Tails Bots Pool");
    // Kept inactive until tailBots and selectedTemplate are set, as the queues are filled on
    // activation.
    object.setActive(false);
    auto& pool = object.addComponent<TailsBotsPool>();
    const auto look = [](const char* name) {
        return CharacterTemplates::MakeTailsPlayerPrefab(CharacterSkin{name, {}, "cap"});
    };
    pool.tailBots = {look("EMO"), look("PUNK")};
    pool.selectedTemplate = look("BOY");
    object.setActive(true);
    EXPECT_EQ(pool.QueuedCount(), 2);
    EXPECT_EQ(pool.SelectedTailsPlayer(), nullptr);  // the shop's choice arrives after a frame
    frames(2);
    ASSERT_NE(pool.SelectedTailsPlayer(), nullptr);
    EXPECT_EQ(pool.SelectedTailsPlayer()->gameObject().name(), TailsBotsPool::SelectedName);

    std::vector<TailsPlayer*> round{pool.GetSelectedTailsPlayer()};
    for (int i = 0; i < 5; ++i) round.push_back(pool.GetTailsDict());
    for (TailsPlayer* unit : round) ASSERT_TRUE(unit && unit->gameObject().activeSelf());
    EXPECT_EQ(std::set<TailsPlayer*>(round.begin(), round.end()).size(), 6u);
    EXPECT_EQ(pool.CreatedCount(), 5) << "the five bots; the player's unit is not a bot";
    for (TailsPlayer* unit : round) {
        // Moves the unit out from under the pool, so that the parent check below proves that
        // returning it puts it back.
        unit->transform().setParent(nullptr);
        pool.ReturnTailsPlayer(unit);
    }
    pool.ReturnTailsPlayer(round[1]);  // twice: queued once
    EXPECT_EQ(pool.QueuedCount(), 5);
    for (TailsPlayer* unit : round) {
        EXPECT_FALSE(unit->gameObject().activeSelf());
        EXPECT_EQ(unit->transform().parent(), &pool.transform());
    }

    const engine::Ref<TailsPlayer> old(pool.SelectedTailsPlayer());
    pool.SelectCharacter(look("SHORTY"));
    // Replaced before any frame has run, so a round that starts right away already gets the new
    // look.
    ASSERT_NE(pool.SelectedTailsPlayer(), old.get());
    frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(pool.QueuedCount(), 5);
}

// The feature piece tells the skins apart.
std::string FeatureOf(const engine::Component* unit) {
    if (!unit) return "none";
    std::vector<ModelPart*> parts;
    unit->gameObject().getComponentsInChildren<ModelPart>(parts, true);
    for (const ModelPart* part : parts)
        if (!part->feature.empty()) return part->feature;
    return "";
}

TEST_F(PoolsTest, ThePlayersDummyAndHunterWearTheShopsSelectedSkinAndTheBotHunterItsOwnLook) {
    engine::GameObject& object = engine.createObject("Dummy Hunter Pool");
    object.setActive(false);
    auto& pool = object.addComponent<DummyHunterPool>();
    pool.dummies = {Skin("EMO"), Skin("PUNK")};
    pool.defaultHunterTemplate = CharacterTemplates::MakeHunterPrefab(CharacterSkin{"SEEKER", {}, "mohawk"});
    const char* features[] = {"cap", "crown", "horns"};
    for (const char* feature : features) {
        CharacterParameters skin;
        skin.characterName = feature;
        skin.dummy = CharacterTemplates::MakeDummyPrefab(CharacterSkin{feature, {}, feature});
        skin.hunter = CharacterTemplates::MakeHunterPrefab(CharacterSkin{feature, {}, feature});
        pool.playerSkins.push_back(std::move(skin));
    }
    // Supplies the chosen index through a function instead of the shop. Index 1 is the second
    // skin, "crown".
    pool.selectedSkinIndex = [] { return 1; };
    object.setActive(true);
    frames(2);
    EXPECT_EQ(FeatureOf(pool.GetSelectedDummy()), "crown");
    EXPECT_EQ(FeatureOf(pool.GetSelectedHunter()), "crown");
    EXPECT_EQ(FeatureOf(pool.GetHunter()), "mohawk");

    // No frame runs before the checks, so the pool has to change the skin while the event is being
    // raised. Index 2 is "horns", the last of the three.
    ShopEvents::CharacterSelected.raise(2);
    EXPECT_EQ(FeatureOf(pool.GetSelectedDummy()), "horns");
    EXPECT_EQ(FeatureOf(pool.GetSelectedHunter()), "horns");
    // A skin the list does not have leaves the look as it is.
    ShopEvents::CharacterSelected.raise(3);
    EXPECT_EQ(FeatureOf(pool.GetSelectedDummy()), "horns");
}

TEST_F(PoolsTest, TheDummyOnlyPoolBehavesTheSame) {
    engine::GameObject& object = engine.createObject("Dummies Pool");
    object.setActive(false);
    auto& pool = object.addComponent<DummiesPoolWithSelected>();
    pool.dummies = {Skin("EMO")};
    pool.selectedDummyTemplate = Skin("BOY");
    object.setActive(true);
    frames(2);
    Dummy* selected = pool.GetSelectedDummy();
    Dummy* first = pool.GetDummyDict();
    Dummy* second = pool.GetDummyDict();  // the queue grows
    ASSERT_TRUE(selected && first && second);
    EXPECT_NE(first, second);
    for (Dummy* dummy : {selected, first, second}) pool.ReturnDummy(dummy);
    // One dummy was there at the start and one was added when the queue ran empty; both wait under
    // their skin's name now.
    EXPECT_EQ(pool.QueuedCount("EMO"), 2);
    // The player's dummy must not sit in a queue under its own name either, or a bot could be
    // handed the player's figure.
    EXPECT_EQ(pool.QueuedCount("Selected dummy"), 0);
}

class NamesPoolTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Declared after engine, which it is created from.
    NamesPool& pool = engine.createObject("Names").addComponent<NamesPool>();
};

TEST_F(NamesPoolTest, ReadsOneCleanNamePerLine) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
        // Counts warnings per load and not per line: the control-character case drops two names,
        // and still one warning is expected.
        int warnings;
    };
    const Case cases[] = {
        {"every line ending", "Ann\r\nBob\rCid\nDee", {"Ann", "Bob", "Cid", "Dee"}, 0},
        {"blank lines and spaces", "\n  Ann  \n\n\t\nBob\n", {"Ann", "Bob"}, 0},
        {"long names are cut", "Bartholomew the Brave\n", {"Bartholomew the"}, 1},
        {"cut between characters", "Zoë Zoë Zoë Zoë Zoë\n", {"Zoë Zoë Zoë Zoë"}, 1},
        {"control characters", "An\x01n\nBob\x7f\nCid\n", {"Cid"}, 1},
        {"repeats and the player", "Ann\nYOU\nAnn\nBob\n", {"Ann", "Bob"}, 1},
        {"nothing usable", "\n\n", {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        pool.SetNamesFromText(c.text);
        // Compares order as well as content, so the names must stay in the order of the text. The
        // "Zoë" case is cut by characters and not by bytes: the 15 characters it keeps take 19
        // bytes in UTF-8.
        EXPECT_EQ(pool.Names(), c.names);
        EXPECT_EQ(log.count(engine::LogType::Warning), c.warnings);
        EXPECT_EQ(log.count(engine::LogType::Error), 0);
    }
}

// The only pooled name goes out first. After that numbers are tried from 1 upwards, and 2 is
// skipped because "Player 2" is already in use, giving 1, 3 and 4.
TEST_F(NamesPoolTest, ADryPoolMakesUpNamesThatClashWithNoOther) {
    pool.SetNames({"Player 2"});
    std::set<std::string> seen;
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(seen.insert(pool.GetRandomName()).second);
    EXPECT_EQ(seen, (std::set<std::string>{"Player 1", "Player 2", "Player 3", "Player 4"}));
    // Making up a name is ordinary operation and must not fill the log.
    EXPECT_TRUE(log.lines().empty());

    // A returned name is used again before a new one is made up, so the next draw is "Player 3"
    // and the one after it goes on with 5.
    pool.ReturnName("Player 3");
    EXPECT_EQ(pool.GetRandomName(), "Player 3");
    EXPECT_EQ(pool.GetRandomName(), "Player 5");
}

TEST_F(NamesPoolTest, ThePlayersNameIsNeverPooled) {
    engine.tick(0.02f);
    pool.SetNames({"Ann"});
    // Neither the player's name nor an empty one may enter the pool, where a bot could later draw
    // it.
    pool.ReturnName(NamesPool::PlayerName());
    pool.ReturnName("");
    EXPECT_EQ(pool.Names(), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(NamesPool::PlayerName(), "YOU");
}

TEST(NamesFileTest, AMissingFileLeavesMadeUpNamesWithOneLine) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Names");
    // The path must be set before activation, since that is when the pool reads its file. The log
    // capture starts before it as well, to catch the warning.
    object.setActive(false);
    auto& pool = object.addComponent<NamesPool>();
    pool.textFile = "/nonexistent/names.txt";
    engine::LogCapture log;
    object.setActive(true);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(pool.Names().empty());
    EXPECT_EQ(pool.GetRandomName(), "Player 1");
}

TEST(NamesFileTest, AnOversizedFileIsRefusedUnreadWithOneLine) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("hideaway_names_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        const std::string line = "Ann\n";
        // 1200000 lines of 4 bytes are 4800000 bytes, just over the limit of 4194304. The inner
        // block closes the stream, so all of it is on disk before the pool looks.
        for (int i = 0; i < 1200000; ++i) out << line;  // 4.8 MB
    }
    engine::Engine engine;
    auto& pool = engine.createObject("Names").addComponent<NamesPool>();
    engine::LogCapture log;
    EXPECT_FALSE(pool.LoadNames(file));
    // Removed before the ASSERT, which could otherwise leave the test early and the file behind.
    std::filesystem::remove(file);
    ASSERT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains("more than the limit of 4194304"));
    // Had any of the file been read, "Ann" would be here.
    EXPECT_TRUE(pool.Names().empty());
    EXPECT_EQ(pool.GetRandomName(), "Player 1");
}

TEST(NamesFileTest, TheShippedNamesAreManyCleanAndDistinct) {
    engine::Engine engine;
    engine::GameObject& object = engine.createObject("Names");
    object.setActive(false);
    auto& pool = object.addComponent<NamesPool>();
    pool.textFile = std::string(HIDEAWAY_SOURCE_DIR) + "/assets/names.txt";
    engine::LogCapture log;
    object.setActive(true);
    // Not one line may be logged. Names that are cut, repeated or hold control characters each
    // bring a warning, so silence shows that the shipped list has none of them.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_GE(pool.Names().size(), 60u);
}

class CharactersNamesListTest : public testing::UnitsWorld {
protected:
    // Creates the shared list and returns it by reference, so that the member below can be bound
    // in its initialiser.
    static CharactersNamesList& Init() {
        CharactersNamesList::Init();
        return *CharactersNamesList::Instance();
    }
    CharactersNamesList& list = Init();
};

TEST_F(CharactersNamesListTest, APunchedPropsParticipantIsListedAsDeadUntilTheNextMenu) {
    Dummy& dummy = MakeDummy();
    dummy.SetMyName("Pip");
    Prop& prop = MakeParticipant({0, 0, 0});
    MakeParticipant({4, 0, 0});
    // Links the prop to the dummy called "Pip". The list knows names only, so this link is how a
    // hit on the prop finds the entry to change.
    prop.SetMyDummy(&dummy);
    list.AddName("YOU", true);
    list.AddName("Pip", true);

    prop.TakeDamage();
    std::vector<CharactersNamesList::Entry> entries(list.begin(), list.end());
    // The hit entry stays in its place with its flag set to false, and the other one is untouched.
    EXPECT_EQ(entries, (std::vector<CharactersNamesList::Entry>{{"YOU", true}, {"Pip", false}}));

    // Clearing happens during the event itself; the count is checked without running a frame.
    MenuStage::EventStageStart.raise();
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(CharactersNamesListTest, ANameAddedTwiceIsReportedAndKept) {
    list.AddName("Pip", false);
    engine::LogCapture log;
    list.AddName("Pip", true);
    EXPECT_EQ(list.Count(), 1);
    // The first status, false, wins: the second call asked for true and must not revive the entry.
    EXPECT_FALSE(list.StatusOf("Pip"));
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace hideaway
