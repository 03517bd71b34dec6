/*
 * Covers what a prop weighs, how it dies, how stages lock its body and how it returns to its pool.
 * A prop's area comes from trigger volumes, its weight from that area together with the level's
 * settings, and its death is announced through static events and the shared count of active props.
 * The tests therefore record events in order and clear shared state, such as the player prop,
 * between cases. Stage starts are raised directly, without running a stage.
 */
#include "game/units/Prop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/levels/LevelPropInfo.h"
#include "game/levels/PolygonLocation.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/units/UnitsWorld.h"

namespace hideaway {
namespace {

using engine::RigidbodyConstraints;

// Adds area volumes to the common world. The volumes are centred on the origin, so props that
// should begin outside them are placed about 10 m away.
class PropTest : public testing::UnitsWorld {
protected:
    // An area volume of the given kind around the origin, as levels have them.
    engine::Collider& Area(AreaType type) {
        engine::GameObject& object = engine.createObject(engine::str("Area ", AreaTypeName(type)));
        object.setLayer(engine::Layers::Trigger);
        // The polygon and the 4 m wide box cover the same square, from -2 to 2 on X and Z, so the
        // location data agrees with the trigger that reports the entry.
        object.addComponent<PolygonLocation>(
            std::vector<glm::vec3>{{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, type);
        auto& box = object.addComponent<engine::BoxCollider>(glm::vec3(4.0f, 2.5f, 4.0f));
        box.setCenter({0.0f, 1.25f, 0.0f});
        box.setIsTrigger(true);
        return box;
    }
};

// The weight is settled in steps: a punched level prop weighs 0 and an untouched one the static
// weight. Otherwise the area picks 3 for a liked one and 7 for another, and the player's modifier
// multiplies the result, as in 3 * 1.5 = 4.5 and 7 * 1.5 = 10.5. Static props skip the modifier.
TEST_F(PropTest, WeightFollowsPunchStaticAreaAndPlayer) {
    MakeLevel({{"staticPropWeight", 2.0f},
               {"defaultPropWeight", 3.0f},
               {"anotherAreaPropWeight", 7.0f},
               {"playerWeightModifier", 1.5f}});
    struct Case {
        const char* name;
        std::vector<AreaType> likes;
        AreaType standsIn;  // Any: never entered an area
        bool isStatic, punched, player;
        float weight;
    };
    using enum AreaType;
    const Case cases[] = {
        {"level prop", {Kitchen}, Bedroom, true, false, false, 2.0f},
        {"level prop, punched", {Kitchen}, Kitchen, true, true, false, 0.0f},
        {"in its own area", {Toilet, Kitchen}, Kitchen, false, false, false, 3.0f},
        {"in another area", {Kitchen}, Bedroom, false, false, false, 7.0f},
        {"never in an area", {Kitchen}, Any, false, false, false, 7.0f},
        {"likes any area", {Any}, Bedroom, false, false, false, 3.0f},
        {"player in its own area", {Kitchen}, Kitchen, false, false, true, 4.5f},
        {"player in another area", {Kitchen}, Bedroom, false, false, true, 10.5f},
        {"player level prop is not modified", {Kitchen}, Kitchen, true, false, true, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prop& prop = MakeProp({10, 0, 10}, Crate(c.likes));
        prop.SetIsStatic(c.isStatic);
        // The callback is called directly, so the area is entered although the prop stands at (10,
        // 0, 10), outside the volume.
        if (c.standsIn != Any) prop.onTriggerEnter(Area(c.standsIn));
        if (c.player) Prop::SetPlayerProp(&prop);
        // The one punched case is a static prop, so damage marks it without taking it through a
        // participant's death.
        if (c.punched) prop.TakeDamage();
        EXPECT_FLOAT_EQ(prop.GetMyWeight(), c.weight);
        // The player prop is static state and would outlive this case.
        Prop::SetPlayerProp(nullptr);
    }
}

TEST_F(PropTest, EnteringAnAreaVolumeSetsTheCurrentAreaAndLeavingKeepsIt) {
    Area(AreaType::Kitchen);
    Prop& prop = MakeParticipant({10, 0, 0});
    frames(2);
    // Two frames outside the volume leave the area at Any, so the change seen below comes from the
    // move into it.
    EXPECT_EQ(prop.MyCurrentArea(), AreaType::Any);
    prop.transform().setPosition({0, 0, 0});
    frames(2);
    EXPECT_EQ(prop.MyCurrentArea(), AreaType::Kitchen);
    prop.transform().setPosition({10, 0, 0});
    frames(2);
    // Leaving does not bring back Any: the last area entered stays current until another one
    // replaces it or the prop is reset.
    EXPECT_EQ(prop.MyCurrentArea(), AreaType::Kitchen);
}

// Records the round's events in the order they come.
class PropDeathTest : public PropTest {
protected:
    PropDeathTest() {
        // The entry captures the prop's state at the moment of the event, since dead and hidden
        // are set afterwards and could not be told apart later.
        subscriptions.push_back(Prop::EventPropDied.subscribe([this](Prop* p) {
            events.push_back(engine::str("died ", p->name(), p->IsDead() ? " dead" : " alive",
                                         p->gameObject().activeSelf() ? " shown" : " hidden"));
        }));
        subscriptions.push_back(
            Prop::EventPlayerDiedAsProp.subscribe([this] { events.push_back("player died"); }));
        subscriptions.push_back(ActivePropsCounter::EventPropAmountChanged.subscribe(
            [this](int n) { events.push_back(engine::str("count ", n)); }));
        subscriptions.push_back(
            ActivePropsCounter::EventAllPropsDie.subscribe([this] { events.push_back("all died"); }));
    }

    std::vector<std::string> events;
    // Declared after the list of events and so destroyed before it, which keeps the handlers from
    // outliving the list they write to.
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(PropDeathTest, TheLastBotPropsDeathEndsTheRoundAfterTheCount) {
    Prop& prop = MakeParticipant({0, 0, 0});
    // Drops whatever was recorded while the participant joined, leaving just the events of the
    // death.
    events.clear();
    prop.TakeDamage();
    // The death is announced while the prop is still alive and shown, then the count falls, and
    // the end of the round comes last. Handlers of the first event can therefore still read a live
    // prop.
    EXPECT_EQ(events, (std::vector<std::string>{"died Crate alive shown", "count 0", "all died"}));
    EXPECT_TRUE(prop.IsDead());
    EXPECT_FALSE(prop.gameObject().activeSelf());
}

TEST_F(PropDeathTest, ThePlayersDeathNeverEndsTheRoundAsAHunterWin) {
    Prop& prop = MakeParticipant({0, 0, 0});
    prop.SetIsPlayer(true);
    Prop::SetPlayerProp(&prop);
    events.clear();
    prop.TakeDamage();
    // The count reaches 0 as it does for a bot, but "all died" does not follow when the player was
    // the one to die.
    EXPECT_EQ(events, (std::vector<std::string>{"died Crate alive shown", "player died", "count 0"}));
}

TEST_F(PropDeathTest, APropDiesOnlyOnce) {
    Prop& prop = MakeParticipant({0, 0, 0});
    // A second participant keeps the count above zero, so a double death would show as a count of
    // 0 rather than 1.
    MakeParticipant({3, 0, 0});
    events.clear();
    prop.TakeDamage();
    prop.TakeDamage();
    EXPECT_EQ(events, (std::vector<std::string>{"died Crate alive shown", "count 1"}));
    EXPECT_EQ(ActivePropsCounter::Instance()->ActiveProps(), 1);
}

TEST_F(PropDeathTest, ItsDummyFallsAsARagdollAboveWhereThePropDied) {
    Prop& prop = MakeParticipant({2, 0, 3});
    Dummy& dummy = MakeDummy();
    // The dummy is hidden beforehand, so it is the death that must show it again and place it 1 m
    // above the prop: (2, 0, 3) becomes (2, 1, 3).
    dummy.gameObject().setActive(false);
    prop.SetMyDummy(&dummy);
    prop.TakeDamage();
    EXPECT_TRUE(dummy.gameObject().activeSelf());
    EXPECT_EQ(dummy.transform().position(), glm::vec3(2, 1, 3));
    // The ragdoll does not have to be running straight after the damage; it is expected one frame
    // later.
    frames(1);
    EXPECT_TRUE(dummy.IsRagdoll());
}

// Hiding frees movement but locks rotation for both kinds of prop. Seeking leaves a throwable prop
// that way and freezes a fixed one completely.
TEST_F(PropTest, ConstraintsFollowTheStages) {
    struct Case {
        const char* name;
        bool throwable;
        engine::Event<>* stage;
        uint32_t constraints;
    };
    const Case cases[] = {
        {"throwable at creation", true, nullptr, RigidbodyConstraints::None},
        {"fixed at creation", false, nullptr, RigidbodyConstraints::FreezeAll},
        {"throwable, bots hide", true, &HideStageBot::EventStageStart, RigidbodyConstraints::FreezeRotation},
        {"fixed, player hides", false, &HideStagePlayer::EventStageStart,
         RigidbodyConstraints::FreezeRotation},
        {"throwable, bot seeks", true, &SeekStageBot::EventStageStart, RigidbodyConstraints::FreezeRotation},
        {"fixed, player seeks", false, &SeekStagePlayer::EventStageStart, RigidbodyConstraints::FreezeAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prop& prop = MakeProp({0, 0, 0}, Crate({AreaType::Any}, c.throwable));
        // A seek stage follows a hide stage here, so the fixed prop comes from FreezeRotation and
        // has to be frozen anew rather than just keep its state from creation.
        if (c.stage == &SeekStageBot::EventStageStart || c.stage == &SeekStagePlayer::EventStageStart) {
            HideStagePlayer::EventStageStart.raise();
        }
        if (c.stage) c.stage->raise();
        EXPECT_EQ(prop.Rigidbody()->constraints(), c.constraints);
        engine.destroyImmediate(prop.gameObject());
    }
}

TEST_F(PropTest, APropInThePoolIgnoresStageStarts) {
    Prop& prop = MakeProp({0, 0, 0});
    prop.gameObject().setActive(false);
    HideStageBot::EventStageStart.raise();
    // A throwable prop is created with no constraints, so None shows that the inactive prop did
    // not react to the stage start.
    EXPECT_EQ(prop.Rigidbody()->constraints(), RigidbodyConstraints::None);
}

TEST_F(PropTest, TheSeekStageSnapsTheModelBackOntoTheProp) {
    Prop& prop = MakeProp({0, 0, 0});
    // An offset such as an animation might leave behind; the seek start has to bring the model
    // back to the prop's own origin.
    prop.Animator()->transform().setLocalPosition({0.0f, 0.4f, 0.1f});
    SeekStageBot::EventStageStart.raise();
    EXPECT_EQ(prop.Animator()->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(PropTest, ResetPropPutsItBackInThePoolAsNew) {
    engine::GameObject& poolObject = engine.createObject("Props Pool");
    auto& pool = poolObject.addComponent<PropsPool>();
    pool.initialObjects = {CharacterTemplates::MakePropPrefab(Crate({AreaType::Kitchen}))};
    // Gives the pool a frame to start up and fill itself from the prefab before an object is asked
    // for.
    frames(1);
    ASSERT_EQ(PropsPool::Instance(), &pool);

    struct Case {
        const char* name;
        bool dies;
        int countAfter;
    };
    // The dead prop was counted down by its death; the other participant keeps the count at 1.
    const Case cases[] = {{"survivor", false, 0}, {"dead", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prop& prop = *pool.GetObject();
        // Detached, moved, made non-static and later put in another area, so that each of these
        // has something to be reset from.
        prop.transform().setParent(nullptr);
        prop.transform().setPosition({4, 0, 4});
        prop.SetIsStatic(false);
        ActivePropsCounter::Instance()->AddProp();
        if (c.dies) {
            MakeParticipant({20, 0, 20});  // so the death does not end the round
            prop.TakeDamage();
        }
        prop.onTriggerEnter(Area(AreaType::Bedroom));
        prop.ResetProp();
        EXPECT_EQ(ActivePropsCounter::Instance()->ActiveProps(), c.countAfter);
        // Takes out the other participant, which the reset leaves in the count.
        if (c.dies) ActivePropsCounter::Instance()->RemovePropNormally();
        EXPECT_TRUE(prop.IsStatic());
        EXPECT_FALSE(prop.IsPlayer());
        EXPECT_FALSE(prop.WasPunched());
        EXPECT_FALSE(prop.IsDead());
        EXPECT_EQ(prop.MyDummy(), nullptr);
        EXPECT_EQ(prop.MyCurrentArea(), AreaType::Any);
        EXPECT_EQ(prop.Rigidbody()->constraints(), RigidbodyConstraints::FreezeAll);
        EXPECT_FALSE(prop.gameObject().activeSelf());
        EXPECT_EQ(prop.transform().parent(), &poolObject.transform());
        EXPECT_EQ(prop.transform().position(), glm::vec3(0.0f));
        // The pool was made with one prop, so a count of 1 after each case means it came back
        // exactly once.
        EXPECT_EQ(pool.AvailableCount(), 1);
    }
}

TEST_F(PropTest, ALevelPropTakesWhatItIsFromItsCatalogueEntry) {
    engine::GameObject& object = engine.createObject("Fridge");
    object.addComponent<engine::BoxCollider>(glm::vec3(0.8f, 1.8f, 0.7f));
    auto& info = object.addComponent<LevelPropInfo>();
    info.areaTypes = {AreaType::Kitchen, AreaType::Dinner};
    info.isThrowable = false;
    CharacterTemplates::MakeLevelPropUnit(object);
    CharacterTemplates::MakeLevelPropUnit(object);  // twice is harmless

    std::vector<Prop*> props;
    object.getComponents(props);
    // The second call must find the existing Prop and not add another.
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->AreaTypes(), (std::vector<AreaType>{AreaType::Kitchen, AreaType::Dinner}));
    EXPECT_FALSE(props[0]->IsThrowable());
    // No stage has started and nothing made it a participant, so a level prop begins static and,
    // being fixed, entirely frozen.
    EXPECT_TRUE(props[0]->IsStatic());
    ASSERT_NE(props[0]->Rigidbody(), nullptr);
    EXPECT_EQ(props[0]->Rigidbody()->constraints(), RigidbodyConstraints::FreezeAll);

    engine::LogCapture log;
    CharacterTemplates::MakeLevelPropUnit(engine.createObject("Not a prop"));
    // An object without a catalogue entry has nothing to build a prop from; it yields one warning.
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

}  // namespace
}  // namespace hideaway
