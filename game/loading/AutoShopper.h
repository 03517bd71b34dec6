#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Object.h"

namespace hideaway {

class Chest;
class ChestPlacer;
class Level;

// The autoplayer's menu habits, through the same buttons a person presses: it opens a waiting chest (or gives
// it up when no video plays), taps what came out and waits for its coins to land, and now and then visits the
// shop to buy a skin it can afford and to pick another skin to play with, then goes back. Counts what it did.
class AutoShopper {
public:
    float shopChance = 0.35f;
    float selectChance = 0.6f;
    float stepDelay = 0.4f;
    // A chest's video is tried this often (a cancelled one leaves the button usable) before the chest is
    // given up with the skip button, as a person does when no video plays.
    int videoTries = 2;
    float videoPatience = 6.0f;  // how long it waits for a video to be ready before it gives the chest up

    // A new menu visit begins.
    void Reset();
    // One frame of the menu; true while the start button must wait.
    bool Play(float dt);

    // The level's chest while it waits to be picked up, or none.
    Chest* ActiveChest();

    int ChestsOpened() const { return chestsOpened; }
    int ChestsSkipped() const { return chestsSkipped; }
    int SkinsBought() const { return skinsBought; }
    int SkinChanges() const { return skinChanges; }
    int CoinsSpent() const { return coinsSpent; }

private:
    enum class Step { Decide, InShop, Leave, Back, Done };
    bool PlayChest();
    bool PlayShop();
    // Waits for the start screen after the back button; presses it again if the shop is still there.
    bool PlayBack();
    // A click lands in the next frame: what it did is read at the next step.
    void Account();

    // The chest placer found in the level's tree, searched once a level (levels get theirs as they are
    // built), so that the seek frames that ask for the chest do not search the whole level each time.
    engine::Ref<Level> placerLevel;
    engine::Ref<ChestPlacer> placer;
    Step step = Step::Decide;
    float wait = 0.0f;
    int shopMoves = 0;
    int chestVideos = 0;
    float chestWait = 0.0f;
    float backWait = 0.0f;
    int pendingBuy = -1;
    int moneyBefore = 0;
    int selectedBefore = -1;
    int chestsOpened = 0;
    int chestsSkipped = 0;
    int skinsBought = 0;
    int skinChanges = 0;
    int coinsSpent = 0;
};

}  // namespace hideaway
