/*
 * Stores the latest stop signal in a flag that the frame loop polls through requested(), so no
 * saving or cleanup runs inside a handler. The flag stays set until reset().
 */
#include "engine/platform/StopSignals.h"

#include <csignal>

namespace engine {
namespace {

// The standard lets a handler write this type without tearing.
volatile std::sig_atomic_t stopSignal = 0;
constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onStopSignal(int signal) {
    // The signal is blocked while its handler runs, so the raised copy ends the process as the
    // handler returns. SIGINT followed by SIGTERM only replaces the flag.
    if (stopSignal == signal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    stopSignal = signal;
}

}  // namespace

void StopSignals::install() {
    for (const int signal : Signals) {
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a blocking read or sleep returns, so the loop sees the request.
        action.sa_flags = 0;
        sigaction(signal, &action, nullptr);
    }
}

void StopSignals::uninstall() {
    for (const int signal : Signals) std::signal(signal, SIG_DFL);
}

int StopSignals::requested() {
    return stopSignal;
}

void StopSignals::reset() {
    stopSignal = 0;
}

const char* StopSignals::name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace engine
