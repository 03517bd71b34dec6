#pragma once

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/widgets/UILocationsRoulette.h"

namespace hideaway::testing {

// Where an element's pivot is drawn on the screen: its laid-out place, turned about the pivot of every turned
// element above it, a positive turn about z being counter-clockwise on a screen whose y points up.
inline glm::vec2 DrawnPivot(const engine::Transform& element) {
    glm::vec2 p = element.gameObject().getComponent<engine::RectTransform>()->screenPosition();
    for (const engine::Transform* t = element.parent(); t; t = t->parent()) {
        const auto* rect = t->gameObject().getComponent<engine::RectTransform>();
        const float turn = glm::radians(t->localEulerAngles().z);
        if (!rect || turn == 0.0f) continue;
        const glm::vec2 pivot = rect->screenPosition();
        const glm::vec2 d = p - pivot;
        p = pivot + glm::vec2(std::cos(turn) * d.x - std::sin(turn) * d.y,
                              std::sin(turn) * d.x + std::cos(turn) * d.y);
    }
    return p;
}

// The text of the slot label drawn nearest the wheel's pointer.
inline std::string LabelUnderThePointer(const UILocationsRoulette& wheel) {
    const engine::Transform* pointer = wheel.transform().find("Wheel Pointer");
    EXPECT_NE(pointer, nullptr);
    if (!pointer) return {};
    const glm::vec2 tip = DrawnPivot(*pointer);
    std::string nearest;
    float best = 1e30f;
    for (int i = 0; i < wheel.amountOfLocations; ++i) {
        const std::string slot = "Slot " + std::to_string(i);
        const engine::Transform* spoke = wheel.slotsHolder->find(slot);
        const engine::Transform* label = spoke ? spoke->find(slot + " Label") : nullptr;
        if (!label) {
            ADD_FAILURE() << "no label on " << slot;
            continue;
        }
        const float distance = glm::distance(DrawnPivot(*label), tip);
        if (distance < best) {
            best = distance;
            nearest = label->gameObject().getComponent<engine::Text>()->text();
        }
    }
    return nearest;
}

}  // namespace hideaway::testing
