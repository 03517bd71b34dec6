#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/screens/Screen.h"

namespace engine {
class Transform;
}

namespace hideaway {

// Shown while the characters gather and the hunter is drawn: "FINDING PLAYERS", then "CHOOSING HUNTER".
class RollScreen : public Screen {
public:
    static constexpr const char* FindingPlayersKey = "FINDING PLAYERS";
    static constexpr const char* ChoosingHunterKey = "CHOOSING HUNTER";

    engine::Ref<engine::Text> statusText;

    static RollScreen& Create(engine::Transform* parent);

    // The text shown for a key. There are no language tables yet, so a key reads as itself.
    static std::string Localized(std::string_view key);

    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::Roll; }
    engine::Routine Show() override;
    engine::Routine Hide() override;

private:
    void SetStatus(std::string_view key);

    engine::Subscription allDummiesSpawned;
};

}  // namespace hideaway
