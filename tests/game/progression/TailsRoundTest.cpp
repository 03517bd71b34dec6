// The tails round's rule, in a small arena of spawn points: the teams, who chases whom, when a tail changes
// hands, and how the stage judges the round when its time is up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/GameFixture.h"
#include "game/levels/Level.h"
#include "game/pools/CharactersNamesList.h"
#include "game/pools/NamesPool.h"
#include "game/pools/TailsBotsPool.h"
#include "game/progression/TailsGameplayController.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/units/CharacterCatalogue.h"
#include "game/units/CharacterTemplates.h"

namespace hideaway {
namespace {

class TailsRoundTest : public testing::GameFixture {
protected:
    TailsRoundTest() {
        CharactersNamesList::Init();
        auto& floor =
            engine.createObject("Floor").addComponent<engine::BoxCollider>(glm::vec3(200.0f, 1.0f, 200.0f));
        floor.gameObject().setLayer(engine::Layers::Floor);
        floor.setCenter({0.0f, -0.5f, 0.0f});
        engine::Prefab poolPrefab("Tails Bots Pool", [](engine::GameObject& root) {
            auto& pool = root.addComponent<TailsBotsPool>();
            const CharacterCatalogue skins = CharacterCatalogue::Fallback();
            for (const CharacterSkin& skin : skins.Skins())
                pool.tailBots.push_back(CharacterTemplates::MakeTailsPlayerPrefab(skin));
            pool.selectedTemplate =
                CharacterTemplates::MakeTailsPlayerPrefab(CharacterSkin{"YOU", {}, "cap"});
        });
        pool = engine.instantiate(poolPrefab).getComponent<TailsBotsPool>();
        names = &engine.createObject("Names Pool").addComponent<NamesPool>();
        names->SetNames({"Ann", "Bob", "Cid", "Dee", "Eve", "Fay", "Gus", "Hal"});
    }
    ~TailsRoundTest() override { CharactersNamesList::DestroyForTests(); }

    // Six spawn points far apart, so nothing changes hands until a test puts the units together.
    TailsGameplaySpawner& Spawn(bool playerAlwaysWithoutTail = true, uint32_t seed = 3) {
        engine::Random::initState(seed);
        engine::GameObject& level = engine.createObject("Arena");
        Level::Setup setup;
        setup.balance.SetField("tailsStageTime", 1.0f);
        level.addComponent<Level>(std::move(setup));
        engine::GameObject& spawnerObject = engine.createObject("Spawner", &level.transform());
        std::vector<engine::Ref<engine::Transform>> points;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& point = engine.createObject("Spawn Point", &spawnerObject.transform());
            point.transform().setPosition({10.0f * static_cast<float>(i), 0.0f, 50.0f});
            points.emplace_back(point.transform());
        }
        engine::Prefab prefab("Tails Gameplay Spawner", [&](engine::GameObject& root) {
            auto& s = root.addComponent<TailsGameplaySpawner>();
            s.spawnPoints = points;
            s.playerAlwaysWithoutTail = playerAlwaysWithoutTail;
        });
        spawner = engine.instantiate(prefab, &spawnerObject.transform()).getComponent<TailsGameplaySpawner>();
        gameplay = &level.addComponent<TailsGameplayController>();
        // Its first frame: the rule starts listening for every pick-up.
        frame();
        return *spawner;
    }

    // With the player always without a tail: bots 0 to 2 carry tails, bots 3 and 4 and the player do not.
    TailsPlayer& Unit(int index) const { return *spawner->AllPlayers()[static_cast<size_t>(index)]; }
    TailsPlayer& Player() const { return *spawner->Player(); }
    static void Place(TailsPlayer& unit, float x, float z = 0.0f) {
        unit.transform().setPosition({x, 0.0f, z});
    }

    TailsBotsPool* pool = nullptr;
    NamesPool* names = nullptr;
    TailsGameplaySpawner* spawner = nullptr;
    TailsGameplayController* gameplay = nullptr;
};

TEST_F(TailsRoundTest, TheTeamsAreEvenTheBotsOppositeThePlayerFirstAndEveryoneIsNamed) {
    int playerWithTail = 0;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TailsGameplaySpawner& s = Spawn(false, seed);
        const std::vector<TailsPlayer*> all = s.AllPlayers();
        ASSERT_EQ(all.size(), 6u);
        EXPECT_EQ(all.back(), s.Player());
        const bool player = s.Player()->HasTail();
        playerWithTail += player ? 1 : 0;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(all[static_cast<size_t>(i)]->HasTail(), i < 3 ? !player : player) << i;
        EXPECT_EQ(s.SelectPlayers(true, false).size(), 3u);
        EXPECT_EQ(s.Player()->MyName(), NamesPool::PlayerName());
        const CharactersNamesList& list = *CharactersNamesList::Instance();
        EXPECT_EQ(list.Count(), 6);
        for (const TailsPlayer* unit : all) EXPECT_EQ(list.StatusOf(unit->MyName()), unit->HasTail());
        s.ClearEverything();
        CharactersNamesList::Instance()->Clear();
    }
    // Even chances: over a dozen rounds both starts come up.
    EXPECT_GT(playerWithTail, 0);
    EXPECT_LT(playerWithTail, 12);
}

TEST_F(TailsRoundTest, WithPlayerAlwaysWithoutTailThePlayerStartsTailless) {
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        TailsGameplaySpawner& s = Spawn(true, seed);
        EXPECT_FALSE(s.Player()->HasTail());
        EXPECT_EQ(s.SelectPlayers(true, false).size(), 3u);
        s.ClearEverything();
        CharactersNamesList::Instance()->Clear();
    }
}

TEST_F(TailsRoundTest, TargetsAreHandedOutFromTheLastHunterToTheFirst) {
    Spawn();
    TailsPlayer &c0 = Unit(0), &c1 = Unit(1), &c2 = Unit(2), &h3 = Unit(3), &h4 = Unit(4), &you = Player();
    Place(c0, 0.0f);
    Place(c1, 10.0f);
    Place(c2, 20.0f);
    // All three hunters are nearest to c0; the player, last in the list, chooses first.
    Place(h3, -3.0f);
    Place(h4, -2.0f);
    Place(you, -1.0f);
    gameplay->RefreshTargets();
    EXPECT_EQ(you.NearestPlayer(), &c0);
    EXPECT_EQ(h4.NearestPlayer(), &c1);
    EXPECT_EQ(h3.NearestPlayer(), &c2);
    // Carriers flee from the nearest unit without a tail, which several may share.
    gameplay->RefreshEnemies();
    EXPECT_EQ(c0.NearestPlayer(), &you);
    EXPECT_EQ(c1.NearestPlayer(), &you);
    EXPECT_EQ(c2.NearestPlayer(), &you);
}

TEST_F(TailsRoundTest, ATailChangesHandsAtASquaredDistanceOfPointThreeAndNotBeyond) {
    // The largest offset whose square is still within the rule, and one past 0.31.
    float within = std::sqrt(0.3f);
    while (within * within > 0.3f) within = std::nextafter(within, 0.0f);
    ASSERT_EQ(within * within, 0.3f);  // exactly on the limit, so "below" and "at most" differ here
    const struct {
        const char* name;
        float offset;
        bool theft;
    } cases[] = {{"squared distance 0.3", within, true}, {"squared distance 0.31", std::sqrt(0.31f), false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TailsGameplaySpawner& s = Spawn();
        TailsPlayer &carrier = Unit(0), &you = Player();
        Place(carrier, 0.0f);
        Place(you, test.offset);
        gameplay->RefreshTargets();
        ASSERT_EQ(you.NearestPlayer(), &carrier);
        gameplay->RefreshTails();
        EXPECT_EQ(you.HasTail(), test.theft);
        EXPECT_EQ(carrier.HasTail(), !test.theft);
        EXPECT_EQ(carrier.IsStunned(), test.theft);
        EXPECT_EQ(CharactersNamesList::Instance()->StatusOf(you.MyName()), test.theft);
        s.ClearEverything();
        CharactersNamesList::Instance()->Clear();
    }
}

TEST_F(TailsRoundTest, SeveralTheftsInOneFrameEachMeetTargetsRefreshedAfterTheOneBefore) {
    Spawn();
    TailsPlayer &t = Unit(0), &x = Unit(1), &y = Unit(2), &h3 = Unit(3), &h4 = Unit(4), &you = Player();
    // The player's nearest carrier x is just out of reach; h3 is in reach of t and will land next to the
    // player with t's tail.
    Place(you, 0.0f);
    Place(x, 0.6f);
    Place(t, -0.7f);
    Place(h3, -0.35f);
    Place(h4, 20.0f);
    Place(y, 25.0f);
    gameplay->RefreshTargets();
    ASSERT_EQ(you.NearestPlayer(), &x);
    ASSERT_EQ(h3.NearestPlayer(), &t);

    gameplay->RefreshTails();
    EXPECT_EQ(gameplay->Thefts(), 2);
    EXPECT_FALSE(t.HasTail());
    EXPECT_FALSE(h3.HasTail());
    EXPECT_TRUE(you.HasTail());
    EXPECT_TRUE(x.HasTail());
    EXPECT_TRUE(t.IsStunned());
    EXPECT_TRUE(h3.IsStunned());
    // Each robbed unit was given the nearest carrier left to it when its thief picked up: h3 was the player's
    // (chosen first, from the last of the list), so t had x; h3 had the player.
    EXPECT_EQ(t.NearestPlayer(), &x);
    EXPECT_EQ(h3.NearestPlayer(), &you);
}

TEST_F(TailsRoundTest, AStunnedCarrierStaysATargetAndAStunnedThiefStealsNothing) {
    Spawn();
    TailsPlayer &c0 = Unit(0), &c1 = Unit(1), &h3 = Unit(3), &you = Player();
    Place(c0, 0.0f);
    Place(you, 2.0f);
    c0.StartStunRoutine(10.0f);
    gameplay->RefreshTargets();
    EXPECT_EQ(you.NearestPlayer(), &c0);

    Place(c1, 30.0f);
    Place(h3, 30.2f);
    gameplay->RefreshTargets();
    ASSERT_EQ(h3.NearestPlayer(), &c1);
    h3.StartStunRoutine(10.0f);
    gameplay->RefreshTails();
    EXPECT_TRUE(c1.HasTail());
    EXPECT_FALSE(h3.HasTail());
    EXPECT_FALSE(c1.IsStunned());
}

TEST_F(TailsRoundTest, WhenTheTimeIsUpThePlayersTailDecidesTheRound) {
    for (const bool withTail : {true, false}) {
        SCOPED_TRACE(withTail ? "the player holds a tail" : "the player holds none");
        int won = 0, lost = 0;
        auto w = TailsWinStage::EventStageStart.subscribe([&] { ++won; });
        auto l = TailsLoseStage::EventStageStart.subscribe([&] { ++lost; });
        Spawn();
        Player().SetTeam(withTail);
        Unit(0).SetTeam(!withTail);
        TailsGameplayController* rule = gameplay;
        controller->ChangeStage(Stages::Tails);
        frame();
        EXPECT_TRUE(rule->enabled());
        for (int i = 0; i < 90 && controller->CurrentStage() == Stages::Tails; ++i) frame();
        EXPECT_EQ(controller->CurrentStage(), withTail ? Stages::TailsWin : Stages::TailsLose);
        EXPECT_EQ(won, withTail ? 1 : 0);
        EXPECT_EQ(lost, withTail ? 0 : 1);
        EXPECT_FALSE(rule->enabled());
        // The result stage put every unit back.
        EXPECT_TRUE(spawner->AllPlayers().empty());
        EXPECT_EQ(pool->QueuedCount(), pool->CreatedCount());
        ASSERT_NE(pool->SelectedTailsPlayer(), nullptr);
        EXPECT_FALSE(pool->SelectedTailsPlayer()->gameObject().activeSelf());
        engine::destroy(spawner->transform().parent()->parent()->gameObject());
        frame();
        CharactersNamesList::Instance()->Clear();
    }
}

}  // namespace
}  // namespace hideaway
