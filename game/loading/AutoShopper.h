#pragma once

#include <glm/vec3.hpp>

namespace hideaway {

class Chest;

// The autoplayer's menu habits: it opens a waiting chest and collects what came out, and now and then visits
// the shop to buy a skin it can afford and to pick another skin to play with. Counts what it did.
class AutoShopper {
public:
    // Off until a visit from the menu reliably finds its way back: after the offers came in, one can leave
    // the autoplay in the shop with no round started.
    float shopChance = 0.0f;
    float selectChance = 0.6f;
    float stepDelay = 0.4f;

    // A new menu visit begins.
    void Reset();
    // One frame of the menu; true while the start button must wait.
    bool Play(float dt);

    // The level's chest while it waits to be picked up, or none.
    static Chest* ActiveChest();

    int ChestsOpened() const { return chestsOpened; }
    int SkinsBought() const { return skinsBought; }
    int SkinChanges() const { return skinChanges; }
    int CoinsSpent() const { return coinsSpent; }

private:
    enum class Step { Decide, Chest, InShop, Leave, Done };
    bool PlayChest();
    static constexpr int MaxChestTries = 5;
    int chestTries = 0;
    bool PlayShop();
    // A click lands in the next frame: what it did is read at the next step.
    void Account();

    Step step = Step::Decide;
    float wait = 0.0f;
    int shopMoves = 0;
    int pendingBuy = -1;
    int moneyBefore = 0;
    int selectedBefore = -1;
    int chestsOpened = 0;
    int skinsBought = 0;
    int skinChanges = 0;
    int coinsSpent = 0;
};

}  // namespace hideaway
