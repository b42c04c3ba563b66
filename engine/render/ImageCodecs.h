#pragma once

// PNG and JPEG readers and writers behind Image. Each returns false and a reason on bad data,
// never crashes, and touches no state outside its arguments (so it may run on any thread).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct DecodedPixels {
    std::vector<uint8_t> rgba;   // rows top to bottom
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
};

// Pictures wider or taller than maxDimension, or claiming more pixels than their bytes could hold,
// are refused before any pixel memory is allocated.
bool decodePng(const uint8_t* data, size_t size, int maxDimension, DecodedPixels& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, int maxDimension, DecodedPixels& out, std::string& error);

// The reason to refuse a width x height picture wider or taller than maxDimension; "" when it fits.
std::string checkDimensions(uint64_t width, uint64_t height, int maxDimension);
// The reason to refuse a picture whose `size` bytes cannot hold the width x height it claims.
std::string describeOverclaim(uint64_t width, uint64_t height, size_t size);

// rgba is width x height x 4 bytes, rows top to bottom.
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error);
bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error);

}  // namespace eng
