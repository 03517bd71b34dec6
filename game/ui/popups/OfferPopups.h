#pragma once

namespace engine {
class Transform;
}

namespace hideaway {

class PopupLauncher;

// The offer panels on their canvas, registered under their names where they are launched by name.
void BuildOffers(engine::Transform& canvas, PopupLauncher& launcher);

}  // namespace hideaway
