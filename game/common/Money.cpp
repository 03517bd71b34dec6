/*
 * Loads coins and keys from the store; Add saves the new sum before raising the event.
 */
#include "game/common/Money.h"

#include "engine/core/PlayerPrefs.h"

namespace hideaway {

Money::Money() : money(engine::PlayerPrefs::getFloat(PrefMoney, 0.0f)) {}

// Drops any fraction: 12.7 gives 12.
int Money::Amount() const { return static_cast<int>(money); }

void Money::Add(int amount) {
    money += static_cast<float>(amount);
    engine::PlayerPrefs::setFloat(PrefMoney, money);
    EventMoneyUpdate.raise(Amount());
}

Keys::Keys() : keys(engine::PlayerPrefs::getInt(PrefKeys, 0)) {}

}  // namespace hideaway
