/*
 * Checks the camera that shows one character model at a time and the spinner that turns it by
 * finger. Models are registered under names and picked with SelectTarget. The spinner turns the
 * camera's yaw while dragged and keeps a speed after release, which each physics step reduces.
 */
#include "game/ui/CharacterPreviews.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace hideaway {
namespace {

class CharacterPreviewsTest : public ::testing::Test {
protected:
    CharacterPreviewsTest() {
        rotation.AddTarget("A", first.transform());
        // A second model under a name already taken; the first test expects it to be ignored.
        rotation.AddTarget("A", second.transform());
        rotation.AddTarget("B", second.transform());
    }

    // Declared before the members below, whose initialisers create their objects through it.
    engine::Engine engine;
    engine::GameObject& first = engine.createObject("Model A");
    engine::GameObject& second = engine.createObject("Model B");
    CharacterRotationCamera& rotation =
        engine.createObject("Rotation Camera").addComponent<CharacterRotationCamera>();
};

TEST_F(CharacterPreviewsTest, TheFirstModelOfANameStaysAndUnknownNamesChangeNothing) {
    second.transform().setPosition({10.0f, 0.0f, 0.0f});
    rotation.SelectTarget("A");
    EXPECT_EQ(rotation.Camera()->targetObject.get(), &first.transform());
    rotation.SelectTarget("NOBODY");
    EXPECT_EQ(rotation.SelectedName(), "A");
    rotation.SelectTarget("B");
    EXPECT_EQ(rotation.Camera()->targetObject.get(), &second.transform());
    // The camera stands in front of its model, looking at it.
    const glm::vec3 toModel = second.transform().position() - rotation.transform().position();
    const glm::vec3 forward = rotation.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // The height difference is left out, so only the heading counts; a dot product of 0.99 allows
    // about 8 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(glm::vec3(toModel.x, 0.0f, toModel.z)), forward), 0.99f);
}

TEST_F(CharacterPreviewsTest, AFlickKeepsTurningAfterTheFingerLiftsAndSlowsDown) {
    rotation.SelectTarget("A");
    auto& spinner = engine.createObject("Spinner").addComponent<CharacterRotation>();
    engine::PointerEventData finger;
    spinner.onPointerDown(finger);
    spinner.Drag(30.0f, 1.0f / 60.0f);
    EXPECT_NEAR(rotation.Yaw(), 30.0f * spinner.sensitivity, 1e-4f);
    spinner.onPointerUp(finger);
    const float released = spinner.Speed();
    ASSERT_GT(released, 0.0f);

    float before = rotation.Yaw();
    for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60.0f);
    EXPECT_NE(rotation.Yaw(), before) << "it spins on by itself";
    EXPECT_LT(spinner.Speed(), released) << "and slows down";

    // A held finger brakes twice as hard per physics step.
    const float free = spinner.Speed();
    // Calling fixedUpdate directly gives exactly one physics step, so the ratio of the speeds is
    // the braking factor of that step.
    spinner.fixedUpdate();
    const float freeStep = spinner.Speed() / free;
    spinner.onPointerDown(finger);
    // Read again after the press, so that the ratio covers the held step alone.
    const float held = spinner.Speed();
    spinner.fixedUpdate();
    // Braking twice as hard means applying the factor twice: if a free step left 0.9 of the speed,
    // a held one would leave 0.81.
    EXPECT_NEAR(spinner.Speed() / held, freeStep * freeStep, 1e-4f);
}

}  // namespace
}  // namespace hideaway
