#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace hideaway {

class Dummy;

// The dummy half of the character pools: bot dummies queued by skin under the pool's object, and the player's
// one selected dummy, which is kept out of the queues.
class DummyQueues {
public:
    // One parked instance of every bot skin.
    void Fill(const std::vector<engine::Prefab>& skins, engine::Transform& pool);
    // A bot dummy of a random skin; a skin whose queue is empty gets one more instance.
    Dummy* Take(const std::vector<engine::Prefab>& skins, engine::Transform& pool, const char* poolName);
    void Return(Dummy* dummy, engine::Transform& pool);
    // The previous selected dummy goes; a fresh "Selected dummy" of the template is parked in its place.
    void ChangeSelected(const engine::Prefab& dummyTemplate, engine::Transform& pool);
    Dummy* ShowSelected();
    Dummy* Selected() const { return selected.get(); }

    int QueuedCount(const std::string& skinName) const;
    int QueuedCount() const;

    // Instantiates under the pool, names it, and parks it at the origin, inactive.
    static engine::GameObject& MakeParked(const engine::Prefab& prefab, const std::string& name,
                                          engine::Transform& pool);
    static void Park(engine::Transform& t, engine::Transform& pool);

private:
    void Add(const engine::Prefab& skin, engine::Transform& pool);

    std::map<std::string, std::deque<engine::Ref<Dummy>>> queues;
    engine::Ref<Dummy> selected;
};

}  // namespace hideaway
