/*
 * Produces the bytes of files whose headers disagree with their contents. The PNG is put together
 * chunk by chunk with correct checksums, while the JPEG and MP3 are fixtures with a few bytes
 * overwritten, so a decoder gets as far as the false size. The gzip tells no lie, but inflates to
 * far more than its own length.
 */
#include "tests/engine/robustness/CraftedFiles.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace robustness {

namespace {

// A file that cannot be opened gives an empty vector; the marker searches below then fail and
// their callers return an empty vector too.
std::vector<uint8_t> readFixture(const std::string& relative) {
    std::ifstream in(std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/" + relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Most significant byte first: 16384 (0x4000) goes out as 00 00 40 00.
void putU32BigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// The length counts the body alone, while the checksum covers the type and the body.
void pngChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    putU32BigEndian(out, uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    putU32BigEndian(out, uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
}

std::vector<uint8_t> zlibOf(const std::vector<uint8_t>& data) {
    // compressBound gives the worst case; compress then stores the real length in size, hence the
    // resize.
    uLongf size = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(size);
    compress(out.data(), &size, data.data(), uLong(data.size()));
    out.resize(size);
    return out;
}

}  // namespace

std::vector<uint8_t> pngClaiming(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    putU32BigEndian(header, width);
    putU32BigEndian(header, height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    pngChunk(png, "IHDR", header);
    // A row is one filter byte and 4 bytes a pixel. The cap keeps a claimed width of 1000000 to 1
    // + 4096 * 4 = 16385 bytes.
    pngChunk(png, "IDAT", zlibOf(std::vector<uint8_t>(1 + std::min<size_t>(width, 4096) * 4, 0)));
    pngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> jpegClaiming(uint16_t width, uint16_t height) {
    std::vector<uint8_t> jpeg = readFixture("render/solid.jpg");
    const uint8_t startOfFrame[] = {0xFF, 0xC0};
    auto frame = std::search(jpeg.begin(), jpeg.end(), std::begin(startOfFrame), std::end(startOfFrame));
    if (frame == jpeg.end() || jpeg.end() - frame < 9) return {};
    // Marker, length (2), precision (1), then height and width, big-endian.
    frame[5] = uint8_t(height >> 8);
    frame[6] = uint8_t(height);
    frame[7] = uint8_t(width >> 8);
    frame[8] = uint8_t(width);
    return jpeg;
}

std::vector<uint8_t> mp3ClaimingFrames(uint32_t frames) {
    std::vector<uint8_t> mp3 = readFixture("audio/tone_1500ms_44k_stereo.mp3");
    const char tag[] = "Info";
    auto info = std::search(mp3.begin(), mp3.end(), tag, tag + 4);
    // Byte 7 is the low byte of the flags, and the count fills bytes 8 to 11, so 12 bytes must be
    // there.
    if (info == mp3.end() || mp3.end() - info < 12 || (info[7] & 1) == 0) return {};
    // Tag, flags (4; bit 0 says a frame count follows), the frame count, big-endian.
    for (int i = 0; i < 4; ++i) info[8 + i] = uint8_t(frames >> (24 - 8 * i));
    return mp3;
}

std::vector<uint8_t> gzipOfZeros(size_t count) {
    z_stream stream{};
    // 15 is the largest window; adding 16 asks zlib for a gzip wrapper.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    const std::vector<uint8_t> zeros(1 << 20, 0);
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int flush = Z_NO_FLUSH;
    do {
        const size_t piece = std::min(count, zeros.size());
        count -= piece;
        // A count of 0 goes straight to Z_FINISH and still gives a complete, empty gzip.
        flush = count == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = uInt(piece);
        // A full chunk means deflate may have more to hand over, so it is called again until one
        // comes back part empty.
        do {
            stream.next_out = chunk;
            stream.avail_out = sizeof chunk;
            deflate(&stream, flush);
            out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

}  // namespace robustness
