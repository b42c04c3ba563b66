#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sound inputs for the audio tests: WAV bytes built in code and the MP3 fixtures.
namespace audio_test {

// A canonical PCM WAV file. `samples` are interleaved and already in the target range:
// 0..255 for 8-bit, -32768..32767 for 16-bit.
std::vector<uint8_t> makeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<int>& samples);

// 16-bit stereo at 44.1 kHz holding `seconds` of one constant value on both sides (-1..1).
std::vector<uint8_t> makeConstantWav(double seconds, float value);

std::string mp3Fixture(const std::string& name);  // full path under tests/fixtures/audio/

}  // namespace audio_test
