#pragma once

#include <cstddef>
#include <vector>

namespace eng {

// A whole decoded sound: interleaved stereo float samples in [-1, 1] at one sample rate.
// Decoded once and shared read-only between every voice that plays it.
struct AudioBuffer {
    static constexpr int kChannels = 2;

    int sampleRate = 0;
    std::vector<float> samples;  // left, right, left, right, ...

    size_t frames() const { return samples.size() / kChannels; }
    double duration() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

}  // namespace eng
