#pragma once

#include "engine/core/StaticEvent.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The player's coins. The balance is a float because rewards land in fractional shares, coin by coin; only
// the rounded amount is ever shown or reported. Every change is written to the store at once.
class Money : public Singleton<Money> {
public:
    static constexpr const char* PREF_MONEY = "Money";

    // Raised with AmountOfMoney after every load and every save.
    static inline engine::StaticEvent<int> EventMoneyUpdate{engine::withNoOpSubscriber};

    Money();

    // The balance rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    int AmountOfMoney() const;
    // An amount that is not a finite number is refused with a log line; the balance never drops below 0.
    void AddMoney(float amount);
    // The balance never drops below 0.
    void SubtractMoney(float amount);
    // Compares with the unrounded balance: 99.6 is not enough for 100 although it shows as 100.
    bool IsEnough(float amount) const { return amount <= money; }

    float RawBalance() const { return money; }

private:
    void LoadMoney();
    void SaveMoney();

    float money = 0.0f;
};

// The player's keys: stored and creditable, spent by nothing yet.
class Keys : public Singleton<Keys> {
public:
    static constexpr const char* PREF_KEYS = "Keys";

    // Raised with the count after every load and every save.
    static inline engine::StaticEvent<int> EventKeysUpdate{engine::withNoOpSubscriber};

    Keys();

    int AmountOfKeys() const { return keys; }
    // Both saturate at the ends of the int range; the count never drops below 0.
    void AddKeys(int amount);
    void SubtractKeys(int amount);
    bool IsEnough(int amount) const { return keys >= amount; }

private:
    void LoadKeys();
    void SaveKeys();

    int keys = 0;
};

}  // namespace hideaway
