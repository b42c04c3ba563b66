/*
 * Turns seconds and a level into WAV bytes, and a fixture name into its path.
 */
#include "AudioTestFiles.h"

#include <cmath>

namespace audio_test {

std::vector<uint8_t> makeConstantWav(double seconds, float value) {
    const size_t frames = size_t(std::llround(seconds * 44100));
    // 0.25 becomes 8192 in 16-bit steps.
    return makeWav(44100, 2, 16, std::vector<int>(frames * 2, int(std::lround(value * 32767.0f))));
}

std::string mp3Fixture(const std::string& name) {
    return std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/audio/" + name;
}

}  // namespace audio_test
