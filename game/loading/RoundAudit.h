#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace hideaway {

// What a long session must keep true once each round is over and the game is back in the menu: every unit
// back in its pool, no live prop counted, no object left behind in the scene, a wallet that never went
// negative, a prefs file that still reads, and resident memory within its bound. Used by the soak runs.
class RoundAudit : public engine::Component {
public:
    struct Settings {
        // Half of the rounds put the player in the hunter's place, so both roles are played.
        bool randomRoles = true;
        // Resident memory may grow this far above the first audit's reading (pools and caches fill early): a
        // third of what a headless game holds (about 24 MB), where 200 rounds grow it by under 1 MB.
        long maxGrowthKilobytes = 8 * 1024;
        // AddressSanitizer keeps freed memory in quarantine (hundreds of MB) and the routine frames are not
        // reused there, so resident memory grows by design: such builds check everything but memory.
#if defined(__SANITIZE_ADDRESS__)
        bool checkMemory = false;
#else
        bool checkMemory = true;
#endif
    };
    Settings settings;

    void awake() override;

    int Audits() const {
        return audits;
    }
    int Failures() const {
        return failures;
    }
    const std::vector<std::string>& LastFailures() const {
        return lastFailures;
    }
    long FirstResidentKilobytes() const {
        return firstResident;
    }
    long LastResidentKilobytes() const {
        return lastResident;
    }

    // The checks themselves, for tests: every failure as one line.
    static std::vector<std::string> CheckRoundCleared();
    static std::string CheckPrefsFile(const std::filesystem::path& path);
    static long ResidentKilobytes();
    static int CountObjectsOutsidePoolsAndLevel();

protected:
    bool wantsFrameCallbacks() const override {
        return false;
    }

private:
    engine::Routine AuditAfterCleanup();
    void Audit();

    engine::Subscription menu;
    int audits = 0;
    int failures = 0;
    static constexpr int WarmUpRounds = 8;
    bool sawFirstMenu = false;
    int baselineObjects = -1;
    long firstResident = 0;
    long lastResident = 0;
    std::vector<std::string> lastFailures;
};

}  // namespace hideaway
