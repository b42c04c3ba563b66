#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// File contents built in code for the tests: sounds, compressed and encoded bytes, property lists.
namespace testing_support {

// A canonical PCM WAV file. `samples` are interleaved and already in the target range:
// 0..255 for 8-bit, -32768..32767 for 16-bit.
std::vector<uint8_t> makeWav(int sampleRate, int channels, int bitsPerSample,
                             const std::vector<int>& samples);

std::string base64(const std::vector<uint8_t>& data);
std::vector<uint8_t> gzip(const std::vector<uint8_t>& data);

// A property list of one dictionary: key -> <real> value, or a <string> when the value starts
// with a double quote (which is dropped).
using PlistKeys = std::map<std::string, std::string>;
std::string plistOf(const PlistKeys& keys);

}  // namespace testing_support
