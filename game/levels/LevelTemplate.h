#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hideaway {

// What the level changer spawns: a named recipe that builds one level's object tree (with its Level component
// on the root) under the given parent.
struct LevelTemplate {
    std::string id;
    std::string name;
    std::function<engine::GameObject&(engine::Transform* parent)> Spawn;
};

}  // namespace hideaway
