#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioBuffer.h"

namespace eng {

// Decodes one audio file format from bytes in memory. Decoders hold no state between calls and
// may be used from any thread. `name` only labels log lines. Bad data fails with one log line.
class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;

    // The whole stream as stereo float at outputRate.
    virtual bool decode(const std::string& name, const uint8_t* data, size_t size, int outputRate,
                        AudioBuffer& out) const = 0;

    // The length in seconds, read without keeping the samples.
    virtual bool probeDuration(const std::string& name, const uint8_t* data, size_t size,
                               double& seconds) const = 0;

    // The decoder for these bytes: by their header first (RIFF/WAVE, ID3 or an MPEG frame sync),
    // else by the extension of name (.wav, .mp3). Null when neither says what the data is.
    static std::unique_ptr<AudioDecoder> forData(const std::string& name, const uint8_t* data, size_t size);
};

}  // namespace eng
