#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "game/tools/Singletons.h"

namespace hideaway {

// The ad account and the simulated network's behaviour.
struct AdSettings {
    std::string sdkKey;
    std::string bannerAdUnit;
    std::string interstitialAdUnit;
    std::string rewardedAdUnit;
    bool bannerEnabled = true;
    float loadLatencySeconds = 1.0f;
    float fillRate = 1.0f;
    float interstitialSeconds = 5.0f;
    float interstitialCloseAfterSeconds = 3.0f;
    float rewardedSeconds = 15.0f;
    // A show that never reports closing gives its callers back control after this long.
    float showTimeLimitSeconds = 60.0f;
};

// What the publisher configures rather than the code: assets/settings.json.
struct GameSettings {
    AdSettings ads;
    std::string storeUrlPrefix;
    std::string appIdentifier;
    std::string privacyUrl;
    std::string termsUrl;
    std::string remoteConfigUrl;
    float remoteConfigTimeoutSeconds = 5.0f;

    // The store page of this app: the prefix followed by the identifier.
    std::string StorePageUrl() const { return storeUrlPrefix + appIdentifier; }

    // Reads the file; a missing or unreadable file, or a field of the wrong kind, keeps the built-in value
    // with one log line each. Logs one line naming the file it used.
    static GameSettings Load(const std::filesystem::path& file);
    static GameSettings Parse(std::string_view text, std::string_view origin, bool* usable = nullptr);
};

// The settings this run started with, for the screens that open the store page or the privacy and terms
// links. It sits on the cloud services' object and lives as long as it does.
class PublisherSettings : public SceneSingleton<PublisherSettings> {
public:
    explicit PublisherSettings(GameSettings settings = {}) : settings(std::move(settings)) {}
    const GameSettings& Settings() const { return settings; }

protected:
    bool wantsFrameCallbacks() const override { return false; }

private:
    GameSettings settings;
};

}  // namespace hideaway
