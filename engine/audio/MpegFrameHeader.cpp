/*
 * Finds where MPEG audio really begins in a block of bytes. findStream steps over a leading tag,
 * then tries each byte offset in turn; isRunAt follows the frames from there, using the length
 * that parse works out to jump from one header to the next. Nothing is decoded, and no state is
 * kept between calls.
 */
#include "engine/audio/MpegFrameHeader.h"

#include <cstring>

namespace eng {

namespace {

constexpr size_t kHeaderSize = 4;
constexpr size_t kId3v2HeaderSize = 10;
constexpr size_t kId3v1Size = 128;

// Bit rates in kbit/s by [MPEG 1 ? 0 : 1][layer - 1][index]; 0 marks free format and 15 is invalid.
constexpr int kBitRates[2][3][15] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};  // MPEG 1; halved for 2, quartered for 2.5

// Where the audio starts after an ID3v2 tag (its size is stored in 7-bit bytes).
size_t skipId3v2(const uint8_t* data, size_t size) {
    if (size < kId3v2HeaderSize || std::memcmp(data, "ID3", 3) != 0) return 0;
    // Size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the audio starts at 267, or at 277 with a
    // footer.
    const size_t body = (size_t(data[6] & 0x7F) << 21) | (size_t(data[7] & 0x7F) << 14) |
                        (size_t(data[8] & 0x7F) << 7) | size_t(data[9] & 0x7F);
    const bool footer = (data[5] & 0x10) != 0;
    const size_t end = kId3v2HeaderSize + body + (footer ? kId3v2HeaderSize : 0);
    // A tag claiming more than the data holds leaves nothing to search.
    return end <= size ? end : size;
}

// Whether frames starting at `start` make a stream: kMinRunFrames in a row, or a shorter run
// ending exactly at `end`.
bool isRunAt(const uint8_t* data, size_t start, size_t end) {
    MpegFrameHeader first;
    size_t position = start;
    for (int frames = 0; frames < MpegFrameHeader::kMinRunFrames; ++frames) {
        // A single frame that ends exactly at `end` is enough; a short run cut off inside its last
        // frame is not.
        if (frames > 0 && position == end) return true;
        MpegFrameHeader header;
        // Only the header has to fit before `end`, so the fourth frame of a run may itself be cut
        // short.
        if (position + kHeaderSize > end || !MpegFrameHeader::parse(data + position, header)) return false;
        if (frames == 0) {
            first = header;
        } else if (!header.sameStreamAs(first)) {
            return false;
        }
        position += header.length;
    }
    return true;
}

}  // namespace

bool MpegFrameHeader::parse(const uint8_t* data, MpegFrameHeader& out) {
    if (data[0] != 0xFF || (data[1] & 0xE0) != 0xE0) return false;
    const int versionBits = (data[1] >> 3) & 3;
    const int layerBits = (data[1] >> 1) & 3;
    const int bitRateIndex = data[2] >> 4;
    const int sampleRateIndex = (data[2] >> 2) & 3;
    const int padding = (data[2] >> 1) & 1;
    const int emphasis = data[3] & 3;
    // Free format is refused because the table gives no length to reach the next frame. Bit rate
    // index 15 and sample rate index 3 would read past their tables.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 ||
        sampleRateIndex == 3 || emphasis == 2) {
        return false;
    }
    out.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    out.layer = 4 - layerBits;
    out.sampleRate = kSampleRates[sampleRateIndex] / (out.version == 1 ? 1 : out.version == 2 ? 2 : 4);
    const size_t bitRate = size_t(kBitRates[out.version == 1 ? 0 : 1][out.layer - 1][bitRateIndex]) * 1000;
    const size_t rate = size_t(out.sampleRate);
    if (out.layer == 1) {
        out.length = (12 * bitRate / rate + size_t(padding)) * 4;
    } else {
        const size_t perFrame = out.layer == 3 && out.version != 1 ? 72 : 144;
        // Bytes FF FB 90 00 mean MPEG 1 layer III, 128 kbit/s at 44100 Hz: 144 * 128000 / 44100
        // rounds down to 417 bytes, or 418 with padding.
        out.length = perFrame * bitRate / rate + size_t(padding);
    }
    return out.length > kHeaderSize;
}

bool MpegFrameHeader::findStream(const uint8_t* data, size_t size, size_t& offset) {
    size_t end = size;
    if (end >= kId3v1Size && std::memcmp(data + end - kId3v1Size, "TAG", 3) == 0) end -= kId3v1Size;
    for (size_t start = skipId3v2(data, size); start + kHeaderSize <= end; ++start) {
        // Audio bytes may happen to spell TAG at that spot, so a run ending at the full size
        // counts too.
        if (isRunAt(data, start, end) || (end != size && isRunAt(data, start, size))) {
            offset = start;
            return true;
        }
    }
    return false;
}

}  // namespace eng
