#pragma once

#include <string>

namespace engine {

// The platform's sound output. Until it is opened every source keeps time silently, so tests, benchmarks
// and headless runs never need a sound card; the app opens it when it has a window.
class AudioDevice {
public:
    // Opens the output through SDL's audio (SDL_AUDIODRIVER picks the driver). Without a usable device it
    // logs one line and everything stays silent. True when sound will be heard.
    static bool open();
    // Stops every sound and releases the device; sources then go on silently.
    static void close();
    static bool isOpen();
    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...); empty while closed.
    static std::string driverName();
};

}  // namespace engine
