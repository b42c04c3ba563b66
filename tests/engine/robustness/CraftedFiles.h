#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Files that lie about their sizes, made at test time from small real ones.
namespace robustness {

// A valid PNG header claiming width x height RGBA pixels, followed by one row's worth of data.
std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height);

// The 16 x 16 JPEG fixture with its frame header claiming width x height.
std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height);

// The 1.5 s MP3 tone fixture whose info frame claims `frames` MPEG frames (it holds 59).
std::vector<uint8_t> mp3ClaimingFrames(uint32_t frames);

// gzip of `count` zero bytes, compressed piece by piece so the zeros never exist in memory.
std::vector<uint8_t> gzipOfZeros(size_t count);

}  // namespace robustness
