/*
 * Checks the path from the JSON catalogues to finished characters: entries are parsed into skins
 * and prop definitions, these are turned into prefabs, and the instantiated objects are searched
 * for the parts, layers and references the game relies on. Parsing gathers its complaints in a
 * list supplied by the caller, so one bad entry does not stop the rest. The catalogue tests need
 * no engine, while the prefab tests get a fresh one each from the fixture. Tests that load the
 * shipped asset files also guard the data, so editing those files can fail them.
 */
#include "game/units/CharacterTemplates.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "game/common/PropJumpTrigger.h"
#include "game/units/CharacterPose.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"

namespace hideaway {
namespace {

// Built from the source directory given at compile time, so the tests find the assets whatever
// directory they are started from.
const std::string Assets = std::string(HIDEAWAY_SOURCE_DIR) + "/assets/";

TEST(CharacterCatalogueTest, TheShippedSkinsAreTheTwelveOfTheShopInOrder) {
    std::vector<std::string> problems;
    const CharacterCatalogue catalogue = CharacterCatalogue::Load(Assets + "characters.json", problems);
    // The message is evaluated only when the check fails, that is when the list has an entry, so
    // front() is never called on an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    std::vector<std::string> names;
    std::set<std::string> features;
    for (const CharacterSkin& skin : catalogue.Skins()) {
        names.push_back(skin.name);
        features.insert(skin.feature);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MIRO K2", "BORVIK", "BANANA", "TELLURIN", "CRYFACE", "PASKO",
                                               "BOY", "ZOMBIE", "DADDY", "EMO", "PUNK", "SHORTY"}));
    // The set drops repeats, so with the twelve names above this holds only if no two skins share
    // a feature.
    EXPECT_EQ(features.size(), 12u);
}

TEST(CharacterCatalogueTest, BadEntriesAreReportedAndLeftOut) {
    struct Case {
        const char* name;
        std::string json;
        std::vector<std::string> kept;
        size_t problems;
    };
    // Has no feature and still counts as good, so that field is optional; the name and the four
    // palette colours are given.
    const char* good =
        R"({"name": "A", "palette": {"skin": "#FFFFFF", "shirt": "#000000", "trousers": "#111111",
                           "hair": "#222222"}})";
    const std::string twoGood =
        std::string(R"({"characters": [)") + good + "," +
        R"({"name": "B", "feature": "cap", "palette": {"skin": "#FFFFFF", "shirt": "#000000",
                                    "trousers": "#111111", "hair": "#222222"}}]})";
    // Each rejected entry adds one problem, and a list that ends up with no skins adds another: a
    // lone bad colour gives 1 + 1 = 2, while a bad entry beside a good one gives 1. Text that does
    // not parse, or has no characters list, stops at a single problem. A repeated name is kept
    // once and reported once.
    const Case cases[] = {
        {"all good", twoGood, {"A", "B"}, 0},
        {"not json", "{", {}, 1},
        {"no list", R"({"skins": []})", {}, 1},
        {"entry not an object", std::string(R"({"characters": [3, )") + good + "]}", {"A"}, 1},
        {"bad colour",
         R"({"characters": [{"name": "A", "palette": {"skin": "white", "shirt": "#000000", "trousers": "#111111",
             "hair": "#222222"}}]})",
         {},
         2},  // the entry, then the empty catalogue
        {"no palette", R"({"characters": [{"name": "A"}]})", {}, 2},
        {"empty list", R"({"characters": []})", {}, 1},
        {"twice", std::string(R"({"characters": [)") + good + "," + good + "]}", {"A"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const CharacterCatalogue catalogue = CharacterCatalogue::Parse(c.json, "test", problems);
        std::vector<std::string> kept;
        for (const CharacterSkin& skin : catalogue.Skins()) kept.push_back(skin.name);
        EXPECT_EQ(kept, c.kept);
        EXPECT_EQ(problems.size(), c.problems);
    }
}

// The game falls back to one plain skin when no skin is usable; the log says why.
TEST(CharacterCatalogueTest, AnEmptyCharactersListIsReported) {
    std::vector<std::string> problems;
    // Has to exist before the parse, or the error would be logged with nobody capturing it.
    engine::LogCapture log;
    const CharacterCatalogue catalogue =
        CharacterCatalogue::Parse(R"({"characters": []})", "assets/characters.json", problems);
    EXPECT_TRUE(catalogue.Empty());
    // An assertion that stops the test, because the next check reads the first captured line and
    // there must be one.
    ASSERT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_EQ(log.lines()[0].text,
              "characters assets/characters.json: no usable character; the game plays with one plain skin");
    // The fallback is a separate catalogue with its single skin; the parsed one stays empty, so
    // callers have to choose between them.
    EXPECT_EQ(CharacterCatalogue::Fallback().Skins().size(), 1u);
}

class CharacterTemplatesTest : public ::testing::Test {
protected:
    engine::Engine engine;
};

TEST_F(CharacterTemplatesTest, TheDummyIsAJointedHumanoidOnTheCharacterLayer) {
    engine::GameObject& root =
        engine.instantiate(CharacterTemplates::MakeDummyPrefab(CharacterSkin{"PUNK", {}, "mohawk"}));
    EXPECT_EQ(root.name(), "PUNK");
    const Dummy& dummy = *root.getComponent<Dummy>();
    ASSERT_TRUE(dummy.animator && dummy.animated);
    std::vector<engine::Joint*> joints;
    root.getComponentsInChildren(joints);
    // A tree of n bodies has n - 1 joints. Together with the check that each joint has a connected
    // body, this catches a limb that was left loose.
    EXPECT_EQ(joints.size(), dummy.allRigidbodies.size() - 1);  // everything hangs from the pelvis
    for (const engine::Joint* joint : joints) EXPECT_NE(joint->connectedBody(), nullptr);
    for (const auto& body : dummy.allRigidbodies) {
        EXPECT_EQ(body->gameObject().layer(), engine::Layers::Character);
        EXPECT_NE(body->getComponent<engine::Collider>(), nullptr);
    }
    std::vector<ModelPart*> parts;
    root.getComponentsInChildren(parts);
    int features = 0;
    for (const ModelPart* part : parts) features += part->feature == "mohawk" ? 1 : 0;
    EXPECT_EQ(features, 1);
}

// The pieces a skin adds to the plain humanoid, written out so that two looks can be compared.
std::string FeatureSignature(engine::GameObject& root) {
    std::vector<ModelPart*> parts;
    root.getComponentsInChildren(parts);
    std::string signature;
    for (const ModelPart* part : parts) {
        // Pieces that belong to a skin's look are recognised by their object name, so renaming
        // those objects in the templates would leave every signature empty and make all looks
        // equal.
        if (part->gameObject().name() != "Feature") continue;
        const glm::vec3 at = part->transform().localPosition();
        // Covers shape, bone, width, height and position. Depth and colour stay out, so two skins
        // that differ only there count as the same look.
        signature += engine::str(GeometryShapeName(part->shape), part->bone, " ", part->size.x, "x",
                                 part->size.y, " @", at.x, ",", at.y, ",", at.z, "; ");
    }
    return signature;
}

TEST_F(CharacterTemplatesTest, EveryShippedSkinHasALookOfItsOwnThatMovesWithItsBody) {
    std::vector<std::string> problems;
    const CharacterCatalogue catalogue = CharacterCatalogue::Load(Assets + "characters.json", problems);
    // Spans the whole loop, so a warning logged while building any one skin fails the check at the
    // end.
    engine::LogCapture log;
    std::set<std::string> looks;
    for (const CharacterSkin& skin : catalogue.Skins()) {
        SCOPED_TRACE(skin.name);
        engine::GameObject& root = engine.instantiate(CharacterTemplates::MakeDummyPrefab(skin));
        looks.insert(FeatureSignature(root));
        std::vector<ModelPart*> parts;
        root.getComponentsInChildren(parts);
        for (const ModelPart* part : parts) {
            // Reads as an implication: a piece named Feature must ride on the head or the chest,
            // while the ordinary body parts may use any valid bone.
            EXPECT_TRUE(part->bone == CharacterPose::Head || part->bone == CharacterPose::Chest ||
                        part->gameObject().name() != "Feature");
            EXPECT_GE(part->bone, 0);
            EXPECT_LT(part->bone, CharacterPose::BoneCount);
        }
        const CharacterPose* pose = root.getComponent<CharacterPose>();
        ASSERT_NE(pose, nullptr);
        // The pose takes its triggers from its own animator reference, so it must be the one the
        // dummy holds; otherwise moves set through the dummy would never show.
        EXPECT_EQ(pose->animator.get(), root.getComponent<Dummy>()->animator.get());
        engine.destroyImmediate(root);
    }
    // Equal sizes mean that no two signatures collided in the set.
    EXPECT_EQ(looks.size(), catalogue.Skins().size());
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
}

TEST_F(CharacterTemplatesTest, AnUnknownFeatureIsReportedAndGetsPlainHair) {
    engine::LogCapture log;
    engine::GameObject& root =
        engine.instantiate(CharacterTemplates::MakeDummyPrefab(CharacterSkin{"ODD", {}, "propeller"}));
    EXPECT_TRUE(log.contains("propeller"));
    std::vector<ModelPart*> parts;
    root.getComponentsInChildren(parts);
    int named = 0;
    for (const ModelPart* part : parts) named += part->feature == "propeller" ? 1 : 0;
    // The unknown name still labels one part, even though the look itself falls back to hair.
    EXPECT_EQ(named, 1);
    EXPECT_EQ(parts.size(), 8u);  // seven parts and the hair
}

TEST_F(CharacterTemplatesTest, TheHunterCarriesItsPunchObstacleAgentAndTester) {
    HunterPunchParameters punch;
    // Uneven on purpose, so that swapped axes would show up in the size checks below.
    punch.punchSize = {2, 1, 3};
    punch.punchDuration = 0.8f;
    engine::GameObject& root =
        engine.instantiate(CharacterTemplates::MakeHunterPrefab(CharacterSkin{"BOY", {}, "cap"}, punch));
    const Hunter& hunter = *root.getComponent<Hunter>();
    EXPECT_EQ(root.layer(), engine::Layers::Character);
    EXPECT_EQ(hunter.punchParameters.punchSize, glm::vec3(2, 1, 3));
    // Its arm swings in time with the hit.
    ASSERT_NE(root.getComponent<CharacterPose>(), nullptr);
    EXPECT_FLOAT_EQ(root.getComponent<CharacterPose>()->punchDuration, 0.8f);
    ASSERT_NE(hunter.PropInRangeTester(), nullptr);
    EXPECT_EQ(hunter.PropInRangeTester()->gameObject().layer(), engine::Layers::Trigger);
    EXPECT_TRUE(hunter.PropInRangeTester()->collider->isTrigger());
    // Width and depth are 0.7 of the punch size: 2 * 0.7 = 1.4 and 3 * 0.7 = 2.1. The height stays
    // at the punch's 1.
    EXPECT_EQ(hunter.PropInRangeTester()->collider->size(), glm::vec3(1.4f, 1.0f, 2.1f));
    // A new hunter stands as an obstacle with its agent switched off, so code that wants it to
    // find a path has to enable the agent first.
    EXPECT_TRUE(hunter.obstacle && hunter.obstacle->enabled());
    EXPECT_FALSE(root.getComponent<engine::NavMeshAgent>()->enabled());
    EXPECT_FALSE(hunter.renderers.empty());
    EXPECT_EQ(hunter.WallLayerMask(), engine::LayerMask::fromLayer(engine::Layers::Wall));
    EXPECT_EQ(hunter.PropLayerMask(), engine::LayerMask::fromLayer(engine::Layers::Prop));
}

TEST_F(CharacterTemplatesTest, EveryCatalogueTypeMakesAPropOfItsSize) {
    std::vector<std::string> problems;
    const PropCatalogue catalogue = PropCatalogue::Load(Assets + "props.json", problems);
    // Without this stop an empty catalogue would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_FALSE(catalogue.Empty());
    for (const PropDefinition& definition : catalogue.Props()) {
        SCOPED_TRACE(definition.type);
        engine::GameObject& root = engine.instantiate(CharacterTemplates::MakePropPrefab(definition));
        const Prop& prop = *root.getComponent<Prop>();
        EXPECT_EQ(root.layer(), engine::Layers::Prop);
        EXPECT_EQ(prop.AreaTypes(), definition.areaTypes);
        EXPECT_EQ(prop.IsThrowable(), definition.isThrowable);
        EXPECT_NE(prop.Animator(), nullptr);
        EXPECT_NE(prop.Rigidbody(), nullptr);
        EXPECT_EQ(root.getComponent<engine::BoxCollider>()->size(), definition.Bounds());
        EXPECT_TRUE(root.getComponent<engine::NavMeshObstacle>()->carving());
        const PropJumpTrigger* jump = root.getComponentInChildren<PropJumpTrigger>();
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->gameObject().layer(), engine::Layers::Trigger);
        // The trigger must point at this very instance; a reference to some other prop, such as
        // the prefab's, would fail the address check.
        EXPECT_EQ(jump->attachedProp.get(), &prop);
        // The alarm starts inactive, yet its parts can still be read from the object below.
        EXPECT_FALSE(jump->jumpAlarm->activeSelf());
        // The alarm is an exclamation mark that rides on the prop's hops.
        std::vector<ModelPart*> marks;
        jump->jumpAlarm->getComponents(marks);
        EXPECT_EQ(marks.size(), 2u);
        for (const ModelPart* mark : marks) EXPECT_EQ(mark->bone, CharacterPose::PropMarker);
        const CharacterPose* pose = root.getComponent<CharacterPose>();
        ASSERT_NE(pose, nullptr);
        EXPECT_EQ(pose->kind, CharacterPose::Kind::Prop);
        // Prop and pose share one animator, so a jump set through the prop is the jump the pose
        // plays.
        EXPECT_EQ(pose->animator.get(), prop.Animator());
        engine.destroyImmediate(root);
    }
}

}  // namespace
}  // namespace hideaway

namespace hideaway {
namespace {

TEST(CharacterShopFieldsTest, ShippedSkinsCarryIdsAndPricesAndTheBotHunterALookOfItsOwn) {
    std::vector<std::string> problems;
    const CharacterCatalogue catalogue =
        CharacterCatalogue::Load(std::string(HIDEAWAY_SOURCE_DIR) + "/assets/characters.json", problems);
    EXPECT_TRUE(problems.empty());
    ASSERT_FALSE(catalogue.Empty());
    std::set<std::string> ids;
    // An id shared by two skins would collapse in the set and leave it smaller than the skin list.
    for (size_t i = 0; i < catalogue.Skins().size(); ++i) ids.insert(catalogue.ShopEntry(i).analyticsId);
    EXPECT_EQ(ids.size(), catalogue.Skins().size()) << "every skin is told apart in analytics";
    EXPECT_TRUE(catalogue.HasBotHunter());
    const CharacterSkin& hunter = catalogue.BotHunter();
    const CharacterSkin& first = catalogue.Skins().front();
    // Compares the shirt with the first skin's only; the other skins are not checked against the
    // hunter.
    EXPECT_NE(hunter.palette.shirt, first.palette.shirt) << "a hiding player must not meet their own look";
}

TEST(CharacterShopFieldsTest, ABadPriceIsReportedAndTheSkinKeepsItsLook) {
    std::vector<std::string> problems;
    const CharacterCatalogue catalogue = CharacterCatalogue::Parse(
        R"({"characters":[{"name":"A","cost":-5,"palette":{"skin":"#FFFFFF","shirt":"#FFFFFF",
            "trousers":"#FFFFFF","hair":"#FFFFFF"}}]})",
        "test", problems);
    ASSERT_EQ(catalogue.Skins().size(), 1u);
    EXPECT_EQ(problems.size(), 1u);
    // The price of -5 is reported and replaced by 100, while the skin itself stays in the list.
    // The entry has no id of its own, so its name serves as the analytics id.
    EXPECT_EQ(catalogue.ShopEntry(0).cost, 100);
    EXPECT_EQ(catalogue.ShopEntry(0).analyticsId, "A");
    EXPECT_FALSE(catalogue.HasBotHunter());
    // With no hunter entry the first skin stands in. The addresses are compared, so it must be the
    // same object and not a copy.
    EXPECT_EQ(&catalogue.BotHunter(), &catalogue.Skins().front());
}

}  // namespace
}  // namespace hideaway
