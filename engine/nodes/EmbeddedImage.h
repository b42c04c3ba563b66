#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Image;

// Pictures stored inside text files: base64 of a gzip- or zlib-compressed image file (or of the
// image file itself), as particle property lists carry their textures.
class EmbeddedImage {
public:
    // The decoded picture (autoreleased), or null with `error` saying what was wrong.
    static Image* decode(const std::string& base64, std::string& error);

    static bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);  // whitespace skipped
    // gzip or zlib; false when the data is damaged or inflates beyond kMaxInflatedSize.
    static bool inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out);
    static constexpr size_t kMaxInflatedSize = 16u << 20;  // far beyond any particle's picture file
};

}  // namespace eng
