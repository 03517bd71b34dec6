#pragma once

#include "engine/core/Event.h"
#include "game/tools/Singletons.h"

namespace hideaway {

// The player's coins, kept in the store under "Money".
class Money : public Singleton<Money> {
public:
    static inline engine::Event<int> EventMoneyUpdate{engine::withNoOpSubscriber};
    static constexpr const char* PrefMoney = "Money";

    Money();
    int Amount() const;
    void Add(int amount);

private:
    float money = 0.0f;
};

// The player's keys, kept in the store under "Keys".
class Keys : public Singleton<Keys> {
public:
    static constexpr const char* PrefKeys = "Keys";

    Keys();
    int Amount() const { return keys; }

private:
    int keys = 0;
};

}  // namespace hideaway
