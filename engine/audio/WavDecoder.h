#pragma once

#include "engine/audio/AudioDecoder.h"

namespace eng {

// RIFF/WAVE with integer PCM: 8-bit unsigned or 16-bit signed, mono or stereo, any rate.
class WavDecoder : public AudioDecoder {
public:
    bool decode(const std::string& name, const uint8_t* data, size_t size, int outputRate,
                AudioBuffer& out) const override;
    bool probeDuration(const std::string& name, const uint8_t* data, size_t size,
                       double& seconds) const override;

private:
    struct Layout;
    static bool parse(const std::string& name, const uint8_t* data, size_t size, Layout& layout);
};

}  // namespace eng
