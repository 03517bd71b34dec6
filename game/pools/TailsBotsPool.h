#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "game/tools/Singletons.h"
#include "game/units/TailsPlayer.h"

namespace hideaway {

// The tails half of the character pools: tails units queued by look, and the player's selected character as
// its one tails unit, rebuilt whenever the player picks another skin.
class TailsBotsPool : public SceneSingleton<TailsBotsPool> {
public:
    static constexpr const char* SelectedName = "Selected tails player";

    // Set up by the scene.
    std::vector<engine::Prefab> tailBots;  // one per character look
    // The player's look as it stands when the pool starts; the shop's selection changes it later.
    engine::Prefab selectedTemplate;

    // A bot of a random look; a look whose queue is empty gets one more instance. Bots may share a look,
    // also with the player.
    TailsPlayer* GetTailsDict();
    TailsPlayer* GetSelectedTailsPlayer();
    void ReturnTailsPlayer(TailsPlayer* unit);
    // The player chose another skin: the player's tails unit is rebuilt at once.
    void SelectCharacter(const engine::Prefab& tailsTemplate);

    TailsPlayer* SelectedTailsPlayer() const { return selected.get(); }
    int QueuedCount() const;
    // Every instance the pool made and still holds a reference to, queued or handed out.
    int CreatedCount() const;

    void awake() override;
    void start() override;

private:
    engine::Routine MakeSelectedAfterAFrame();
    void AddTailsPlayer(size_t templateIndex);

    std::map<std::string, std::deque<engine::Ref<TailsPlayer>>> queuesDictionary;
    std::vector<engine::Ref<TailsPlayer>> created;
    engine::Ref<TailsPlayer> selected;
};

}  // namespace hideaway
