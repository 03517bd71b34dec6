/*
 * Checks what SceneDrawList::collect() puts into a frame: items, blob shadows, wall masks and the
 * puffs of particle effects. The fixture builds a small scene after the draw list exists, and the
 * tests change it by moving, hiding, disabling, adding or destroying pieces and then collect
 * again. No renderer takes part; the frame's contents are compared directly. ItemPlaces() and
 * ShadowPlaces() reduce a frame to sorted positions, so those comparisons do not depend on the
 * order of collection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "app/SceneDrawList.h"
#include "engine/core/Engine.h"
#include "game/common/ParticleEffect.h"
#include "game/levels/LevelGeometry.h"
#include "game/units/ModelPart.h"
#include "game/units/WallMaskSphere.h"

namespace hideaway {
namespace {

using Kind = LevelGeometry::Kind;

// A wall, a prop, a hidden prop and a two-piece character under one model root, with a wall mask.
class SceneDrawListTest : public ::testing::Test {
protected:
    // The box is 2 high and centred 1 above its object, so it stands on the ground at the object's
    // position.
    LevelGeometry& piece(const char* name, Kind kind, glm::vec3 position) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setPosition(position);
        return object.addComponent<LevelGeometry>(kind, GeometryShape::Box, glm::vec3(1.0f, 2.0f, 1.0f),
                                                  glm::vec3(0.0f, 1.0f, 0.0f),
                                                  std::vector<glm::vec3>{{0.2f, 0.4f, 0.6f}});
    }

    void SetUp() override {
        piece("Wall", Kind::Wall, {5.0f, 0.0f, 0.0f});
        piece("Prop", Kind::Prop, {-3.0f, 0.0f, 2.0f});
        // Inactive from the start: it must add neither an item nor a shadow in the tests that
        // follow.
        piece("Hidden Prop", Kind::Prop, {9.0f, 0.0f, 9.0f}).gameObject().setActive(false);
        engine::GameObject& model = engine.createObject("Model");
        model.transform().setPosition({1.0f, 0.0f, 1.0f});
        engine::GameObject* head = nullptr;
        // Both parts get the same local place, so they are drawn at (1, 1, 1). After the loop,
        // head points to the second of them.
        for (const char* name : {"Body", "Head"}) {
            engine::GameObject& part = engine.createObject(name, &model.transform());
            part.transform().setLocalPosition({0.0f, 1.0f, 0.0f});
            part.addComponent<ModelPart>(GeometryShape::Capsule, glm::vec3(0.4f, 1.0f, 0.4f), glm::vec3(0.0f),
                                         glm::vec3(1.0f, 0.0f, 0.0f));
            head = &part;
        }
        // One level deeper than the other parts, so the single shadow per model has to be found
        // from the root and not from the direct parent.
        engine::GameObject& feature = engine.createObject("Feature", &head->transform());
        feature.addComponent<ModelPart>(GeometryShape::Sphere, glm::vec3(0.1f), glm::vec3(0.0f),
                                        glm::vec3(0.0f));
        engine::GameObject& mask = engine.createObject("Mask", &model.transform());
        // Scale is what sets the mask's size; the first test expects half of it as the radius.
        mask.transform().setLocalScale(glm::vec3(3.0f));
        mask.addComponent<WallMaskSphere>();
    }

    engine::Engine engine;
    // Made with the fixture, before SetUp() adds anything, so it has to notice objects as they
    // appear.
    SceneDrawList drawList{engine};
    engine::RenderFrame frame;
};

TEST_F(SceneDrawListTest, ShownPiecesAtTheirWorldPlaces) {
    drawList.collect(frame);
    // Six drawables exist and the hidden prop is left out.
    ASSERT_EQ(frame.items.size(), 5u);  // wall, prop, body, head, feature
    // Found by its x of 5, which no other shown piece shares.
    const auto wall = std::find_if(frame.items.begin(), frame.items.end(),
                                   [](const engine::RenderItem& i) { return i.world[3].x == 5.0f; });
    ASSERT_NE(wall, frame.items.end());
    EXPECT_TRUE(wall->maskable);
    EXPECT_EQ(wall->center, glm::vec3(0.0f, 1.0f, 0.0f));
    // One maskable item in the whole frame: the prop and the character's parts must not be cut
    // away with the wall.
    EXPECT_EQ(std::count_if(frame.items.begin(), frame.items.end(), [](const auto& i) { return i.maskable; }),
              1);
    EXPECT_EQ(std::count_if(frame.items.begin(), frame.items.end(),
                            [](const auto& i) { return i.shape == engine::RenderShape::Capsule; }),
              2);
    ASSERT_EQ(frame.masks.size(), 1u);
    // Half of the mask's scale of 3.
    EXPECT_FLOAT_EQ(frame.masks[0].radius, 1.5f);
}

TEST_F(SceneDrawListTest, OneShadowOnTheGroundPerPropAndPerModel) {
    drawList.collect(frame);
    // Five items but two shadows: the wall casts none, and the body, head and feature share one.
    ASSERT_EQ(frame.shadows.size(), 2u);
    std::vector<glm::vec3> at;
    for (const auto& s : frame.shadows) at.push_back(s.position);
    EXPECT_NE(std::find(at.begin(), at.end(), glm::vec3(-3.0f, 0.0f, 2.0f)), at.end());
    // The model's shadow lies at its root on the ground, not at its parts one metre up.
    EXPECT_NE(std::find(at.begin(), at.end(), glm::vec3(1.0f, 0.0f, 1.0f)), at.end());
}

// Placements of parts are kept from frame to frame: a part moved or turned since must be drawn where it is
// now.
TEST_F(SceneDrawListTest, APartMovedOrTurnedIsDrawnWhereItIsNow) {
    // An interior piece with parts, added on top of the fixture's scene.
    LevelGeometry& table = piece("Table", Kind::Interior, {-6.0f, 0.0f, 4.0f});
    table.parts.push_back({GeometryShape::Box, glm::vec3(1.0f, 0.1f, 0.5f), glm::vec3(0.0f, 0.7f, 0.0f)});
    // Collects first and then looks for the slab by its size, which nothing else in the scene has.
    // The pointer goes into frame.items, so it must be fetched again after another collect.
    const auto tableTop = [&]() -> const engine::RenderItem* {
        drawList.collect(frame);
        for (const auto& i : frame.items) {
            if (i.size == glm::vec3(1.0f, 0.1f, 0.5f)) return &i;
        }
        return nullptr;
    };
    const engine::RenderItem* top = tableTop();
    ASSERT_NE(top, nullptr);
    // The object's (-6, 0, 4) plus the part's offset of 0.7 up.
    EXPECT_EQ(glm::vec3(top->world[3]), glm::vec3(-6.0f, 0.7f, 4.0f));
    // The first column is the part's x axis. It starts out along the world's x, which gives the
    // turn below something to differ from.
    EXPECT_NEAR(top->world[0].x, 1.0f, 1e-5f);

    // The part's data is changed in place, with no call that tells the draw list, so a kept
    // placement has to be checked against the data.
    table.parts[0].offset = {0.0f, 0.9f, 0.5f};
    table.parts[0].rotation = {0.0f, 90.0f, 0.0f};
    top = tableTop();
    ASSERT_NE(top, nullptr);
    // The new offset gives (-6, 0 + 0.9, 4 + 0.5). A tolerance is used here because the rotation
    // brings in rounding.
    EXPECT_NEAR(glm::distance(glm::vec3(top->world[3]), glm::vec3(-6.0f, 0.9f, 4.5f)), 0.0f, 1e-5f);
    EXPECT_NEAR(top->world[0].x, 0.0f, 1e-5f) << "a quarter turn about the vertical takes x off itself";
}

TEST_F(SceneDrawListTest, DisabledPiecesAreLeftOut) {
    // The component is switched off while its object stays active, unlike the hidden prop of the
    // fixture.
    engine.findObjectOfType<WallMaskSphere>()->setEnabled(false);
    for (ModelPart* part : engine.findObjectsOfType<ModelPart>()) part->setEnabled(false);
    drawList.collect(frame);
    // The wall and the prop are left, and with the character's parts gone its shadow goes too.
    EXPECT_EQ(frame.items.size(), 2u);
    EXPECT_TRUE(frame.masks.empty());
    EXPECT_EQ(frame.shadows.size(), 1u);
}

TEST_F(SceneDrawListTest, APlayingPuffIsSmokeThatSpreadsAndIsGoneAtItsEnd) {
    drawList.collect(frame);
    // The scene's own item count; whatever comes after it in a later frame is taken to be smoke.
    const size_t still = frame.items.size();
    engine::GameObject& object = engine.createObject("Smoke Puff");
    object.transform().setPosition({10.0f, 0.0f, 10.0f});
    auto& effect = object.addComponent<ParticleEffect>("smoke", 0.6f);

    // Collects a new frame and copies its tail, so a result stays usable after the next call.
    const auto puffs = [&] {
        drawList.collect(frame);
        std::vector<engine::RenderItem> out(frame.items.begin() + static_cast<long>(still),
                                            frame.items.end());
        return out;
    };
    // The greatest distance of a puff from the effect's object at (10, 0, 10), or 0 when there are
    // none.
    const auto spread = [](const std::vector<engine::RenderItem>& items) {
        float far = 0.0f;
        for (const auto& i : items)
            far = std::max(far, glm::length(glm::vec3(i.world[3]) - glm::vec3(10, 0, 10)));
        return far;
    };
    EXPECT_TRUE(puffs().empty()) << "nothing before it plays";
    effect.Play();
    // Collected without a tick after Play(), so the puffs must be there from the start.
    const auto first = puffs();
    ASSERT_FALSE(first.empty());
    for (const auto& p : first) EXPECT_EQ(p.shape, engine::RenderShape::Sphere);
    // 18 frames are 0.3 s of the effect's 0.6 s.
    engine.tickFrames(18, 1.0f / 60.0f);  // half way
    const auto middle = puffs();
    // The same number of puffs half way, so the growing spread comes from movement and not from
    // new ones.
    ASSERT_EQ(middle.size(), first.size());
    EXPECT_GT(spread(middle), spread(first)) << "the smoke drifts outwards";
    // 48 frames in all make 0.8 s.
    engine.tickFrames(30, 1.0f / 60.0f);  // past its 0.6 s
    EXPECT_TRUE(puffs().empty());
    effect.Play();
    // Stopped in the same frame it was played, so the empty result comes from Stop() and not from
    // the effect running out.
    effect.Stop();
    EXPECT_TRUE(puffs().empty()) << "a stopped effect shows nothing";
}

// Sorted by x, then y, then z, so an expected list must be written in that order too. Repeated
// places are kept, which lets a test see an item drawn twice.
std::vector<glm::vec3> ItemPlaces(const engine::RenderFrame& frame) {
    std::vector<glm::vec3> at;
    for (const auto& i : frame.items) at.emplace_back(i.world[3]);
    std::sort(at.begin(), at.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return at;
}

// The same ordering for shadows, so both kinds of place are compared in one way.
std::vector<glm::vec3> ShadowPlaces(const engine::RenderFrame& frame) {
    std::vector<glm::vec3> at;
    for (const auto& s : frame.shadows) at.push_back(s.position);
    std::sort(at.begin(), at.end(), [](const glm::vec3& a, const glm::vec3& b) {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    });
    return at;
}

// The wall, the prop and the model's three parts (body and head one metre up the model, the feature on the
// head), with a shadow under the prop and one under the model; a prop shown mid-run joins them until it is
// hidden or destroyed, and a part added to the model adds no second shadow.
TEST_F(SceneDrawListTest, DrawablesShownMidRunJoinTheFrameAndLeaveItWhenHiddenOrDestroyed) {
    const glm::vec3 wall(5, 0, 0), prop(-3, 0, 2), part(1, 1, 1), model(1, 0, 1), crate(7, 0, -2);
    // In sorted order: x runs -3, 1, 1, 1, 5. The crate at x = 7 later goes on the end.
    const std::vector<glm::vec3> still{prop, part, part, part, wall};
    engine.tickFrames(2);
    drawList.collect(frame);
    EXPECT_EQ(ItemPlaces(frame), still);
    EXPECT_EQ(ShadowPlaces(frame), (std::vector<glm::vec3>{prop, model}));

    // The draw list has already collected a frame by now, so the crate has to be added to what it
    // keeps.
    engine::GameObject& added = piece("Crate", Kind::Prop, crate).gameObject();
    engine.tickFrames(1);
    drawList.collect(frame);
    EXPECT_EQ(ItemPlaces(frame), (std::vector<glm::vec3>{prop, part, part, part, wall, crate}));
    EXPECT_EQ(ShadowPlaces(frame), (std::vector<glm::vec3>{prop, model, crate}));

    // No tick follows: showing and hiding must count in the very next collect.
    added.setActive(false);
    drawList.collect(frame);
    EXPECT_EQ(ItemPlaces(frame), still) << "a hidden prop is left out";
    added.setActive(true);
    drawList.collect(frame);
    // The count would be one higher still if showing the crate again had entered it a second time.
    EXPECT_EQ(ItemPlaces(frame).size(), still.size() + 1) << "and drawn again once shown, once";

    engine::destroy(added);
    // The destruction gets a tick to take effect before the frame is collected.
    engine.tickFrames(1);
    drawList.collect(frame);
    EXPECT_EQ(ItemPlaces(frame), still) << "a destroyed prop is gone";
    EXPECT_EQ(ShadowPlaces(frame), (std::vector<glm::vec3>{prop, model}));

    // Placed directly under the model root, whose shadow is already there from its other parts.
    engine::GameObject& hand = engine.createObject("Hand", &engine.find("Model")->transform());
    hand.addComponent<ModelPart>(GeometryShape::Sphere, glm::vec3(0.1f), glm::vec3(0.0f), glm::vec3(0.0f));
    drawList.collect(frame);
    EXPECT_EQ(frame.items.size(), still.size() + 1);
    EXPECT_EQ(frame.shadows.size(), 2u) << "still one shadow for the model";
}

// A draw list made once the scene stands sees what is already shown, as one made before it.
TEST_F(SceneDrawListTest, AListMadeAfterTheSceneSeesWhatIsAlreadyShown) {
    // Unlike the fixture's list, this one gets no notice of the objects being created and has to
    // find them standing.
    SceneDrawList late(engine);
    engine::RenderFrame lateFrame;
    late.collect(lateFrame);
    drawList.collect(frame);
    EXPECT_EQ(ItemPlaces(lateFrame), ItemPlaces(frame));
    EXPECT_EQ(ShadowPlaces(lateFrame), ShadowPlaces(frame));
    // The mask is counted on its own, as the two helpers cover items and shadows.
    EXPECT_EQ(lateFrame.masks.size(), 1u);
}

}  // namespace
}  // namespace hideaway
