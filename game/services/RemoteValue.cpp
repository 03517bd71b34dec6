/*
 * Answers typed reads of tunable values and supplies the built-in defaults. Each getter asks
 * Remote() once: null means the caller's default is returned silently, otherwise the remote store
 * is asked and a failed read gives a warning and the default. The narrow getters go through the
 * wide ones, so they share that path. RegisterDefaults fills a store from the
 * DefaultRemoteConfigValues constants, the same source that callers such as MenuStage pass as
 * their fallback.
 */
#include "game/services/RemoteValue.h"

#include "engine/core/Debug.h"
#include "game/services/CloudServicesManager.h"
#include "game/services/DefaultRemoteConfigValues.h"

namespace hideaway {

namespace {

// The single test for whether remote values count: a manager must exist and allow their use. The
// pointer refers to the manager's own store and is fetched anew on each read, so a change of
// permission takes effect at the next read.
const RemoteConfigValues* Remote() {
    const CloudServicesManager* manager = CloudServicesManager::Instance();
    return manager && manager->CanUseRemoteValues() ? &manager->RemoteConfig() : nullptr;
}

void WarnUnreadable(std::string_view key, std::string_view kind) {
    engine::Debug::warning(
        engine::str("Remote value \"", key, "\" cannot be read as ", kind, "; using the default"));
}

}  // namespace

bool RemoteValue::CanUseRemoteValues() {
    return Remote() != nullptr;
}

double RemoteValue::GetDouble(std::string_view key, double defaultValue) {
    const RemoteConfigValues* remote = Remote();
    if (!remote) return defaultValue;
    if (auto v = remote->GetDouble(key)) return *v;
    WarnUnreadable(key, "a number");
    return defaultValue;
}

// The default is narrowed along with a remote value, so both lose the same precision.
float RemoteValue::GetFloat(std::string_view key, double defaultValue) {
    return static_cast<float>(GetDouble(key, defaultValue));
}

int64_t RemoteValue::GetLong(std::string_view key, int64_t defaultValue) {
    const RemoteConfigValues* remote = Remote();
    if (!remote) return defaultValue;
    if (auto v = remote->GetLong(key)) return *v;
    WarnUnreadable(key, "an integer");
    return defaultValue;
}

// Keeps only the low 32 bits, for the default as well: 4294967297 comes out as 1. Keys that can
// exceed the 32-bit range belong with GetLong.
int32_t RemoteValue::GetInt(std::string_view key, int64_t defaultValue) {
    return static_cast<int32_t>(GetLong(key, defaultValue));
}

bool RemoteValue::GetBool(std::string_view key, bool defaultValue) {
    const RemoteConfigValues* remote = Remote();
    if (!remote) return defaultValue;
    if (auto v = remote->GetBool(key)) return *v;
    WarnUnreadable(key, "a switch");
    return defaultValue;
}

// Stricter than a plain string read: only a value held as text is returned. If the store can give
// the key as a string but does not hold it as text, a warning is logged; if it gives nothing, the
// default is returned without one, unlike in the number and switch getters.
std::string RemoteValue::GetString(std::string_view key, std::string_view defaultValue) {
    const RemoteConfigValues* remote = Remote();
    if (!remote) return std::string(defaultValue);
    if (remote->HoldsText(key)) return remote->GetString(key).value_or(std::string(defaultValue));
    if (remote->GetString(key)) WarnUnreadable(key, "text");
    return std::string(defaultValue);
}

void RemoteValue::RegisterDefaults(RemoteConfigValues& values) {
    using D = DefaultRemoteConfigValues;
    namespace K = RemoteKeys;
    // The stage times are stored as double, the kind that GetDouble and GetFloat ask for.
    values.SetDefault(K::TimeForHide, static_cast<double>(D::TimeHideStage));
    values.SetDefault(K::TimeForHideBot, static_cast<double>(D::TimeHideStageBot));
    values.SetDefault(K::TimeForSeek, static_cast<double>(D::TimeSeekStage));
    values.SetDefault(K::TimeForSeekBot, static_cast<double>(D::TimeSeekStageBot));
    values.SetDefault(K::InterstitialStartContinue, D::InterstitialStartContinue);
    values.SetDefault(K::InterstitialStartLevelEnd, D::InterstitialStartLevelEnd);
    values.SetDefault(K::InterstitialStartContinueButton, D::InterstitialStartContinueButton);
    values.SetDefault(K::LevelWheel, D::UseWheel);
    values.SetDefault(K::SkinPrices, std::string(D::SkinPrices));
    values.SetDefault(K::LevelRewardWin, std::string(D::EndLvlRewardWin));
    values.SetDefault(K::LevelRewardLose, std::string(D::EndLvlRewardLose));
    values.SetDefault(K::ChestProbabilities, std::string(D::ChestRewards));
    values.SetDefault(K::SessionMoneyOfferAmount, D::WelcomeBackReward);
    values.SetDefault(K::SessionMoneyOffer, D::ShowWelcomeBackReward);
    values.SetDefault(K::SessionMoneyOfferCapping, D::WelcomeBackRewardCapping);
    values.SetDefault(K::BubbleRv, D::BubbleRV);
    values.SetDefault(K::MoneyAmountRv, D::MoneyAmountRV);
    values.SetDefault(K::MoneyAmountRvReward, D::MoneyAmountRVReward);
    values.SetDefault(K::HunterModeOffer, D::HunterModeOffer);
    values.SetDefault(K::HunterModeOfferCapping, D::HunterModeOfferCapping);
    values.SetDefault(K::FirstChestFreeOpen, D::FirstChestFreeOpen);
    values.SetDefault(K::GamesWithoutInternet, D::GamesWithoutInternet);
}

}  // namespace hideaway
