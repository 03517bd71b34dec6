#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP ask the frame loop to stop, so that the game saves and exits as if it were quit.
// A second signal of the same kind, sent while the first is still being handled, ends the process at once.
class StopSignals {
public:
    static void install();
    static void uninstall();
    // The signal that asked to stop, or 0.
    static int requested();
    static const char* name(int signal);
    // Clears a request, for tests.
    static void reset();
};

}  // namespace engine
