/*
 * Checks how settings are read from JSON: the shipped file must load without a warning, and a bad
 * field or a missing file must fall back to built-in values. The fallbacks are judged by comparing
 * with a default-constructed GameSettings and by counting the log lines that name the fault.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "engine/core/Debug.h"
#include "game/services/GameSettings.h"

namespace hideaway {
namespace {

namespace fs = std::filesystem;

bool IsHex16(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

TEST(GameSettingsTest, TheShippedSettingsReadCleanly) {
    engine::LogCapture log;
    const GameSettings s = GameSettings::Load(fs::path(HIDEAWAY_SOURCE_DIR) / "assets" / "settings.json");
    EXPECT_EQ(log.count(engine::LogType::Warning), 0);
    EXPECT_TRUE(log.contains("Settings read from"));
    EXPECT_EQ(s.ads.sdkKey.size(), 86u);
    // An ad unit left unset fails here, as the helper accepts nothing but 16 hexadecimal digits.
    EXPECT_TRUE(IsHex16(s.ads.bannerAdUnit));
    EXPECT_TRUE(IsHex16(s.ads.interstitialAdUnit));
    EXPECT_TRUE(IsHex16(s.ads.rewardedAdUnit));
    EXPECT_GT(s.ads.fillRate, 0.0f);
    // No remote configuration service runs for the shipped game yet: the address is set with --remote-config.
    EXPECT_TRUE(s.remoteConfigUrl.empty());
    // The two parts are joined without a separator, so the prefix in the file has to end with
    // whatever precedes the identifier.
    EXPECT_EQ(s.StorePageUrl(), s.storeUrlPrefix + s.appIdentifier);
    EXPECT_FALSE(s.privacyUrl.empty());
    EXPECT_FALSE(s.termsUrl.empty());
}

TEST(GameSettingsTest, BadDataKeepsTheBuiltInValueWithOneLine) {
    // A default-constructed object is the yardstick, so changing a built-in value needs no change
    // here.
    const GameSettings builtIn;
    struct Case {
        const char* name;
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"not json", "{ads:", "not a JSON object"},
        {"an array", "[]", "not a JSON object"},
        {"fill rate of the wrong kind", R"({"ads":{"fill_rate":"high"}})", "ads.fill_rate"},
        {"fill rate above one", R"({"ads":{"fill_rate":1.5}})", "ads.fill_rate"},
        {"negative latency", R"({"ads":{"load_latency_seconds":-1}})", "ads.load_latency_seconds"},
        {"banner switch as text", R"({"ads":{"banner_enabled":"yes"}})", "ads.banner_enabled"},
        {"address as a number", R"({"remote_config":{"url":7}})", "remote_config.url"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        const GameSettings s = GameSettings::Parse(c.text, "test");
        // The unset ad units add a line of their own; only the bad field is counted here.
        int naming = 0;
        // The comparison adds 1 for a line that contains the fragment and 0 otherwise; a field
        // reported twice would give 2.
        for (const auto& line : log.lines()) naming += line.text.find(c.logged) != std::string::npos;
        EXPECT_EQ(naming, 1);
        EXPECT_EQ(s.ads.fillRate, builtIn.ads.fillRate);
        EXPECT_EQ(s.ads.loadLatencySeconds, builtIn.ads.loadLatencySeconds);
        EXPECT_EQ(s.ads.bannerEnabled, builtIn.ads.bannerEnabled);
        EXPECT_EQ(s.remoteConfigUrl, builtIn.remoteConfigUrl);
    }
}

TEST(GameSettingsTest, AMissingFileGivesTheBuiltInSettingsWithOneLine) {
    engine::LogCapture log;
    const GameSettings s = GameSettings::Load("/nonexistent/settings.json");
    // Unlike parsed text with unset ad units, a missing file must produce one line in total.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(s.ads.sdkKey.empty());
}

}  // namespace
}  // namespace hideaway
