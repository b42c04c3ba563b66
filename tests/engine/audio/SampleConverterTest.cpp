/*
 * Exercises the static conversion helpers on interleaved float buffers: channel mapping to stereo,
 * linear resampling, and the case where both rates are equal. Channel results are compared with
 * values written out by hand, while resampled ones are computed from the ratio of the rates. No
 * state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include "engine/audio/SampleConverter.h"

using namespace eng;

namespace {

TEST(SampleConverterTest, ToStereoDuplicatesMonoAndKeepsTheFirstTwoOfMore) {
    const std::vector<float> mono = {0.1f, 0.2f};
    EXPECT_EQ(SampleConverter::toStereo(mono.data(), 2, 1), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
    const std::vector<float> stereo = {0.1f, -0.1f};
    EXPECT_EQ(SampleConverter::toStereo(stereo.data(), 1, 2), stereo);
    // Two frames of three channels, (1, 2, 3) and (4, 5, 6): the third value of each frame is
    // dropped, which leaves 1, 2, 4, 5.
    const std::vector<float> surround = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(SampleConverter::toStereo(surround.data(), 2, 3), (std::vector<float>{1, 2, 4, 5}));
}

TEST(SampleConverterTest, ResamplesLinearlyKeepingTheDuration) {
    struct Case {
        int from;
        int to;
        size_t inFrames;
        size_t outFrames;
    };
    // The output length is inFrames * to / from: 480 * 44100 / 48000 = 441. The last row has a
    // fraction, 10 * 3 / 7 = 4.28, and expects it to be cut to 4.
    const std::vector<Case> cases = {
        {22050, 44100, 100, 200},
        {48000, 44100, 480, 441},
        {11025, 44100, 3, 12},
        {44100, 8000, 441, 80},
        {7, 3, 10, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        // A ramp resamples to a ramp: the value at output frame i is the input position it maps to.
        std::vector<float> ramp(2 * c.inFrames);
        for (size_t i = 0; i < c.inFrames; ++i) {
            ramp[2 * i] = float(i);
            ramp[2 * i + 1] = -float(i);
        }
        const std::vector<float> out = SampleConverter::resampleStereo(ramp, c.from, c.to);
        ASSERT_EQ(out.size(), 2 * c.outFrames);
        for (size_t i = 0; i < c.outFrames; ++i) {
            // Upsampling maps the last output frames past the end of the input, where the last
            // sample is held. With 3 frames from 11025 to 44100, output frame 11 maps to 2.75 and
            // is expected to be 2.
            const float position = std::min(float(double(i) * c.from / c.to), float(c.inFrames - 1));
            EXPECT_NEAR(out[2 * i], position, 1e-3f) << "frame " << i;
            EXPECT_NEAR(out[2 * i + 1], -position, 1e-3f) << "frame " << i;
        }
    }
}

TEST(SampleConverterTest, EqualRatesLeaveTheSamplesUntouched) {
    const std::vector<float> samples = {0.5f, -0.5f, 0.25f, 0.75f};
    EXPECT_EQ(SampleConverter::resampleStereo(samples, 44100, 44100), samples);
}

}  // namespace
