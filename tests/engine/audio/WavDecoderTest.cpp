/*
 * Builds WAV files in memory, decodes or probes them, and checks samples, duration and log lines,
 * then checks which decoder is picked for given bytes and a file name. The inputs come from
 * makeWav; the helpers here cut its output into chunk bodies, reassemble them in another order or
 * overwrite single bytes. That works only while makeWav writes the canonical layout, with the fmt
 * body at byte 20 and the samples at byte 44.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AudioTestFiles.h"
#include "engine/audio/AudioDecoder.h"
#include "engine/audio/WavDecoder.h"
#include "tests/support/LogCapture.h"

using audio_test::makeWav;
using namespace eng;

namespace {

constexpr int kRate = 44100;

// Wraps a body as a RIFF chunk: a four-character tag, the body size, then the body. The tag must
// have at least four characters, because exactly four are read; this is why "fmt " carries its
// trailing space.
std::vector<uint8_t> chunk(const char* tag, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(tag, tag + 4);
    const uint32_t size = uint32_t(body.size());
    // The size is written low byte first, as RIFF requires: a body of 300 bytes gives 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(uint8_t(size >> shift));
    }
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) {
        out.push_back(0);  // pad byte, not counted in the size
    }
    return out;
}

// The outer RIFF element has the same shape as any chunk, so chunk() writes it too. Its size
// therefore covers the "WAVE" mark and all the inner chunks with their pad bytes.
std::vector<uint8_t> riff(const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body = {'W', 'A', 'V', 'E'};
    for (const auto& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    std::vector<uint8_t> out = chunk("RIFF", body);
    return out;
}

// The fmt body of a file, i.e. bytes 20..35 of a canonical WAV.
std::vector<uint8_t> fmtOf(const std::vector<uint8_t>& wav) {
    return std::vector<uint8_t>(wav.begin() + 20, wav.begin() + 36);
}

// Samples start at byte 44 of a canonical file: 12 bytes of RIFF header, 8 + 16 for the fmt chunk
// and 8 for the header of the data chunk.
std::vector<uint8_t> dataOf(const std::vector<uint8_t>& wav) {
    return std::vector<uint8_t>(wav.begin() + 44, wav.end());
}

struct GoodCase {
    const char* name;
    int rate;
    int channels;
    int bits;
    std::vector<int> samples;
    size_t expectedFrames;
    std::vector<float> expectedStereo;  // empty: only the length is checked
};

TEST(WavDecoderTest, DecodesEveryPcmLayoutToStereoAtTheOutputRate) {
    // 16-bit values are divided by 32768, so 16384 becomes 0.5. 8-bit ones are first shifted by
    // 128: 192 gives 64 / 128 = 0.5. At half rate the four output frames map to input positions 0,
    // 0.5, 1 and 1.5; the last lies past the end and holds 0.5. The 8 kHz row has 1600 values, so
    // 800 stereo frames, and 800 * 44100 / 8000 = 4410.
    const std::vector<GoodCase> cases = {
        {"16-bit stereo",
         kRate,
         2,
         16,
         {16384, -16384, 32767, -32768},
         2,
         {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"16-bit mono copied to both sides", kRate, 1, 16, {16384, -8192}, 2, {0.5f, 0.5f, -0.25f, -0.25f}},
        {"8-bit mono is unsigned around 128",
         kRate,
         1,
         8,
         {192, 64, 128},
         3,
         {0.5f, 0.5f, -0.5f, -0.5f, 0, 0}},
        {"8-bit stereo", kRate, 2, 8, {255, 0}, 1, {127 / 128.0f, -1.0f}},
        {"half rate doubles the frames, interpolating",
         kRate / 2,
         1,
         16,
         {0, 16384},
         4,
         {0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {"48 kHz shrinks by 441/480", 48000, 1, 8, std::vector<int>(480, 128), 441, {}},
        {"8 kHz stereo", 8000, 2, 16, std::vector<int>(1600, 0), 4410, {}},
    };
    // One decoder serves all the cases, so a result that depended on an earlier file would show up
    // here.
    WavDecoder decoder;
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> wav = makeWav(c.rate, c.channels, c.bits, c.samples);
        AudioBuffer buffer;
        ASSERT_TRUE(decoder.decode("test.wav", wav.data(), wav.size(), kRate, buffer));
        EXPECT_EQ(buffer.sampleRate, kRate);
        EXPECT_EQ(buffer.frames(), c.expectedFrames);
        if (c.expectedStereo.empty()) {
            continue;
        }
        // Stops the test on a length mismatch, since the loop below indexes the decoded samples by
        // the expected count.
        ASSERT_EQ(buffer.samples.size(), c.expectedStereo.size());
        for (size_t i = 0; i < c.expectedStereo.size(); ++i) {
            EXPECT_NEAR(buffer.samples[i], c.expectedStereo[i], 1e-6f) << "sample " << i;
        }
    }
}

TEST(WavDecoderTest, ProbesTheDurationFromTheHeaders) {
    // 2 * 33075 values in two channels are 33075 frames, and 33075 / 22050 = 1.5 seconds.
    const std::vector<uint8_t> wav = makeWav(22050, 2, 16, std::vector<int>(2 * 33075, 0));
    double seconds = 0.0;
    ASSERT_TRUE(WavDecoder().probeDuration("a.wav", wav.data(), wav.size(), seconds));
    EXPECT_DOUBLE_EQ(seconds, 1.5);
}

TEST(WavDecoderTest, FindsChunksInAnyOrderAndSkipsPaddedUnknownOnes) {
    const std::vector<uint8_t> canonical = makeWav(kRate, 1, 16, {16384, -16384});
    // The three-byte body of "LIST" is odd, so chunk() pads it. A reader that skipped only the
    // stated size would look for the next tag one byte too early. The data chunk also comes before
    // the fmt chunk, so samples can't be interpreted at the moment they are found.
    const std::vector<uint8_t> wav = riff(
        {chunk("LIST", {'o', 'd', 'd'}), chunk("data", dataOf(canonical)), chunk("fmt ", fmtOf(canonical))});
    AudioBuffer buffer;
    ASSERT_TRUE(WavDecoder().decode("reordered.wav", wav.data(), wav.size(), kRate, buffer));
    ASSERT_EQ(buffer.frames(), 2u);
    EXPECT_FLOAT_EQ(buffer.samples[0], 0.5f);
    // Mono input is copied to both sides, so index 2 is the left side of the second frame.
    EXPECT_FLOAT_EQ(buffer.samples[2], -0.5f);
}

TEST(WavDecoderTest, ReadsExtensibleFormatWithPcmSubFormat) {
    const std::vector<uint8_t> canonical = makeWav(kRate, 2, 16, {8192, -8192});
    std::vector<uint8_t> fmt = fmtOf(canonical);
    // The format tag is the first field of the fmt body, low byte first, so these two bytes make
    // it 0xFFFE, the tag of the extensible format.
    fmt[0] = 0xFE;
    fmt[1] = 0xFF;
    const std::vector<uint8_t> extension = {22, 0, 16,   0, 3,    0, 0, 0,    1, 0,    0,    0,
                                            0,  0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), extension.begin(), extension.end());
    // The longer fmt body is wrapped again rather than patched in place, so that chunk() writes
    // its new size: 16 + 24 = 40 bytes.
    const std::vector<uint8_t> wav = riff({chunk("fmt ", fmt), chunk("data", dataOf(canonical))});
    AudioBuffer buffer;
    ASSERT_TRUE(WavDecoder().decode("extensible.wav", wav.data(), wav.size(), kRate, buffer));
    ASSERT_EQ(buffer.frames(), 1u);
    EXPECT_FLOAT_EQ(buffer.samples[0], 0.25f);
    EXPECT_FLOAT_EQ(buffer.samples[1], -0.25f);
}

// Takes the file by value, so the caller's bytes stay intact and calls can be nested to change
// several bytes.
std::vector<uint8_t> patched(std::vector<uint8_t> wav, size_t offset, uint8_t value) {
    wav[offset] = value;
    return wav;
}

TEST(WavDecoderTest, RejectsBadDataWithOneLogLine) {
    const std::vector<uint8_t> good = makeWav(kRate, 1, 16, {1, 2, 3, 4});
    const std::string text = "plain text, not a sound";
    struct BadCase {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* logFragment;
    };
    // The cuts follow the canonical layout: 12 bytes end after "WAVE", 30 fall inside the fmt
    // body, 36 end right after it, and dropping 3 leaves 5 of the 8 sample bytes. The patched
    // offsets are the encoding at 20, the channels at 22, the rate at 24 and the bits per sample
    // at 34. Clearing bytes 24 and 25 is enough for a zero rate, because 44100 fits in 16 bits and
    // the upper two bytes are already 0.
    const std::vector<BadCase> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", std::vector<uint8_t>(text.begin(), text.end()), "not a RIFF/WAVE file"},
        {"RIFF header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), "missing 'fmt ' chunk"},
        {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36), "missing 'data' chunk"},
        {"truncated samples", std::vector<uint8_t>(good.begin(), good.end() - 3), "truncated 'data' chunk"},
        {"truncated fmt", std::vector<uint8_t>(good.begin(), good.begin() + 30), "truncated 'fmt ' chunk"},
        {"float samples", patched(good, 20, 3), "unsupported WAV encoding 3"},
        {"three channels", patched(good, 22, 3), "unsupported channel count 3"},
        {"24-bit samples", patched(good, 34, 24), "unsupported sample size 24 bits"},
        {"zero rate", patched(patched(good, 24, 0), 25, 0), "invalid sample rate"},
        {"no samples", makeWav(kRate, 2, 16, {}), "no samples"},
    };
    WavDecoder decoder;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count below covers just the two calls made here.
        testing_support::LogCapture log;
        AudioBuffer buffer;
        EXPECT_FALSE(decoder.decode("bad.wav", c.bytes.data(), c.bytes.size(), kRate, buffer));
        double seconds = 0.0;
        EXPECT_FALSE(decoder.probeDuration("bad.wav", c.bytes.data(), c.bytes.size(), seconds));
        // An assertion rather than an expectation, because the failure message below reads the
        // first line of the log.
        ASSERT_EQ(log.lines().size(), 2u);  // one per call
        EXPECT_TRUE(log.contains(c.logFragment)) << log.lines()[0];
        EXPECT_TRUE(log.contains("bad.wav"));
    }
}

TEST(AudioDecoderTest, PicksTheDecoderByContentThenByExtension) {
    const std::vector<uint8_t> wav = makeWav(kRate, 1, 16, {0});
    const std::vector<uint8_t> id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 0};
    const std::vector<uint8_t> sync = {0xFF, 0xFB, 0x90, 0x00};
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    struct Case {
        const char* name;
        std::string file;
        std::vector<uint8_t> bytes;
        const char* expected;  // "wav", "mp3" or "none"
    };
    // Recognized content decides before the name does, so a RIFF file called .mp3 still gets the
    // WAV decoder. The extension counts only when the bytes say nothing, and its case is ignored:
    // "SOUND.WAV" holding plain text is still "wav". With neither clue the result is null.
    const std::vector<Case> cases = {
        {"RIFF content wins over the name", "sound.mp3", wav, "wav"},
        {"ID3 tag", "sound", id3, "mp3"},
        {"frame sync", "sound.wav.bin", sync, "mp3"},
        {"unknown content named .WAV", "SOUND.WAV", text, "wav"},
        {"unknown content named .mp3", "a/b.mp3", text, "mp3"},
        {"unknown content, other name", "notes.txt", text, "none"},
        {"nothing at all", "", {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<AudioDecoder> decoder = AudioDecoder::forData(c.file, c.bytes.data(), c.bytes.size());
        // A non-null decoder that is not a WavDecoder is reported as "mp3", so a third decoder
        // type would need its own check here.
        const char* kind = !decoder ? "none" : dynamic_cast<WavDecoder*>(decoder.get()) ? "wav" : "mp3";
        EXPECT_STREQ(kind, c.expected);
    }
}

}  // namespace
