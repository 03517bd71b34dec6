#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/screens/Screen.h"

namespace engine {
class Transform;
}

namespace hideaway {

// Shows the location wheel while it spins.
class LocationRouletteScreen : public Screen {
public:
    static inline engine::Event<> EventScreenShow{engine::withNoOpSubscriber};
    static inline engine::Event<> EventScreenHide{engine::withNoOpSubscriber};

    // The screen with the wheel of the given locations on it, hidden.
    static LocationRouletteScreen& Create(engine::Transform* parent,
                                          const std::vector<std::string>& locationNames);

    hideaway::ScreenType ScreenType() const override { return hideaway::ScreenType::LocationsRoulette; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
};

}  // namespace hideaway
