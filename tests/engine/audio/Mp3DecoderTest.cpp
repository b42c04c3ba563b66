/*
 * Decodes real MP3 tones and made-up byte streams from memory and judges the result by measures
 * that survive lossy coding: length, level and number of zero crossings. readFixture() supplies
 * genuine streams, which tests use whole, cut off, wrapped in tags or reduced to a few frames,
 * while NotAudio assembles bytes that must be refused. Two of the tests run decode() and
 * probeDuration() on the same bytes, since both have to agree on what counts as a sound.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "AudioTestFiles.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/MpegFrameHeader.h"
#include "tests/support/LogCapture.h"

using namespace eng;

namespace {

constexpr int kRate = 44100;
constexpr double kOneFrame = 1.0 / kRate;

// A file that cannot be opened gives an empty vector rather than an error.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(audio_test::mp3Fixture(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Counts sign changes, with 0 taken as positive. A sine changes sign twice per period, so 1.5 s of
// 440 Hz should give about 1320.
int zeroCrossings(const AudioBuffer& buffer, int channel) {
    int crossings = 0;
    for (size_t i = 1; i < buffer.frames(); ++i) {
        const float a = buffer.samples[2 * (i - 1) + size_t(channel)];
        const float b = buffer.samples[2 * i + size_t(channel)];
        crossings += (a < 0.0f) != (b < 0.0f) ? 1 : 0;
    }
    return crossings;
}

// Averages over both channels together; an empty buffer would divide 0 by 0.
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
        // A sine's RMS is its amplitude over the square root of 2, here about 0.354; the margin
        // allows for coding loss.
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
    // Half the bytes hold about half the 1.5 s; the wide margin allows for a cut in the middle of
    // a frame, one of which lasts about 26 ms.
    EXPECT_NEAR(buffer.duration(), 0.75, 0.1);
}

// Bytes that are no sound: noise, with MPEG frame headers (MPEG 1 layer III, 128 kbit/s) here and
// there, each followed by the rest of its 417-byte frame (or 384 bytes at 48 kHz).
class NotAudio {
public:
    NotAudio& noise(size_t count) {
        for (size_t i = 0; i < count; ++i) m_bytes.push_back(uint8_t(m_random()));
        return *this;
    }
    // The 4 header bytes and the noise make up the frame's full size, 4 + 413 = 417 or 4 + 380 =
    // 384, so with frames in a row the next header sits just where this one ends.
    NotAudio& frame(bool at48k = false) {
        m_bytes.insert(m_bytes.end(), {0xFF, 0xFB, uint8_t(at48k ? 0x94 : 0x90), 0x64});
        return noise(at48k ? 380 : 413);
    }
    NotAudio& bytes(const std::vector<uint8_t>& more) {
        m_bytes.insert(m_bytes.end(), more.begin(), more.end());
        return *this;
    }
    std::vector<uint8_t> done() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
    std::mt19937 m_random{12};
};

// No frames at all, or frame headers that turn up by chance in other data (a picture, noise):
// a stream needs frames that follow each other and agree.
TEST(Mp3DecoderTest, RejectsDataWithoutAudioFramesWithOneLogLine) {
    const std::vector<uint8_t> full = readFixture("tone_1500ms_44k_stereo.mp3");
    const std::string text = "This is a text file, not a sound at all.\n";
    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The cases close to real sound matter most: three matching frames are refused when noise
    // follows, while the test below accepts three frames that end with the data.
    const std::vector<BadCase> cases = {
        {"empty", {}},
        {"text", std::vector<uint8_t>(text.begin(), text.end())},
        {"only the info frame's start", std::vector<uint8_t>(full.begin(), full.begin() + 100)},
        {"zeros", std::vector<uint8_t>(4096, 0)},
        {"a picture holding two frame headers", NotAudio()
                                                    .bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'})
                                                    .noise(200)
                                                    .frame()
                                                    .frame()
                                                    .noise(2000)
                                                    .done()},
        {"two frames, then noise", NotAudio().frame().frame().noise(3000).done()},
        {"three frames, then noise", NotAudio().frame().frame().frame().noise(3000).done()},
        {"frames whose sample rate changes",
         NotAudio().frame().frame(true).frame().frame(true).frame().done()},
        {"one frame and a few bytes", NotAudio().frame().noise(10).done()},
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
        // Empties the capture so the count below covers probeDuration() alone.
        log.clear();
        double seconds = 0.0;
        EXPECT_FALSE(decoder.probeDuration("bad.mp3", c.bytes.data(), c.bytes.size(), seconds));
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

// Tags around the stream and a stream of only a few frames are still sound.
TEST(Mp3DecoderTest, DecodesStreamsBetweenTagsAndStreamsOfAFewFrames) {
    const std::vector<uint8_t> tone = readFixture("tone_1500ms_44k_stereo.mp3");
    // An ID3v2 size has 7 bits per byte, so the last four bytes 0, 0, 1, 0 mean 1 * 128.
    std::vector<uint8_t> tagged = {'I', 'D', '3', 4, 0, 0, 0, 0, 1, 0};  // a 128-byte tag body follows
    // 0xFF is how a frame header begins, so a decoder that searches the tag instead of skipping it
    // meets false starts.
    tagged.insert(tagged.end(), 128, 0xFF);
    tagged.insert(tagged.end(), tone.begin(), tone.end());
    tagged.insert(tagged.end(), {'T', 'A', 'G'});
    // With the three letters this makes the 128 bytes of an ID3v1 tag.
    tagged.insert(tagged.end(), 125, 0xFF);
    std::vector<uint8_t> threeFrames;
    // Steps from header to header by the parsed length; this needs the fixture to begin with a
    // frame, which the assert checks on the first pass.
    for (size_t position = 0, frames = 0; frames < 3; ++frames) {
        eng::MpegFrameHeader header;
        ASSERT_TRUE(eng::MpegFrameHeader::parse(tone.data() + position, header));
        threeFrames.insert(threeFrames.end(), tone.begin() + long(position),
                           tone.begin() + long(position + header.length));
        position += header.length;
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        double seconds;
    };
    // 0.0 means the length is not checked, only that some frames come out.
    const std::vector<Case> cases = {{"between ID3 tags", tagged, 1.5}, {"three frames", threeFrames, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioBuffer buffer;
        ASSERT_TRUE(Mp3Decoder().decode("sound.mp3", c.bytes.data(), c.bytes.size(), kRate, buffer));
        if (c.seconds > 0.0) {
            EXPECT_NEAR(buffer.duration(), c.seconds, kOneFrame);
        }
        EXPECT_GT(buffer.frames(), 0u);
    }
}

}  // namespace
