/*
 * Keeps the coin and key balances in PlayerPrefs and announces them. The constructors load the
 * stored values, replacing missing or unusable ones with 0, and every change is clamped and then
 * passed to the save method, which writes first and raises the event after. Listeners can thus be
 * called during construction.
 */
#include "game/economy/Money.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/PlayerPrefs.h"

namespace hideaway {

namespace {

// Larger balances are shown as the int range's end rather than overflowing the conversion.
constexpr float LargestShownBalance = 2147483520.0f;  // the largest float below 2^31

// The callers compute in 64 bits and narrow here: 2147483647 + 1 becomes 2147483647 instead of
// overflowing.
int ClampToInt(int64_t value) {
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

Money::Money() {
    LoadMoney();
}

int Money::AmountOfMoney() const {
    // nearbyint rounds halves to even under the default rounding mode.
    return static_cast<int>(std::nearbyint(std::min(money, LargestShownBalance)));
}

void Money::AddMoney(float amount) {
    // A NaN or infinite amount would make the sum non-finite and so set the balance to the float
    // maximum below.
    if (!std::isfinite(amount)) {
        engine::Debug::error(
            engine::str("Money: refused to add ", amount, " coins; the balance stays ", money));
        return;
    }
    const float sum = money + amount;
    // The balance is never negative, so adding a finite amount can only overflow upwards, which
    // the float maximum caps. A balance of 10 plus -25 ends at 0.
    money = std::isfinite(sum) ? std::max(0.0f, sum) : std::numeric_limits<float>::max();
    SaveMoney();
}

void Money::SubtractMoney(float amount) {
    if (!std::isfinite(amount)) {
        engine::Debug::error(
            engine::str("Money: refused to subtract ", amount, " coins; the balance stays ", money));
        return;
    }
    const float difference = money - amount;
    // Only a large negative amount can overflow here, again upwards.
    money = std::isfinite(difference) ? std::max(0.0f, difference) : std::numeric_limits<float>::max();
    SaveMoney();
}

void Money::LoadMoney() {
    if (engine::PlayerPrefs::hasKey(PREF_MONEY)) {
        const float stored = engine::PlayerPrefs::getFloat(PREF_MONEY, 0.0f);
        if (std::isfinite(stored) && stored >= 0.0f) {
            money = stored;
        } else {
            engine::Debug::error(
                engine::str("Money: the stored balance ", stored, " is unusable; starting from 0"));
            money = 0.0f;
            // Saving the 0 replaces the bad stored value, so the next load does not report it
            // again.
            SaveMoney();
        }
    } else {
        money = 0.0f;
        SaveMoney();
    }
    // After a fresh start or a repair SaveMoney has already raised the event, so listeners get it
    // twice.
    EventMoneyUpdate.raise(AmountOfMoney());
}

void Money::SaveMoney() {
    engine::PlayerPrefs::setFloat(PREF_MONEY, money);
    EventMoneyUpdate.raise(AmountOfMoney());
}

Keys::Keys() {
    LoadKeys();
}

void Keys::AddKeys(int amount) {
    keys = std::max(0, ClampToInt(int64_t{keys} + amount));
    SaveKeys();
}

void Keys::SubtractKeys(int amount) {
    // Widening before subtracting also covers the lowest int as amount, whose negation does not
    // fit an int.
    keys = std::max(0, ClampToInt(int64_t{keys} - amount));
    SaveKeys();
}

void Keys::LoadKeys() {
    if (engine::PlayerPrefs::hasKey(PREF_KEYS)) {
        keys = engine::PlayerPrefs::getInt(PREF_KEYS, 0);
        if (keys < 0) {
            engine::Debug::error(
                engine::str("Keys: the stored count ", keys, " is negative; starting from 0"));
            keys = 0;
            SaveKeys();
        }
    } else {
        keys = 0;
        SaveKeys();
    }
    EventKeysUpdate.raise(keys);
}

void Keys::SaveKeys() {
    engine::PlayerPrefs::setInt(PREF_KEYS, keys);
    EventKeysUpdate.raise(keys);
}

}  // namespace hideaway
