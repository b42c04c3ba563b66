#include "AudioTestFiles.h"

#include <cmath>

namespace audio_test {

namespace {

void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(tag[i]));
}

}  // namespace

std::vector<uint8_t> makeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<int>& samples) {
    const uint32_t bytesPerSample = uint32_t(bitsPerSample / 8);
    const uint32_t dataSize = uint32_t(samples.size()) * bytesPerSample;
    std::vector<uint8_t> out;
    putTag(out, "RIFF");
    putU32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    putU32(out, 16);
    putU16(out, 1);
    putU16(out, uint32_t(channels));
    putU32(out, uint32_t(sampleRate));
    putU32(out, uint32_t(sampleRate) * uint32_t(channels) * bytesPerSample);
    putU16(out, uint32_t(channels) * bytesPerSample);
    putU16(out, uint32_t(bitsPerSample));
    putTag(out, "data");
    putU32(out, dataSize);
    for (int s : samples) {
        if (bitsPerSample == 8) {
            out.push_back(uint8_t(s));
        } else {
            putU16(out, uint32_t(uint16_t(int16_t(s))));
        }
    }
    return out;
}

std::vector<uint8_t> makeConstantWav(double seconds, float value) {
    const size_t frames = size_t(std::llround(seconds * 44100));
    return makeWav(44100, 2, 16, std::vector<int>(frames * 2, int(std::lround(value * 32767.0f))));
}

std::string mp3Fixture(const std::string& name) {
    return std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/audio/" + name;
}

}  // namespace audio_test
