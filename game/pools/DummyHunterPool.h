#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/pools/DummyQueues.h"
#include "game/tools/Singletons.h"
#include "game/units/CharacterParameters.h"
#include "game/units/Dummy.h"
#include "game/units/Hunter.h"

namespace hideaway {

// The characters of a round: queues of bot dummies by skin, the one bot hunter, and the player's own skin as
// one dummy and one hunter, rebuilt whenever the player picks another skin.
class DummyHunterPool : public SceneSingleton<DummyHunterPool> {
public:
    // Set up by the scene.
    std::vector<engine::Prefab> dummies;   // the bot skins
    engine::Prefab defaultHunterTemplate;  // the bot hunter's look
    // The player's skin as it stands when the pool starts; the shop's selection changes it later.
    engine::Prefab selectedDummyTemplate;
    engine::Prefab selectedHunterTemplate;
    // The shop's skins in shop order, and where the selection is read at the first frame; a selection the
    // shop announces later is followed at once.
    std::vector<CharacterParameters> playerSkins;
    std::function<int()> selectedSkinIndex;

    Dummy* GetSelectedDummy();
    // A bot dummy of a random skin; a skin whose queue is empty gets one more instance.
    Dummy* GetDummyDict();
    Hunter* GetSelectedHunter();
    Hunter* GetHunter();
    void ReturnDummy(Dummy* dummy);
    void ReturnHunter(Hunter* hunter);

    // The player chose another skin: both of the player's instances are rebuilt at once.
    void SelectCharacter(const engine::Prefab& dummyTemplate, const engine::Prefab& hunterTemplate);
    void ChangeSelectedDummy(const engine::Prefab& dummyTemplate);
    void ChangeSelectedHunter(const engine::Prefab& hunterTemplate);
    // The player's skin by its shop index; an index outside the list changes nothing, with a log line.
    void SelectSkin(int skinIndex);

    Dummy* SelectedDummy() const { return queues.Selected(); }
    Hunter* SelectedHunter() const { return selectedHunter.get(); }
    Hunter* DefaultHunter() const { return defaultHunter.get(); }
    // Free bot dummies queued under the skin's name.
    int QueuedCount(const std::string& skinName) const;
    int QueuedCount() const;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    engine::Routine ApplySelectedSkinAfterAFrame();

    DummyQueues queues;
    engine::Ref<Hunter> selectedHunter;
    engine::Ref<Hunter> defaultHunter;
    engine::Subscription characterSelected;
};

}  // namespace hideaway
