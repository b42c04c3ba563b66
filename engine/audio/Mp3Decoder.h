#pragma once

#include "engine/audio/AudioDecoder.h"

namespace eng {

// MPEG audio (layer III and friends) through libmpg123, gapless when the encoder left its
// delay and padding in the stream's info frame. Only a real stream is decoded (a run of
// consistent frames, see MpegFrameHeader): a header that turns up by chance in other data is not.
class Mp3Decoder : public AudioDecoder {
public:
    bool decode(const std::string& name, const uint8_t* data, size_t size, int outputRate,
                AudioBuffer& out) const override;
    bool probeDuration(const std::string& name, const uint8_t* data, size_t size,
                       double& seconds) const override;
};

}  // namespace eng
