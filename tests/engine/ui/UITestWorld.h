#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"

namespace engine::testing {

// An engine with the UI input at the reference screen size, where a canvas unit is one pixel.
class UIWorld : public ::testing::Test {
protected:
    GameObject& canvas(std::string name, int sortingOrder = 0) {
        GameObject& object = createUIObject(std::move(name));
        object.addComponent<CanvasScaler>();
        object.addComponent<Canvas>().setSortingOrder(sortingOrder);
        return object;
    }

    // An element placed by its bottom-left corner and size, in canvas units of its parent.
    GameObject& element(std::string name, GameObject& parent, glm::vec2 corner, glm::vec2 size) {
        GameObject& object = createUIObject(std::move(name), &parent.transform());
        auto* rect = object.getComponent<RectTransform>();
        rect->setAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
        rect->setPivot(glm::vec2(0.0f));
        rect->setAnchoredPosition(corner);
        rect->setSizeDelta(size);
        return object;
    }

    GameObject& panel(std::string name, GameObject& parent, glm::vec2 corner, glm::vec2 size) {
        GameObject& object = element(std::move(name), parent, corner, size);
        object.addComponent<Image>();
        return object;
    }

    Engine engine;
    UIInput& input = UIInput::current();
};

}  // namespace engine::testing
