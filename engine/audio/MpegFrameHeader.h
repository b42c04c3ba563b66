#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// The four-byte header that starts every MPEG audio frame (layers I to III, MPEG 1, 2 and 2.5),
// and the search for a real stream of them: noise and pictures hold a plausible header now and
// then, but not a run of frames that each start exactly where the previous one ends.
struct MpegFrameHeader {
    int version = 0;     // 1 = MPEG 1, 2 = MPEG 2, 25 = MPEG 2.5
    int layer = 0;       // 1, 2 or 3
    int sampleRate = 0;  // Hz
    size_t length = 0;   // bytes, header included

    // Reads the header at data (4 bytes); false for anything that is no usable header (no sync,
    // reserved fields, free-format or bad bit rates).
    static bool parse(const uint8_t* data, MpegFrameHeader& out);

    bool sameStreamAs(const MpegFrameHeader& other) const {
        return version == other.version && layer == other.layer && sampleRate == other.sampleRate;
    }

    // Frames in a row that make a stream, unless fewer frames end exactly at the end of the data.
    static constexpr int kMinRunFrames = 4;

    // The offset of the first frame of the first real stream in data: after a leading ID3v2 tag,
    // the first place where kMinRunFrames consistent frames follow each other, or where
    // consistent frames run exactly to the end of the data (before a trailing ID3v1 tag).
    // Returns false when there is none.
    static bool findStream(const uint8_t* data, size_t size, size_t& offset);
};

}  // namespace eng
