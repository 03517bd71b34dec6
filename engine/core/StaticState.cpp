#include "engine/core/StaticState.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Entry {
    void* owner;
    StaticState::ResetFn reset;
};

// Never destroyed: statics that end at exit after it still take themselves out.
std::vector<Entry>& entries() {
    static auto* list = new std::vector<Entry>();
    return *list;
}

}  // namespace

void StaticState::add(void* owner, ResetFn reset) {
    entries().push_back(Entry{owner, reset});
}

void StaticState::remove(void* owner) {
    std::erase_if(entries(), [owner](const Entry& e) { return e.owner == owner; });
}

int StaticState::registeredCount() {
    return static_cast<int>(entries().size());
}

void resetStaticStateForTests() {
    // A reset may destroy a singleton whose destructor first touches some other static state, which then
    // registers meanwhile; work from a copy, and skip owners that removed themselves on the way.
    const std::vector<Entry> snapshot = entries();
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        const auto& live = entries();
        const bool stillThere = std::any_of(live.begin(), live.end(), [&](const Entry& e) {
            return e.owner == it->owner && e.reset == it->reset;
        });
        if (stillThere) it->reset(it->owner);
    }
}

StaticReset::StaticReset(void (*reset)()) : reset_(reset) {
    StaticState::add(this, [](void* self) { static_cast<StaticReset*>(self)->reset_(); });
}

StaticReset::~StaticReset() {
    StaticState::remove(this);
}

}  // namespace engine
