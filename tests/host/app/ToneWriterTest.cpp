/*
 * Writes a short sine-like tone to a WAV file and reads it back through the engine's own decoder,
 * checking length, loudness, pitch and the faded ends. A second test expects failure for a path in
 * a folder that does not exist.
 */
#include "host/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/audio/WavDecoder.h"
#include "tests/support/ScratchDir.h"

namespace {

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector, which the size check in the test then
    // catches.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(ToneWriterTest, WritesAToneTheEngineDecodes) {
    testing_support::ScratchDir scratch;
    std::string path = scratch.file("tone_writer_440.wav");
    ASSERT_TRUE(host::ToneWriter::write(path, 440.0f, 0.25f, 22050));
    std::vector<uint8_t> bytes = readFile(path);
    // A 44 byte header is followed by two bytes per sample; 0.25 s at 22050 Hz is 5512.5 samples,
    // cut to 5512.
    ASSERT_EQ(bytes.size(), 44u + 2u * 5512u);

    eng::WavDecoder decoder;
    double seconds = 0.0;
    ASSERT_TRUE(decoder.probeDuration(path, bytes.data(), bytes.size(), seconds));
    EXPECT_NEAR(seconds, 0.25, 1e-3);

    eng::AudioBuffer buffer;
    ASSERT_TRUE(decoder.decode(path, bytes.data(), bytes.size(), 22050, buffer));
    ASSERT_EQ(buffer.frames(), 5512u);
    float peak = 0.0f;
    int crossings = 0;
    for (size_t i = 1; i < buffer.frames(); ++i) {
        // The decoded samples are interleaved in pairs, so index 2 * i is the first channel of
        // frame i. A change of sign between neighbouring frames counts as a crossing.
        float previous = buffer.samples[2 * (i - 1)];
        float sample = buffer.samples[2 * i];
        peak = std::max(peak, std::fabs(sample));
        if ((previous < 0.0f) != (sample < 0.0f)) ++crossings;
    }
    EXPECT_NEAR(peak, 0.4f, 0.01f);
    EXPECT_NEAR(crossings, 2 * 440 / 4, 3);  // two zero crossings per period over a quarter second
    // Faded at both ends so it starts and stops without a click.
    EXPECT_LT(std::fabs(buffer.samples.front()), 0.01f);
    // The second last value is the first channel of the last frame.
    EXPECT_LT(std::fabs(buffer.samples[buffer.samples.size() - 2]), 0.01f);
}

TEST(ToneWriterTest, FailsOnAnUnwritablePath) {
    testing_support::ScratchDir scratch;
    EXPECT_FALSE(host::ToneWriter::write(scratch.file("no/such/folder/tone.wav"), 440.0f, 0.1f));
}

}  // namespace
