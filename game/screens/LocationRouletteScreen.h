#pragma once

#include <string>
#include <vector>

#include "engine/core/StaticEvent.h"
#include "game/screens/Screen.h"

namespace engine {
class Transform;
}

namespace hideaway {

// Shows the location wheel while it spins.
class LocationRouletteScreen : public Screen {
public:
    static inline engine::StaticEvent<> EventScreenShow{engine::withNoOpSubscriber};
    static inline engine::StaticEvent<> EventScreenHide{engine::withNoOpSubscriber};

    // The screen with the wheel of the given locations on it, hidden.
    static LocationRouletteScreen& Create(engine::Transform* parent,
                                          const std::vector<std::string>& locationNames);

    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::LocationsRoulette; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
};

}  // namespace hideaway
