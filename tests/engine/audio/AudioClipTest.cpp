/*
 * Checks how WAV data becomes an audio clip: accepted formats, lengths, skipped chunks, refusals
 * and damaged input. Most tests assemble a file in memory with a small chained builder and pass
 * its bytes to the parser, which returns a clip or an empty result with a reason. The last two go
 * through the file loader instead, one with a missing path and one with the sounds in the source
 * tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// A WAV file put together by hand, so that each case breaks exactly one thing.
struct WavBytes {
    std::vector<uint8_t> bytes;

    // Takes exactly four bytes, so a three-letter literal also contributes its terminating zero.
    WavBytes& tag(const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(t[i]));
        return *this;
    }
    // Lowest byte first, as WAV requires: 22050 is 0x5622 and is written as 22 56 00 00.
    WavBytes& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
        return *this;
    }
    WavBytes& u16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    WavBytes& fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        // The 16 is the size of the chunk's body: 2 + 2 + 4 bytes here, then 4 + 2 + 2 below.
        tag("fmt ").u32(16).u16(format).u16(channels).u32(rate);
        // Bytes per frame over all channels: 16-bit stereo gives 4, so at 44100 Hz the byte rate
        // is 176400.
        const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
        return u32(rate * block).u16(block).u16(bits);
    }
    WavBytes& data(const std::vector<int16_t>& samples) {
        // The size is in bytes, two for each sample; stereo samples are interleaved and counted
        // singly.
        tag("data").u32(static_cast<uint32_t>(samples.size() * 2));
        for (int16_t s : samples) u16(static_cast<uint16_t>(s));
        return *this;
    }
    static WavBytes riff() {
        WavBytes w;
        // The overall size stays 0, so the files accepted below also show that the reader doesn't
        // depend on this field.
        w.tag("RIFF").u32(0).tag("WAVE");
        return w;
    }
};

TEST(AudioClipTest, ReadsSixteenBitPcmInOneOrTwoChannels) {
    // Includes both ends of the 16-bit range. The same six values make six mono frames or three
    // stereo ones.
    const std::vector<int16_t> samples{0, 1000, -1000, 32767, -32768, 7};
    struct Case {
        uint16_t channels;
        uint32_t rate;
        std::size_t frames;
    };
    for (const Case c : {Case{1, 22050, 6}, Case{2, 44100, 3}}) {
        SCOPED_TRACE(c.channels);
        std::string error;
        auto clip = AudioClip::fromWavBytes(
            "t", WavBytes::riff().fmt(1, c.channels, c.rate, 16).data(samples).bytes, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), static_cast<int>(c.rate));
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_EQ(clip->samples(), samples);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
    }
}

TEST(AudioClipTest, AClipKeptForItsLengthOnlyLastsAsLongAndHoldsNoSamples) {
    // 5 frames of stereo at 8 kHz: 0.625 ms whichever way the clip is kept.
    const std::vector<int16_t> samples{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // The chain ends on a temporary, so the bytes are copied out before it goes away.
    const std::vector<uint8_t> bytes = WavBytes::riff().fmt(1, 2, 8000, 16).data(samples).bytes;
    std::string error;
    const auto full = AudioClip::fromWavBytes("t", bytes, error, AudioClip::Keep::Samples);
    const auto timing = AudioClip::fromWavBytes("t", bytes, error, AudioClip::Keep::LengthOnly);
    ASSERT_TRUE(full && timing) << error;
    EXPECT_EQ(full->samples().size(), 10u);
    EXPECT_TRUE(timing->samples().empty());
    for (const auto& clip : {full, timing}) {
        EXPECT_EQ(clip->frames(), 5u);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_FLOAT_EQ(clip->length(), 0.000625f);
    }
}

TEST(AudioClipTest, SkipsChunksItDoesNotKnowIncludingTheirPadByte) {
    WavBytes w = WavBytes::riff().fmt(1, 1, 22050, 16);
    // The length says 3, but the next chunk starts after 4 bytes. A reader that ignored the pad
    // would look for the next tag one byte early and miss the data.
    w.tag("LIST").u32(3).tag("abc");  // three bytes and the pad
    w.data({5, -5});
    std::string error;
    auto clip = AudioClip::fromWavBytes("t", w.bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{5, -5}));
}

TEST(AudioClipTest, RefusesFilesItCannotPlayWithAReason) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    WavBytes pastEnd = WavBytes::riff().fmt(1, 1, 22050, 16);
    // Claims 1000 bytes of samples but holds two.
    pastEnd.tag("data").u32(1000).u16(1);
    const Case cases[] = {
        {"empty", {}},
        {"not RIFF", WavBytes().tag("RIFX").u32(0).tag("WAVE").fmt(1, 1, 22050, 16).data({1}).bytes},
        {"8-bit", WavBytes::riff().fmt(1, 1, 22050, 8).data({1}).bytes},
        {"float samples", WavBytes::riff().fmt(3, 1, 22050, 32).data({1, 2}).bytes},
        {"three channels", WavBytes::riff().fmt(1, 3, 22050, 16).data({1, 2, 3}).bytes},
        {"zero rate", WavBytes::riff().fmt(1, 1, 0, 16).data({1}).bytes},
        {"data before format", WavBytes::riff().data({1}).fmt(1, 1, 22050, 16).bytes},
        {"no data", WavBytes::riff().fmt(1, 1, 22050, 16).bytes},
        {"chunk past the end", pastEnd.bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new string for each case, so a reason left from an earlier refusal can't satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(AudioClip::fromWavBytes("t", c.bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

// Every cut and every flipped byte of a good file is read or refused, never read past its end (the sanitizer
// build makes an overrun fail here).
TEST(AudioClipTest, DamagedFilesAreReadOrRefusedWithoutReadingPastTheirEnd) {
    const std::vector<uint8_t> good = WavBytes::riff().fmt(1, 2, 22050, 16).data({1, 2, 3, 4, 5, 6}).bytes;
    std::string error;
    // The good file is 56 bytes: 12 of header, 24 of format and 20 of data. Cuts run from 0 to 55
    // and end inside each part in turn.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        const std::vector<uint8_t> shorter(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto clip = AudioClip::fromWavBytes("t", shorter, error);
        // Either outcome is accepted, but a clip may not hold more sample bytes than the input
        // had.
        if (clip) {
            EXPECT_LE(clip->samples().size() * 2, cut);
        }
    }
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 rng(17);
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = good;
        // Overwrites one to four bytes, by round: round 0 does one, round 3 does four.
        for (int flips = 1 + round % 4; flips > 0; --flips)
            bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        const auto clip = AudioClip::fromWavBytes("t", bytes, error);
        if (clip) {
            EXPECT_LE(clip->samples().size() * 2, bytes.size());
        }
    }
}

TEST(AudioClipTest, AMissingFileLogsOneWarningAndGivesNoClip) {
    LogCapture log;
    EXPECT_FALSE(AudioClip::loadWav("/nonexistent/hideaway/none.wav"));
    EXPECT_EQ(log.count(LogType::Warning), 1);
    EXPECT_TRUE(log.contains("none.wav"));
}

TEST(AudioClipTest, EveryShippedSoundLoadsAsMonoAt22050Hz) {
    const std::filesystem::path folder = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "assets" / "sounds";
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++found;
        auto clip = AudioClip::loadWav(entry.path());
        // Stops the test before the empty clip is dereferenced.
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sampleRate(), 22050);
        EXPECT_GT(clip->length(), 0.02f);
        EXPECT_EQ(clip->name(), entry.path().stem().string());
    }
    // Without this, a folder holding no sounds would pass because the loop checked nothing.
    EXPECT_GE(found, 3) << "music, firework and punch at least";
}

}  // namespace
}  // namespace engine
