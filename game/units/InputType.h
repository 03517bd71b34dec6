#pragma once

namespace hideaway {

// The kinds of input method a unit can be steered by.
enum class InputType { Blank = 0, AI = 1, Player = 2 };

}  // namespace hideaway
