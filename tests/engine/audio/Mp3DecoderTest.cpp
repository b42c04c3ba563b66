#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "AudioTestFiles.h"
#include "engine/audio/Mp3Decoder.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

constexpr int kRate = 44100;
constexpr double kOneFrame = 1.0 / kRate;

std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(audio_test::mp3Fixture(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

int zeroCrossings(const AudioBuffer& buffer, int channel) {
    int crossings = 0;
    for (size_t i = 1; i < buffer.frames(); ++i) {
        const float a = buffer.samples[2 * (i - 1) + size_t(channel)];
        const float b = buffer.samples[2 * i + size_t(channel)];
        crossings += (a < 0.0f) != (b < 0.0f) ? 1 : 0;
    }
    return crossings;
}

double rms(const AudioBuffer& buffer) {
    double sum = 0.0;
    for (float s : buffer.samples) {
        sum += double(s) * s;
    }
    return std::sqrt(sum / double(buffer.samples.size()));
}

struct Fixture {
    const char* file;
    double toneHz;
};

// Both fixtures are 1.5 s sines of amplitude 0.5: a 440 Hz stereo one at 44.1 kHz and a 330 Hz
// mono one at 22.05 kHz, which must come out upmixed and resampled without changing pitch.
TEST(Mp3DecoderTest, DecodesToStereoAtTheOutputRateKeepingLengthPitchAndLevel) {
    const std::vector<Fixture> fixtures = {{"tone_1500ms_44k_stereo.mp3", 440.0},
                                           {"tone_1500ms_22k_mono.mp3", 330.0}};
    Mp3Decoder decoder;
    for (const Fixture& f : fixtures) {
        SCOPED_TRACE(f.file);
        const std::vector<uint8_t> bytes = readFixture(f.file);
        ASSERT_FALSE(bytes.empty());
        AudioBuffer buffer;
        ASSERT_TRUE(decoder.decode(f.file, bytes.data(), bytes.size(), kRate, buffer));
        EXPECT_EQ(buffer.sampleRate, kRate);
        EXPECT_NEAR(buffer.duration(), 1.5, kOneFrame) << "the encoder's delay and padding are trimmed";
        EXPECT_NEAR(rms(buffer), 0.5 / std::sqrt(2.0), 0.03);
        for (int channel = 0; channel < 2; ++channel) {
            EXPECT_NEAR(zeroCrossings(buffer, channel), 2 * f.toneHz * 1.5, 10) << "channel " << channel;
        }
        double seconds = 0.0;
        ASSERT_TRUE(decoder.probeDuration(f.file, bytes.data(), bytes.size(), seconds));
        EXPECT_NEAR(seconds, 1.5, kOneFrame);
    }
}

TEST(Mp3DecoderTest, ACutOffStreamDecodesUpToTheCut) {
    std::vector<uint8_t> bytes = readFixture("tone_1500ms_44k_stereo.mp3");
    bytes.resize(bytes.size() / 2);
    AudioBuffer buffer;
    ASSERT_TRUE(Mp3Decoder().decode("half.mp3", bytes.data(), bytes.size(), kRate, buffer));
    EXPECT_NEAR(buffer.duration(), 0.75, 0.1);
}

TEST(Mp3DecoderTest, RejectsDataWithoutAudioFramesWithOneLogLine) {
    const std::vector<uint8_t> full = readFixture("tone_1500ms_44k_stereo.mp3");
    const std::string text = "This is a text file, not a sound at all.\n";
    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const std::vector<BadCase> cases = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"only the info frame's start", std::vector<uint8_t>(full.begin(), full.begin() + 100)},
        {"zeros", std::vector<uint8_t>(4096, 0)},
    };
    Mp3Decoder decoder;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        AudioBuffer buffer;
        EXPECT_FALSE(decoder.decode("bad.mp3", c.bytes.data(), c.bytes.size(), kRate, buffer));
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("Mp3Decoder"), 1u);
        EXPECT_TRUE(log.contains("bad.mp3"));
        log.clear();
        double seconds = 0.0;
        EXPECT_FALSE(decoder.probeDuration("bad.mp3", c.bytes.data(), c.bytes.size(), seconds));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
