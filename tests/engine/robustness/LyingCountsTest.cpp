#include <gtest/gtest.h>

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"
#include "tests/engine/robustness/CraftedFiles.h"
#include "tests/support/FileBuilders.h"
#include "tests/support/LogCapture.h"

namespace robustness {

namespace {

constexpr int kRate = 44100;
constexpr double kToneSeconds = 1.5;

// The tone holds 59 frames whatever its info frame says: the length comes from what decodes.
TEST(LyingCountsTest, AnMp3IsAsLongAsItsFramesWhateverItsInfoFrameClaims) {
    const uint32_t claims[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 1000000u, 0u};
    for (uint32_t claim : claims) {
        SCOPED_TRACE(claim);
        const std::vector<uint8_t> mp3 = mp3ClaimingFrames(claim);
        ASSERT_FALSE(mp3.empty());
        eng::AudioBuffer buffer;
        ASSERT_TRUE(eng::Mp3Decoder().decode("lying.mp3", mp3.data(), mp3.size(), kRate, buffer));
        EXPECT_NEAR(buffer.duration(), kToneSeconds, 0.06);
        double seconds = 0.0;
        ASSERT_TRUE(eng::Mp3Decoder().probeDuration("lying.mp3", mp3.data(), mp3.size(), seconds));
        EXPECT_NEAR(seconds, kToneSeconds, 0.06);
    }
}

// A data chunk claiming more bytes than the file has is refused, never read past the end.
TEST(LyingCountsTest, AWavDataChunkLongerThanTheFileIsRefusedWithOneLogLine) {
    const uint32_t claims[] = {0xFFFFFFFFu, 0x80000000u, 1000u};
    for (uint32_t claim : claims) {
        SCOPED_TRACE(claim);
        std::vector<uint8_t> wav = testing_support::makeWav(kRate, 1, 16, {1, 2, 3, 4});
        for (int i = 0; i < 4; ++i) wav[40 + size_t(i)] = uint8_t(claim >> (8 * i));
        testing_support::LogCapture log;
        eng::AudioBuffer buffer;
        EXPECT_FALSE(eng::WavDecoder().decode("lying.wav", wav.data(), wav.size(), kRate, buffer));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("truncated"));
    }
}

}  // namespace

}  // namespace robustness
