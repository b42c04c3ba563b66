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

bool decodePng(const uint8_t* data, size_t size, DecodedPixels& out, std::string& error);
bool decodeJpeg(const uint8_t* data, size_t size, DecodedPixels& out, std::string& error);

// rgba is width x height x 4 bytes, rows top to bottom.
bool encodePng(const uint8_t* rgba, int width, int height, bool withAlpha, std::vector<uint8_t>& out,
               std::string& error);
bool encodeJpeg(const uint8_t* rgba, int width, int height, int quality, std::vector<uint8_t>& out,
                std::string& error);

}  // namespace eng
