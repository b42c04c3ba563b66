/*
 * Decodes RIFF/WAVE bytes held in memory into stereo float samples at the caller's output rate, or
 * works out just their duration. Both public methods first run parse(), which walks the chunks,
 * rejects what it cannot read and fills a Layout that points into the caller's buffer. decode()
 * then scales the integers to floats and passes them through SampleConverter, while
 * probeDuration() only divides frames by rate. When parse() fails, the reason is logged and the
 * output argument is left untouched.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SampleConverter.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr size_t kRiffHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
constexpr size_t kFmtMinSize = 16;
constexpr size_t kFmtExtensibleSize = 26;  // up to the first two bytes of the sub-format GUID
// Rates outside this range are damage: resampling them would multiply the length without bound.
constexpr int kMinSampleRate = 4000;
constexpr int kMaxSampleRate = 192000;

uint16_t readU16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
// Little-endian, whatever the host's byte order or the pointer's alignment: the bytes 44 AC 00 00
// give 0xAC44, which is 44100.
uint32_t readU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool fail(const std::string& name, const std::string& why) {
    engineLog("WavDecoder", why + ": " + name);
    return false;
}

}  // namespace

// Where the samples are and how to read them.
struct WavDecoder::Layout {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // Not owned: it points into the buffer given to parse(), so that buffer must outlive the
    // Layout.
    const uint8_t* samples = nullptr;
    size_t frames = 0;
};

bool WavDecoder::parse(const std::string& name, const uint8_t* data, size_t size, Layout& layout) {
    // The size test comes first so that the comparisons stay inside the buffer. The RIFF header's
    // own length field is ignored; the chunk walk is bounded by the real size instead.
    if (size < kRiffHeaderSize || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0) {
        return fail(name, "not a RIFF/WAVE file");
    }
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* samples = nullptr;
    size_t sampleBytes = 0;
    // Chunks may come in any order; unknown ones (LIST, fact, ...) are skipped.
    for (size_t offset = kRiffHeaderSize; offset + kChunkHeaderSize <= size;) {
        const uint8_t* chunk = data + offset;
        const size_t chunkSize = readU32(chunk + 4);
        // The loop condition guarantees a whole chunk header here, so this subtraction cannot
        // wrap. Comparing the declared size with what is left also avoids adding an unchecked
        // 32-bit value to the offset.
        const size_t available = size - offset - kChunkHeaderSize;
        if (chunkSize > available) {
            return fail(name, std::string("truncated '") +
                                  std::string(reinterpret_cast<const char*>(chunk), 4) + "' chunk");
        }
        // When a chunk type occurs twice, the later one replaces the earlier.
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = chunk + kChunkHeaderSize;
            fmtSize = chunkSize;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = chunk + kChunkHeaderSize;
            sampleBytes = chunkSize;
        }
        // A 5-byte chunk at offset 12 puts the next header at 12 + 8 + 5 + 1 = 26. If the final
        // pad byte is absent, the offset passes the end by one and the loop simply stops.
        offset += kChunkHeaderSize + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!fmt || fmtSize < kFmtMinSize) {
        return fail(name, "missing 'fmt ' chunk");
    }
    if (!samples) {
        return fail(name, "missing 'data' chunk");
    }
    uint16_t format = readU16(fmt);
    // An extensible header keeps its real encoding in the sub-format at byte 24. If the chunk is
    // too short to hold it, the format stays 0xFFFE and is rejected below.
    if (format == kFormatExtensible && fmtSize >= kFmtExtensibleSize) {
        format = readU16(fmt + 24);
    }
    layout.channels = readU16(fmt + 2);
    const uint32_t sampleRate = readU32(fmt + 4);
    layout.bitsPerSample = readU16(fmt + 14);
    if (format != kFormatPcm) {
        return fail(name, "unsupported WAV encoding " + std::to_string(format) + " (integer PCM only)");
    }
    if (layout.channels != 1 && layout.channels != 2) {
        return fail(name, "unsupported channel count " + std::to_string(layout.channels));
    }
    if (layout.bitsPerSample != 8 && layout.bitsPerSample != 16) {
        return fail(name, "unsupported sample size " + std::to_string(layout.bitsPerSample) + " bits");
    }
    // Checked while still unsigned, so a huge rate cannot turn negative in the conversion to int.
    if (sampleRate < uint32_t(kMinSampleRate) || sampleRate > uint32_t(kMaxSampleRate)) {
        return fail(name, "invalid sample rate " + std::to_string(sampleRate) + " Hz (" + std::to_string(kMinSampleRate) +
                              " to " + std::to_string(kMaxSampleRate) + " expected)");
    }
    layout.sampleRate = int(sampleRate);
    layout.samples = samples;
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 10 / (2 * 2) = 2
    // frames. The checks above keep the divisor from being zero.
    layout.frames = sampleBytes / (size_t(layout.channels) * size_t(layout.bitsPerSample / 8));
    if (layout.frames == 0) {
        return fail(name, "no samples");
    }
    return true;
}

bool WavDecoder::decode(const std::string& name, const uint8_t* data, size_t size, int outputRate,
                        AudioBuffer& out) const {
    Layout layout;
    if (!parse(name, data, size, layout)) {
        return false;
    }
    const size_t count = layout.frames * size_t(layout.channels);
    std::vector<float> pcm(count);
    if (layout.bitsPerSample == 8) {
        for (size_t i = 0; i < count; ++i) {
            // Unsigned 8-bit samples are centred on 128: 0 becomes -1.0, 128 becomes 0.0 and 255
            // about 0.992.
            pcm[i] = (float(layout.samples[i]) - 128.0f) / 128.0f;
        }
    } else {
        for (size_t i = 0; i < count; ++i) {
            // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while
            // 0x7FFF ends just below 1.0.
            pcm[i] = float(int16_t(readU16(layout.samples + 2 * i))) / 32768.0f;
        }
    }
    std::vector<float> stereo = SampleConverter::toStereo(pcm.data(), layout.frames, layout.channels);
    out.samples = SampleConverter::resampleStereo(std::move(stereo), layout.sampleRate, outputRate);
    out.sampleRate = outputRate;
    return true;
}

bool WavDecoder::probeDuration(const std::string& name, const uint8_t* data, size_t size,
                               double& seconds) const {
    Layout layout;
    if (!parse(name, data, size, layout)) {
        return false;
    }
    seconds = double(layout.frames) / layout.sampleRate;
    return true;
}

}  // namespace eng
