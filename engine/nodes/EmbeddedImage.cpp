/*
 * Turns base64 text into a picture in stages: decode the text, inflate the bytes if they start
 * like gzip or zlib data, check that the result has a known image format, then decode it. A stage
 * that fails ends decode() with null and its own message, and `error` is left untouched on
 * success. The helpers clear their output first and may leave partial data in it when they return
 * false.
 */
#include "engine/nodes/EmbeddedImage.h"

#include <zlib.h>

#include <cctype>
#include <string>

#include "engine/render/Image.h"

namespace eng {

namespace {

// Gives the six-bit value of a base64 character, or -1 for others; the caller deals with
// whitespace and '=' beforehand.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// A zlib header has 8 in the low four bits of its first byte and, read as a big-endian 16-bit
// number, divides by 31: 0x78 0x9C is 30876, or 31 * 996. A plain PNG starts with 0x89, whose low
// bits are 9, so it is not mistaken for one.
bool looksCompressed(const std::vector<uint8_t>& data) {
    bool gzip = data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B;
    bool zlib = data.size() >= 2 && (data[0] & 0x0F) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
    return gzip || zlib;
}

}  // namespace

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t bits = 0;
    int count = 0, padding = 0;
    for (char c : text) {
        // The cast matters where char is signed: isspace() is undefined for negative values other
        // than EOF.
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int value = base64Value(c);
        if (value < 0 || padding > 0) return false;   // a stray character, or data after the padding
        bits = (bits << 6) | static_cast<uint32_t>(value);
        if (++count == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            count = 0;
        }
    }
    // One leftover character carries six bits, too few for a byte. Missing padding is accepted,
    // but more than two '=' are not.
    if (count == 1 || padding > 2) return false;
    if (count == 2) out.push_back(static_cast<uint8_t>(bits >> 4));
    // Three characters hold 18 bits, of which the top 16 are two bytes: "QUI=" collects 66824, and
    // the shifts by 10 and 2 give 0x41 and 0x42.
    if (count == 3) {
        out.push_back(static_cast<uint8_t>(bits >> 10));
        out.push_back(static_cast<uint8_t>(bits >> 2));
    }
    return !out.empty();
}

bool EmbeddedImage::inflate(const std::vector<uint8_t>& compressed, std::vector<uint8_t>& out) {
    out.clear();
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;   // +32: gzip or zlib header
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    // Input that stops early makes zlib report an error once it can make no progress, which ends
    // the loop; only Z_STREAM_END counts as success.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        const size_t produced = sizeof(chunk) - stream.avail_out;
        // Checked before the chunk is appended, so `out` never grows past the limit however far
        // the data would expand.
        if (out.size() + produced > kMaxInflatedSize) {
            status = Z_MEM_ERROR;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

Image* EmbeddedImage::decode(const std::string& base64, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!decodeBase64(base64, bytes)) {
        error = "the embedded image is not valid base64";
        return nullptr;
    }
    if (looksCompressed(bytes)) {
        std::vector<uint8_t> inflated;
        if (!inflate(bytes, inflated)) {
            error = "the embedded image does not inflate: damaged, or larger than " +
                    std::to_string(kMaxInflatedSize >> 20) + " MB";
            return nullptr;
        }
        bytes.swap(inflated);
    }
    // Runs on the inflated bytes, so unknown content gets its own message before an Image is
    // created.
    if (Image::detectFormat(bytes.data(), bytes.size()) == Image::Format::Unknown) {
        error = "the embedded data is not a picture";
        return nullptr;
    }
    Image* image = Image::create();   // autoreleased
    if (!image->initWithImageData(bytes.data(), bytes.size())) {
        error = "the embedded picture does not decode";
        return nullptr;
    }
    return image;
}

}  // namespace eng
