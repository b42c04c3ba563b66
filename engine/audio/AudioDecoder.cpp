/*
 * Chooses a decoder for a block of bytes, trusting the contents over the file name. An MP3 stream
 * named hit.wav therefore gets the MP3 decoder, and the extension decides when neither signature
 * is present.
 */
#include "engine/audio/AudioDecoder.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/WavDecoder.h"

namespace eng {

namespace {

bool isRiffWave(const uint8_t* data, size_t size) {
    // Bytes 4 to 7 hold the RIFF chunk size, which varies, so they are skipped; the size test
    // keeps both comparisons inside the data.
    return size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0;
}

bool isMpegAudio(const uint8_t* data, size_t size) {
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0) {
        return true;
    }
    // A frame sync is eleven set bits: a full first byte and the top three bits of the second. FF
    // FB matches, FF 5B does not.
    return size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0;
}

bool hasExtension(const std::string& name, const char* extension) {
    const size_t length = std::strlen(extension);
    if (name.size() < length) {
        return false;
    }
    // Just the name is lowered, so the extension must be passed in lower case: "Hit.WAV" matches
    // ".wav". The cast matters because tolower is undefined for negative char values.
    return std::equal(name.end() - std::ptrdiff_t(length), name.end(), extension,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::forData(const std::string& name, const uint8_t* data,
                                                    size_t size) {
    if (isRiffWave(data, size)) {
        return std::make_unique<WavDecoder>();
    }
    if (isMpegAudio(data, size)) {
        return std::make_unique<Mp3Decoder>();
    }
    if (hasExtension(name, ".wav")) {
        return std::make_unique<WavDecoder>();
    }
    if (hasExtension(name, ".mp3")) {
        return std::make_unique<Mp3Decoder>();
    }
    return nullptr;
}

}  // namespace eng
