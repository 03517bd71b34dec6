/*
 * Turns a JSON settings file into a GameSettings by starting from the built-in values and
 * overwriting the fields that are present and acceptable. Load checks the size, reads the whole
 * file and hands the text to Parse, which walks a fixed list of fields through a FieldReader and
 * then looks over the ad unit ids. Problems end in a log warning and a usable result rather than
 * an error for the caller. A new field needs its member in the header and its read line in Parse.
 */
#include "game/services/GameSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"

namespace hideaway {

namespace {

using Json = nlohmann::json;

// Far above any real settings file; a larger one is not ours.
constexpr std::uintmax_t MaxSettingsBytes = 64 * 1024;

// Reads single fields out of a parsed document. An absent field leaves the output untouched
// without a message; a present one of the wrong kind also leaves it untouched, but is logged. It
// keeps a reference and a view, so the document and the origin text must outlive it.
class FieldReader {
public:
    FieldReader(const Json& root, std::string_view origin) : root_(root), origin_(origin) {}

    void Text(const char* section, const char* name, std::string& out) {
        const Json* v = Find(section, name);
        if (!v) return;
        if (v->is_string()) {
            out = v->get<std::string>();
        } else {
            Reject(section, name, "a string");
        }
    }

    void Switch(const char* section, const char* name, bool& out) {
        const Json* v = Find(section, name);
        if (!v) return;
        if (v->is_boolean()) {
            out = v->get<bool>();
        } else {
            Reject(section, name, "true or false");
        }
    }

    // Whole and fractional JSON numbers both count. With limits 0 to 1, a fill_rate of 0.25 is
    // stored, while 1.5 is logged and the built-in 1.0 stays.
    void Number(const char* section, const char* name, float low, float high, float& out) {
        const Json* v = Find(section, name);
        if (!v) return;
        // A value that is not a number becomes NaN, so it fails the finite test below and shares
        // the rejection path with numbers out of range.
        const double d = v->is_number() ? v->get<double>() : std::nan("");
        if (std::isfinite(d) && d >= low && d <= high) {
            out = static_cast<float>(d);
        } else {
            Reject(section, name, engine::str("a number from ", low, " to ", high));
        }
    }

private:
    // Null means there is nothing to read: the section is missing, is not an object, or lacks the
    // name. A field that is present as JSON null is still returned, and its reader then rejects
    // it. The pointer leads into the document itself.
    const Json* Find(const char* section, const char* name) {
        const auto s = root_.find(section);
        if (s == root_.end() || !s->is_object()) return nullptr;
        const auto v = s->find(name);
        return v == s->end() ? nullptr : &*v;
    }
    void Reject(const char* section, const char* name, std::string_view wanted) {
        engine::Debug::warning(engine::str("Settings ", origin_, ": ", section, ".", name, " is not ", wanted,
                                           "; using the built-in value"));
    }

    const Json& root_;
    std::string_view origin_;
};

bool IsHexId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// Warns without changing anything, so an odd id stays in the settings. An empty id counts as odd
// too, which means a file that leaves out all three ad units gets three warnings.
void WarnOddAdUnits(const AdSettings& ads, std::string_view origin) {
    for (const std::string* id : {&ads.bannerAdUnit, &ads.interstitialAdUnit, &ads.rewardedAdUnit}) {
        if (!IsHexId(*id)) {
            engine::Debug::warning(engine::str("Settings ", origin, ": ad unit \"", *id,
                                               "\" is not 16 hexadecimal digits; its loads will fail"));
        }
    }
}

}  // namespace

GameSettings GameSettings::Parse(std::string_view text, std::string_view origin, bool* usable) {
    GameSettings settings;
    // The last argument turns exceptions off; malformed text yields a discarded value, which is
    // tested below.
    const Json root = Json::parse(text, nullptr, false);
    // Cleared before the check so that the early return reports false. It turns true for any JSON
    // object, even one in which no field was accepted.
    if (usable) *usable = false;
    if (root.is_discarded() || !root.is_object()) {
        engine::Debug::warning(
            engine::str("Settings ", origin, " are not a JSON object; using built-in settings"));
        return settings;
    }
    if (usable) *usable = true;
    FieldReader read(root, origin);
    AdSettings& ads = settings.ads;
    read.Text("ads", "sdk_key", ads.sdkKey);
    read.Text("ads", "banner_ad_unit", ads.bannerAdUnit);
    read.Text("ads", "interstitial_ad_unit", ads.interstitialAdUnit);
    read.Text("ads", "rewarded_ad_unit", ads.rewardedAdUnit);
    read.Switch("ads", "banner_enabled", ads.bannerEnabled);
    read.Number("ads", "load_latency_seconds", 0.0f, 60.0f, ads.loadLatencySeconds);
    read.Number("ads", "fill_rate", 0.0f, 1.0f, ads.fillRate);
    read.Number("ads", "interstitial_seconds", 0.0f, 120.0f, ads.interstitialSeconds);
    // Checked on its own range alone; it is not compared with interstitial_seconds.
    read.Number("ads", "interstitial_close_after_seconds", 0.0f, 120.0f, ads.interstitialCloseAfterSeconds);
    read.Number("ads", "rewarded_seconds", 0.0f, 120.0f, ads.rewardedSeconds);
    read.Number("ads", "show_time_limit_seconds", 1.0f, 600.0f, ads.showTimeLimitSeconds);
    read.Text("store", "url_prefix", settings.storeUrlPrefix);
    read.Text("store", "app_identifier", settings.appIdentifier);
    read.Text("links", "privacy", settings.privacyUrl);
    read.Text("links", "terms", settings.termsUrl);
    read.Text("remote_config", "url", settings.remoteConfigUrl);
    read.Number("remote_config", "timeout_seconds", 0.1f, 60.0f, settings.remoteConfigTimeoutSeconds);
    WarnOddAdUnits(ads, origin);
    return settings;
}

GameSettings GameSettings::Load(const std::filesystem::path& file) {
    const std::string origin = file.string();
    std::error_code error;
    // The overload with an error code reports a missing file through that code instead of
    // throwing.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // A file of exactly 65536 bytes is still accepted; one of 65537 is not.
    if (error || size > MaxSettingsBytes) {
        engine::Debug::warning(engine::str("Settings ", origin, error ? " cannot be read" : " are too large",
                                           "; using built-in settings"));
        return GameSettings{};
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened. An empty file passes this test and is turned down
    // by Parse, since empty text is not JSON.
    if (!in) {
        engine::Debug::warning(engine::str("Settings ", origin, " cannot be read; using built-in settings"));
        return GameSettings{};
    }
    bool usable = false;
    GameSettings settings = Parse(text.str(), origin, &usable);
    // Parse has already warned when the text was unusable, so the success line is held back in
    // that case.
    if (usable) engine::Debug::log(engine::str("Settings read from ", origin));
    return settings;
}

}  // namespace hideaway
