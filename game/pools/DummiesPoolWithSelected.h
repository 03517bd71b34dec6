#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/pools/DummyQueues.h"
#include "game/tools/Singletons.h"
#include "game/units/Dummy.h"

namespace hideaway {

// The dummy half of DummyHunterPool: bot dummies queued by skin and the player's one selected dummy.
class DummiesPoolWithSelected : public SceneSingleton<DummiesPoolWithSelected> {
public:
    std::vector<engine::Prefab> dummies;  // the bot skins
    engine::Prefab selectedDummyTemplate;

    Dummy* GetSelectedDummy();
    Dummy* GetDummyDict();
    void ReturnDummy(Dummy* dummy);
    void ChangeSelectedDummy(const engine::Prefab& dummyTemplate);

    Dummy* SelectedDummy() const { return queues.Selected(); }
    int QueuedCount(const std::string& skinName) const;

    void awake() override;
    void start() override;

private:
    engine::Routine ApplySelectedSkinAfterAFrame();

    DummyQueues queues;
};

}  // namespace hideaway
