/*
 * Plays generated tones through AudioSource with a real SDL driver that writes to a file, and
 * checks both what the sources report and what reaches the output. The fixture points SDL at the
 * disk driver and a file of its own through environment variables, which have to be set before a
 * test calls AudioDevice::open(). A separate test names a driver that does not exist and shows
 * that sources then keep time on the engine's ticks. The device is global state, so the fixture
 * closes it after each test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AudioTestClips.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the fixture's life and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string because setenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it has to outlive the object; the string
    // literals passed here do.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as an absent one.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// SDL's "disk" driver: a real device that writes what it plays into a file, so a test can hear it.
class DiskDeviceTest : public ::testing::Test {
protected:
    // Members are built in declaration order: output comes first because file takes its path, and
    // both variables are set before the engine exists.
    DiskDeviceTest()
        : output(fs::temp_directory_path() / ("hideaway-audio-" + std::to_string(::getpid()) + ".raw")),
          driver("SDL_AUDIODRIVER", "disk"),
          file("SDL_DISKAUDIOFILE", output.string()) {}
    // This body runs before the members are destroyed, so the device is closed while the variables
    // still hold, and the file is removed only after the device has let go of it.
    ~DiskDeviceTest() override {
        AudioDevice::close();
        fs::remove(output);
    }

    // Waits (a few seconds at most) for the output file to hold a sample louder than `level`.
    bool OutputGetsLouderThan(int level) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The file grows while the device plays, so each round opens it afresh and reads it from
        // the start.
        while (std::chrono::steady_clock::now() < until) {
            std::ifstream in(output, std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // Stopping at i + 1 leaves out an odd last byte, half of a sample still being written.
            for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
                // Samples are 16-bit with the low byte first: bytes 0x40 0x1f give 0x1f40, which
                // is 8000. Going through uint8_t keeps a negative char from spreading its sign
                // over the high byte.
                const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                       static_cast<uint8_t>(bytes[i + 1]) << 8);
                if (v > level || v < -level) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    fs::path output;
    ScopedEnv driver;
    ScopedEnv file;
    Engine engine;
};

TEST_F(DiskDeviceTest, APlayedClipComesOutOfTheDevice) {
    ASSERT_TRUE(AudioDevice::open());
    EXPECT_EQ(AudioDevice::driverName(), "disk");
    auto& source = engine.createObject("Speaker").addComponent<AudioSource>();
    // An amplitude of 0.5 peaks near 16383, about twice the 8000 looked for below.
    source.clip = testing::ToneClip(1.0f, 0.5f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // Half of full scale, mixed at full volume: well above anything the silence around it could hold.
    EXPECT_TRUE(OutputGetsLouderThan(8000));
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(DiskDeviceTest, SourcesKeepTheirOwnChannels) {
    ASSERT_TRUE(AudioDevice::open());
    auto& a = engine.createObject("A").addComponent<AudioSource>();
    auto& b = engine.createObject("B").addComponent<AudioSource>();
    a.clip = testing::ToneClip(2.0f);
    b.clip = a.clip;
    a.play();
    b.play();
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying()) << "stopping one source leaves the other's sound alone";
    b.pause();
    EXPECT_FALSE(b.isPlaying());
    b.resume();
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(DiskDeviceTest, ASoundFromBeforeTheDeviceClosedOwnsNothingAfterwards) {
    ASSERT_TRUE(AudioDevice::open());
    auto& old = engine.createObject("Old").addComponent<AudioSource>();
    old.clip = testing::ToneClip(2.0f);
    old.play();
    AudioDevice::close();
    EXPECT_FALSE(AudioDevice::isOpen());
    ASSERT_TRUE(AudioDevice::open());
    // The new source may be given the very channel the old one had, so a channel number alone
    // cannot tell whose sound it is.
    auto& fresh = engine.createObject("Fresh").addComponent<AudioSource>();
    fresh.clip = old.clip;
    fresh.play();
    EXPECT_FALSE(old.isPlaying());
    old.stop();  // must not cut the fresh sound off, whichever channel it took
    EXPECT_TRUE(fresh.isPlaying());
}

TEST(AudioDeviceFailureTest, WithoutAUsableDriverOneLineIsLoggedAndSoundsKeepTimeSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine;
    LogCapture log;
    EXPECT_FALSE(AudioDevice::open());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("No sound device"));
    EXPECT_FALSE(AudioDevice::isOpen());

    auto& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.clip = testing::ToneClip(0.5f);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    // 36 frames of 1/60 s make 0.6 s, past the clip's end at 0.5 s.
    engine.tickFrames(36, 1.0f / 60.0f);
    EXPECT_FALSE(source.isPlaying()) << "0.6 s after the start of a 0.5 s clip";
}

}  // namespace
}  // namespace engine
