#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// Turns decoded PCM of any channel count and rate into the mixer's stereo at the output rate.
class SampleConverter {
public:
    // Interleaved `channels`-channel frames to interleaved stereo: mono is copied to both sides,
    // more than two channels keep the first two.
    static std::vector<float> toStereo(const float* samples, size_t frames, int channels);

    // Linear-interpolation resampling of interleaved stereo. The length scales with the rates
    // (rounded to the nearest frame), so the duration stays the same.
    static std::vector<float> resampleStereo(std::vector<float> stereo, int fromRate, int toRate);
};

}  // namespace eng
