#include "game/loading/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInput.h"
#include "game/ads/AdPresentation.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InternetConnectionChecker.h"
#include "game/common/CharactersSpawner.h"
#include "game/economy/Chest.h"
#include "game/events/RoundEvents.h"
#include "game/levels/Level.h"
#include "game/progression/TailsGameplaySpawner.h"
#include "game/stages/GameStagesController.h"
#include "game/stages/HideStageBot.h"
#include "game/stages/HideStagePlayer.h"
#include "game/stages/LocationsRouletteStage.h"
#include "game/stages/LoseStage.h"
#include "game/stages/MenuStage.h"
#include "game/stages/RollStage.h"
#include "game/stages/SeekStageBot.h"
#include "game/stages/SeekStagePlayer.h"
#include "game/stages/TailsLoseStage.h"
#include "game/stages/TailsStage.h"
#include "game/stages/TailsWinStage.h"
#include "game/stages/WinStage.h"
#include "game/units/Hunter.h"
#include "game/units/Prop.h"
#include "game/units/TailsPlayer.h"
#include "game/units/input/TailsPlayerInput.h"
#include "game/widgets/FixedJoystick.h"
#include "game/widgets/PopupLauncher.h"

namespace hideaway {

namespace {

// Where the finger rests on the joystick's area, and how far it pushes.
constexpr glm::vec2 kStickPress{540.0f, 420.0f};
constexpr float kStickPush = 150.0f;

bool Pressable(std::string_view name) {
    const engine::RectTransform* element = engine::UIInput::find(name);
    if (!element) return false;
    const auto* button = element->gameObject().getComponent<engine::Button>();
    return button && button->interactable();
}

}  // namespace

bool AutoPlayer::Tap(std::string_view name) {
    if (!engine::UIInput::current().click(name)) return false;
    // A tap is handled in the next frame and what it opens or closes shows after that: a second one at once
    // would land on whatever lies beneath a panel the first one closed.
    tapWait = tapPause;
    return true;
}

bool AutoPlayer::Click(std::string_view name) {
    return Pressable(name) && Tap(name);
}

bool AutoPlayer::Chance(float probability) {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(offerDraws) < probability;
}

const engine::RectTransform* AutoPlayer::Shown(const char* name) {
    for (NamedObjects& entry : overlayNames) {
        if (entry.name == name) return engine::UIInput::findAmong(*entry.objects);
        if (entry.name) continue;
        entry = {name, &engine::Engine::get().keptObjectsNamed(name)};
        return engine::UIInput::findAmong(*entry.objects);
    }
    return engine::UIInput::find(name);
}

// Offers and advertisements come over any stage; they are answered before the stage's own play, as a person
// deals with what covers the screen first.
bool AutoPlayer::PlayOverlays() {
    // The settings, opened by a stray tap or by the system: closed again, as a person would.
    if (Shown("Resume Button")) {
        overlayTime += engine::Time::unscaledDeltaTime();
        if (overlayTime >= menuDelay && Click("Resume Button")) {
            engine::Debug::log(
                engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: closes the settings"));
            overlayTime = 0.0f;
        }
        return true;
    }
    if (Shown("Ad Cover")) {
        // Only an ad panel left to its buttons waits for a press: an interstitial once it may close, a video
        // once it has paid or, now and then, early, as an impatient player would.
        if (!Pressable("Ad Close Button")) return true;
        const AdsManager* ads = AdsManager::Instance();
        const AdPresentation* shown = ads ? ads->Presentation() : nullptr;
        const bool paid = shown && (shown->Showing() != AdKind::Rewarded || shown->Rewarded());
        if (paid || (shown && !closeEarlyDecided && (closeEarlyDecided = true, Chance(offerCloseEarly))))
            Click("Ad Close Button");
        return true;
    }
    closeEarlyDecided = false;
    if (Shown("Play As Hunter Panel")) {
        overlayTime += engine::Time::unscaledDeltaTime();
        if (overlayTime < menuDelay) return true;
        if (Pressable("Play As Hunter Free")) {
            Click("Play As Hunter Free");
        } else if (Pressable("Play As Hunter Video") && Chance(offerAcceptance)) {
            Click("Play As Hunter Video");
        } else {
            Click("Play As Hunter Close");
        }
        overlayTime = 0.0f;
        return true;
    }
    struct CoinOffer {
        const char* panel;
        const char* get;
        const char* close;
    };
    static constexpr CoinOffer CoinOffers[] = {
        {"Welcome Back Panel", "Welcome Back Get", "Welcome Back Close"},
        {"Money Offer Panel", "Money Offer Get", "Money Offer Close"}};
    for (const CoinOffer& offer : CoinOffers) {
        if (!Shown(offer.panel)) continue;
        overlayTime += engine::Time::unscaledDeltaTime();
        // Waits a moment for the video to arrive before it makes up its mind.
        if (overlayTime < 2.0f * menuDelay) return true;
        if (!coinOfferDecided) {
            coinOfferDecided = true;
            if (Pressable(offer.get) && Chance(offerAcceptance)) {
                Click(offer.get);
                return true;
            }
        }
        Click(offer.close);
        return true;
    }
    coinOfferDecided = false;
    if (Shown("Review Panel")) {
        overlayTime += engine::Time::unscaledDeltaTime();
        if (overlayTime < menuDelay) return true;
        Click(Chance(offerAcceptance) ? "Review Button" : "Review Later");
        overlayTime = 0.0f;
        return true;
    }
    if (Shown("Extra Seconds Panel")) {
        overlayTime += engine::Time::unscaledDeltaTime();
        if (overlayTime < menuDelay) return true;
        if (!extraSecondsDecided) {
            extraSecondsDecided = true;
            acceptExtraSeconds = Chance(extraSecondsAcceptance);
        }
        if (acceptExtraSeconds ? Click("Extra Seconds Button") : Click("Extra Seconds No Thanks")) {
            engine::Debug::log(engine::str("AutoPlayer [frame ", engine::Time::frameCount(), "]: ",
                                           acceptExtraSeconds ? "takes" : "declines", " the extra seconds"));
            overlayTime = 0.0f;
        }
        return true;
    }
    overlayTime = 0.0f;
    return false;
}

void AutoPlayer::awake() {
    corners.reserve(engine::NavMeshPath::ReservedCorners);
    chasers.reserve(16);
    others.reserve(16);
    auto watch = [this](engine::Event<>& event, Stages s) {
        subscriptions.push_back(event.subscribe([this, s] { OnStageStart(s); }));
    };
    watch(MenuStage::EventStageStart, Stages::Menu);
    watch(LocationsRouletteStage::EventStageStart, Stages::LocationsRoulette);
    watch(RollStage::EventStageStart, Stages::Roll);
    watch(HideStagePlayer::EventStageStart, Stages::HidePlayer);
    watch(HideStageBot::EventStageStart, Stages::HideBot);
    watch(SeekStageBot::EventStageStart, Stages::SeekBot);
    watch(SeekStagePlayer::EventStageStart, Stages::SeekPlayer);
    watch(WinStage::EventStageStart, Stages::Win);
    watch(LoseStage::EventStageStart, Stages::Lose);
    watch(TailsStage::EventStageStart, Stages::Tails);
    watch(TailsWinStage::EventStageStart, Stages::TailsWin);
    watch(TailsLoseStage::EventStageStart, Stages::TailsLose);
    subscriptions.push_back(Chest::EventChestPickedUp.subscribe([this](Chest*) {
        ++chestsPickedUp;
        engine::Debug::log("AutoPlayer [frame ", engine::Time::frameCount(), "]: chest picked up (",
                           chestsPickedUp, " so far)");
    }));
    subscriptions.push_back(RoundEvents::ApplyExtraSeconds.subscribe([this](float) { dawdle = false; }));
}

void AutoPlayer::OnStageStart(Stages s) {
    if (stage == Stages::HidePlayer) hideStageSeconds = stageTime;
    stage = s;
    stageTime = 0.0f;
    arrived = false;
    clicked = false;
    menuDecided = false;
    resultDecided = false;
    extraSecondsDecided = false;
    nextStartTry = 0.0f;
    nextHideTry = 1.0f;
    corners.clear();
    corner = 0;
    target.reset();
    punchWait = 0.0f;
    fleeDirection = glm::vec2(0.0f);
    Lift();
    if (s == Stages::Menu) shopper.Reset();
    goForChest = shopper.ActiveChest() && engine::Random::value() < chestChance;
    // Now and then a hunter who looks about too long and needs the extra seconds.
    dawdle = s == Stages::SeekPlayer && Chance(dawdleChance);
    if (s == Stages::HidePlayer) {
        pressHide = engine::Random::value() < hideButtonChance;
        if (const Prop* prop = Prop::PlayerProp()) {
            Level* level = Level::Current();
            const auto& areas = prop->AreaTypes();
            const AreaType area =
                areas.empty()
                    ? AreaType::Any
                    : areas[static_cast<size_t>(engine::Random::range(0, static_cast<int>(areas.size())))];
            goal = level ? level->PickRandomPoint(area) : prop->transform().position();
            if (const Chest* chest = goForChest ? shopper.ActiveChest() : nullptr)
                goal = chest->transform().position();
        }
    }
}

void AutoPlayer::update() {
    stageTime += engine::Time::unscaledDeltaTime();
    if (tapWait > 0.0f) {
        tapWait -= engine::Time::unscaledDeltaTime();
        return;
    }
    if (PlayOverlays()) {
        Lift();
        return;
    }
    switch (stage) {
        case Stages::Menu:
            PlayMenu();
            break;
        case Stages::HidePlayer:
            PlayHide();
            break;
        case Stages::SeekPlayer:
            PlaySeek();
            break;
        case Stages::Tails:
            PlayTails();
            break;
        case Stages::Win:
        case Stages::Lose:
        case Stages::TailsWin:
        case Stages::TailsLose:
            PlayResult();
            break;
        default:
            break;
    }
}

const char* AutoPlayer::MenuButton() {
    switch (playMode) {
        case PlayMode::Tails:
            return "Tails Button";
        case PlayMode::Mixed:
            return menuRounds % 2 == 0 ? "Start Button" : "Tails Button";
        case PlayMode::HideAndSeek:
            break;
    }
    return "Start Button";
}

void AutoPlayer::PlayMenu() {
    if (gaveUp()) return;
    // A press is handled on the next frame: a refusal for want of a network shows by then.
    PopupLauncher* popups = PopupLauncher::Instance();
    const int refusals = popups ? popups->LaunchCount(InternetConnectionChecker::NeedInternetPopupName) : 0;
    if (clicked && refusals > refusalsAtStart) {
        gaveUp() = true;
        engine::Debug::error(engine::str("AutoPlayer [frame ", engine::Time::frameCount(),
                                         "]: the start button is refused without a network (the games "
                                         "allowed offline are used up); no more "
                                         "rounds can be played until the network is back"));
        return;
    }
    if (stageTime < menuDelay || stageTime < nextStartTry) return;
    if (!clicked && shopper.Play(engine::Time::unscaledDeltaTime())) return;
    // A start that did not lead anywhere (an offer opened instead, a video cancelled) leaves the start button
    // usable: it is pressed again.
    if (clicked && !Pressable(MenuButton())) return;
    nextStartTry = stageTime + 1.0f;
    // Now and then the paid hunter button, when its video is there.
    if (!menuDecided) {
        menuDecided = true;
        if (Pressable("Play As Hunter Button") && Chance(paidHunterChance)) {
            clicked = Click("Play As Hunter Button");
            return;
        }
        if (Chance(moneyOfferChance) && Click("Money Offer Button")) return;
    }
    refusalsAtStart = refusals;
    clicked = Tap(MenuButton());
    if (clicked) ++menuRounds;
}

void AutoPlayer::PlayTails() {
    const TailsGameplaySpawner* spawner = TailsGameplaySpawner::Current();
    const TailsPlayer* player = spawner ? spawner->Player() : nullptr;
    // The stick only answers once the countdown has handed the unit its controls; a stunned unit lies still.
    if (!player || !player->CurrentInputMethodAs<TailsPlayerInput>() || !player->IsActive()) {
        Lift();
        return;
    }
    if (player->HasTail()) {
        FleeFromEnemies(*player);
    } else {
        fleeDirection = glm::vec2(0.0f);
        ChaseCarrier(*player);
    }
}

void AutoPlayer::ChaseCarrier(const TailsPlayer& player) {
    const TailsPlayer* carrier = player.NearestPlayer();
    if (!carrier) {
        Lift();
        return;
    }
    const glm::vec3 from = player.Position();
    const glm::vec3 to = carrier->Position();
    // Near enough to see a clear way: straight at it; farther, round the obstacles on a path kept fresh, as
    // the carrier keeps running.
    if (glm::length(glm::vec2(to.x - from.x, to.z - from.z)) < 1.5f) {
        Steer(glm::vec2(to.x - from.x, to.z - from.z));
        return;
    }
    repathTimer = std::min(repathTimer, 0.25f);
    FollowPath(from, to, 0.0f);
}

void AutoPlayer::FleeFromEnemies(const TailsPlayer& player) {
    const TailsGameplaySpawner* spawner = TailsGameplaySpawner::Current();
    const glm::vec3 from = player.Position();
    spawner->SelectPlayers(false, true, others);
    chasers.clear();
    for (const TailsPlayer* other : others) {
        if (other != &player) chasers.push_back(other->Position());
    }
    if (chasers.empty()) {
        Lift();
        return;
    }
    // Of sixteen ways, the one whose end a short run ahead lies farthest from the nearest chaser, as a person
    // runs round a pillar rather than into a corner; keeping the way it already runs unless another is
    // clearly better, as a person does not zigzag.
    constexpr int Ways = 16;
    std::array<glm::vec2, Ways> ways;
    std::array<glm::vec3, Ways> aheads;
    for (int i = 0; i < Ways; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / Ways;
        ways[i] = glm::vec2(std::sin(angle), std::cos(angle));
        aheads[i] = from + glm::vec3(ways[i].x, 0.0f, ways[i].y) * fleeLookAhead;
    }
    std::array<engine::NavMeshHit, Ways> hits;
    engine::NavMesh::raycasts(from, aheads, hits, engine::NavMesh::AllAreas);
    glm::vec2 best(0.0f);
    float bestScore = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < Ways; ++i) {
        const glm::vec2 way = ways[i];
        const engine::NavMeshHit& hit = hits[i];
        const float room = hit.hit ? std::min(hit.distance, fleeLookAhead) : fleeLookAhead;
        const glm::vec3 end = from + glm::vec3(way.x, 0.0f, way.y) * std::min(room, 0.5f * fleeLookAhead);
        float nearest = std::numeric_limits<float>::infinity();
        for (const glm::vec3& chaser : chasers) nearest = std::min(nearest, glm::distance(end, chaser));
        float score = nearest + 0.5f * room;
        if (glm::length(fleeDirection) > 0.5f) score += 0.6f * glm::dot(way, fleeDirection);
        if (score > bestScore) {
            bestScore = score;
            best = way;
        }
    }
    fleeDirection = best;
    Steer(best);
}

void AutoPlayer::PlayResult() {
    if (clicked) {
        // A cancelled double-reward video leaves both buttons usable again.
        if (stageTime >= resultDelay && Pressable("Continue Button")) clicked = Click("Continue Button");
        return;
    }
    // The double reward, when its video is there: a person takes it about half the time, once the count-up
    // is over.
    if (!resultDecided && stageTime > 1.5f && Pressable("X2 Button")) {
        resultDecided = true;
        if (Chance(offerAcceptance)) {
            clicked = Click("X2 Button");
            return;
        }
    }
    if (stageTime < resultDelay) return;
    clicked = Tap("Continue Button");
}

void AutoPlayer::PlayHide() {
    const Prop* prop = Prop::PlayerProp();
    if (!prop) return;
    if (!arrived) {
        arrived = FollowPath(prop->transform().position(), goal, 0.5f);
        // Give up a spot that cannot be reached in good time: any corner is better than none.
        if (!arrived && stageTime > 20.0f) arrived = true;
        if (arrived) Lift();
        return;
    }
    if (!pressHide || stageTime < nextHideTry) return;
    // The button shows only while the stick rests and takes presses a few seconds into the stage: keep trying
    // until the stage ends.
    nextHideTry = stageTime + 0.5f;
    if (engine::UIInput::find("Hide Button")) Tap("Hide Button");
}

void AutoPlayer::PlaySeek() {
    const CharactersSpawner* spawner = CharactersSpawner::Current();
    const Hunter* hunter = spawner ? spawner->GetHunter() : nullptr;
    if (!huntProps || dawdle || !hunter || !hunter->gameObject().activeInHierarchy()) return;
    const glm::vec3 from = hunter->transform().position();
    if (punchWait > 0.0f) {
        punchWait -= engine::Time::deltaTime();
        return;
    }
    if (const Chest* chest = goForChest && stageTime < 15.0f ? shopper.ActiveChest() : nullptr) {
        FollowPath(from, chest->transform().position(), 0.2f);
        return;
    }
    if (!target || target->IsDead()) {
        target = engine::Ref<Prop>(NearestLiveProp(from));
        corners.clear();
        if (!target) return;
    }
    const glm::vec3 at = target->transform().position();
    const float flat = glm::length(glm::vec2(at.x - from.x, at.z - from.z));
    if (flat <= punchDistance) {
        // Face it, then lift the finger: that is the punch.
        const glm::vec2 toward(at.x - from.x, at.z - from.z);
        if (fingerDown) {
            Lift();
            punchWait = 0.7f;
        } else {
            Steer(toward);
        }
        return;
    }
    FollowPath(from, at, punchDistance * 0.8f);
}

Prop* AutoPlayer::NearestLiveProp(const glm::vec3& from) const {
    const CharactersSpawner* spawner = CharactersSpawner::Current();
    if (!spawner) return nullptr;
    Prop* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int i = 0; i < spawner->AmountOfCharacters(); ++i) {
        Prop* prop = spawner->PropAt(i);
        if (!prop || prop->IsDead()) continue;
        const float d = glm::distance(from, prop->transform().position());
        if (d < bestDistance) {
            bestDistance = d;
            best = prop;
        }
    }
    return best;
}

bool AutoPlayer::FollowPath(const glm::vec3& from, const glm::vec3& to, float arriveDistance) {
    const glm::vec2 flat(to.x - from.x, to.z - from.z);
    if (glm::length(flat) <= arriveDistance) return true;
    repathTimer -= engine::Time::deltaTime();
    if (corners.empty() || repathTimer <= 0.0f) {
        corners.clear();
        corner = 0;
        if (engine::NavMesh::calculatePath(from, to, engine::NavMesh::AllAreas, path)) {
            corners.assign(path.corners.begin(), path.corners.end());
        }
        if (corners.empty()) corners.push_back(to);
        repathTimer = 0.5f;
    }
    while (corner < corners.size()) {
        const glm::vec3& c = corners[corner];
        if (glm::length(glm::vec2(c.x - from.x, c.z - from.z)) > 0.35f) break;
        ++corner;
    }
    const glm::vec3& next = corner < corners.size() ? corners[corner] : to;
    Steer(glm::vec2(next.x - from.x, next.z - from.z));
    return false;
}

void AutoPlayer::Steer(const glm::vec2& worldDirection) {
    const float length = glm::length(worldDirection);
    if (length < 1e-4f) {
        Lift();
        return;
    }
    engine::UIInput& input = engine::UIInput::current();
    if (!fingerDown) {
        input.pointerDown(kStickPress);
        fingerDown = true;
    }
    // The stick reads the handle's offset negated, so pushing against the wanted direction walks towards it.
    // A chase is run with the stick pushed all the way, as a person runs, on any screen size.
    const FixedJoystick* joystick = FixedJoystick::Instance();
    const float push = stage == Stages::Tails && joystick && joystick->MaxDistance() > 0.0f
                           ? 1.5f * joystick->MaxDistance()
                           : kStickPush;
    input.pointerMove(kStickPress - worldDirection / length * push);
}

void AutoPlayer::Lift() {
    if (!fingerDown) return;
    engine::UIInput::current().pointerUp(kStickPress);
    fingerDown = false;
}

}  // namespace hideaway
