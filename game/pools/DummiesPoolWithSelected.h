#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/tools/Singletons.h"
#include "game/units/Dummy.h"

namespace hideaway {

// The dummy half of DummyHunterPool: bot dummies queued by skin and the player's one selected dummy.
class DummiesPoolWithSelected : public SingletonMonobehaviour<DummiesPoolWithSelected> {
public:
    std::vector<engine::Prefab> dummies;  // the bot skins
    engine::Prefab selectedDummyTemplate;

    Dummy* GetSelectedDummy();
    Dummy* GetDummyDict();
    void ReturnDummy(Dummy* dummy);
    void ChangeSelectedDummy(const engine::Prefab& dummyTemplate);

    Dummy* SelectedDummy() const { return selectedDummy.get(); }
    int QueuedCount(const std::string& skinName) const;

    void awake() override;
    void start() override;

private:
    engine::Routine ApplySelectedSkinAfterAFrame();
    void AddDummy(size_t templateIndex);

    std::map<std::string, std::deque<engine::Ref<Dummy>>> queuesDictionary;
    engine::Ref<Dummy> selectedDummy;
};

}  // namespace hideaway
