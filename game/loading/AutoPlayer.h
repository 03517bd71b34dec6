#pragma once

#include "game/loading/AutoShopper.h"

#include <array>
#include <random>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/navigation/NavMesh.h"
#include "game/loading/GameScene.h"
#include "game/stages/Stages.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace hideaway {

class Prop;
class TailsPlayer;

// Plays the player's part through the same joystick and buttons a person uses: presses start, steers the prop
// to a hiding place (now and then pressing the hide button), walks the hunter to props and lifts the finger
// to punch, chases a carrier while it has no tail and runs from the others once it has one, and continues
// from the result screen.
class AutoPlayer : public engine::Component {
public:
    float menuDelay = 0.6f;
    float resultDelay = 3.5f;  // the continue label shows after 3 s, as a person would wait for it
    float hideButtonChance = 0.3f;
    float punchDistance = 1.1f;
    bool huntProps = true;  // off: the hunter stands still and the seek time runs out
    // Which button the menu presses: start, tails, or the two in turn.
    PlayMode playMode = PlayMode::HideAndSeek;
    float fleeLookAhead = 4.0f;  // how far a flight looks for room before choosing its way
    float chestChance = 0.9f;    // goes for a chest it sees in the round
    // How often it takes an offer it can take, closes a video early, or buys a round as the hunter.
    float offerAcceptance = 0.5f;
    float offerCloseEarly = 0.15f;
    float paidHunterChance = 0.15f;
    float moneyOfferChance = 0.15f;
    float extraSecondsAcceptance = 0.8f;  // out of time with props still hidden, most people take it
    float dawdleChance = 0.35f;           // the hunter waits for the extra seconds before it starts looking
    float tapPause = 0.25f;               // after a tap, the time a person takes to see what it did

    // The game refused to start (no network and the offline games used up): nothing more can be played.
    static bool GaveUp() { return gaveUp(); }

    // How long the last hide stage with the player as a prop lasted.
    float HideStageSeconds() const { return hideStageSeconds; }

    const AutoShopper& Shopper() const { return shopper; }
    int ChestsPickedUp() const { return chestsPickedUp; }

    void awake() override;
    void update() override;

private:
    static bool& gaveUp() {
        static bool value = false;
        static engine::StaticReset reset{[] { value = false; }};
        return value;
    }
    void OnStageStart(Stages stage);
    bool PlayOverlays();
    // UIInput::find for the overlay names asked every frame, through the engine's list of each name kept
    // here.
    const engine::RectTransform* Shown(const char* name);
    bool Chance(float probability);
    // A tap on a shown element by name, and the same only while it is a usable button.
    bool Tap(std::string_view name);
    bool Click(std::string_view name);
    void PlayMenu();
    void PlayHide();
    void PlaySeek();
    void PlayResult();
    void PlayTails();
    void ChaseCarrier(const TailsPlayer& player);
    void FleeFromEnemies(const TailsPlayer& player);
    const char* MenuButton();
    // Holds the finger on the joystick pushed towards a world direction on the floor; zero lifts it.
    void Steer(const glm::vec2& worldDirection);
    void Lift();
    bool FollowPath(const glm::vec3& from, const glm::vec3& to, float arriveDistance);
    Prop* NearestLiveProp(const glm::vec3& from) const;

    Stages stage = Stages::Menu;
    float hideStageSeconds = 0.0f;
    float stageTime = 0.0f;
    float nextHideTry = 0.0f;
    bool fingerDown = false;
    bool arrived = false;
    bool pressHide = false;
    bool clicked = false;
    bool menuDecided = false;
    bool resultDecided = false;
    bool closeEarlyDecided = false;
    bool extraSecondsDecided = false;
    bool coinOfferDecided = false;
    bool dawdle = false;
    bool acceptExtraSeconds = false;
    float overlayTime = 0.0f;
    float tapWait = 0.0f;
    float nextStartTry = 0.0f;
    int refusalsAtStart = 0;
    // Its own draws, so that taking offers never shifts the game's random sequence.
    std::mt19937 offerDraws{20261230u};
    float punchWait = 0.0f;
    float repathTimer = 0.0f;
    glm::vec3 goal{0.0f};
    engine::NavMeshPath path;
    std::vector<glm::vec3> corners;
    std::vector<glm::vec3> chasers;
    struct NamedObjects {
        const char* name = nullptr;
        const std::vector<engine::GameObject*>* objects = nullptr;
    };
    std::array<NamedObjects, 16> overlayNames{};
    std::vector<TailsPlayer*> others;
    size_t corner = 0;
    engine::Ref<Prop> target;
    glm::vec2 fleeDirection{0.0f};
    int menuRounds = 0;
    std::vector<engine::Subscription> subscriptions;
    AutoShopper shopper;
    bool goForChest = false;
    int chestsPickedUp = 0;
};

}  // namespace hideaway
