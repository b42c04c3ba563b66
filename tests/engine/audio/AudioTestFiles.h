#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/FileBuilders.h"

// Sound inputs for the audio tests: WAV bytes built in code and the MP3 fixtures.
namespace audio_test {

using testing_support::makeWav;

// 16-bit stereo at 44.1 kHz holding `seconds` of one constant value on both sides (-1..1).
std::vector<uint8_t> makeConstantWav(double seconds, float value);

std::string mp3Fixture(const std::string& name);  // full path under tests/fixtures/audio/

}  // namespace audio_test
