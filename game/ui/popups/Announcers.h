#pragma once

namespace engine {
class Transform;
}

namespace hideaway {

// The two announcements of the hide stage, one for a hiding player and one for a waiting hunter, on a canvas.
void BuildAnnouncers(engine::Transform& canvas);

}  // namespace hideaway
