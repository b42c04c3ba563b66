/*
 * Brings decoded samples to stereo and to the wanted rate, by copying channels and by linear
 * interpolation between neighbouring frames.
 */
#include "engine/audio/SampleConverter.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::vector<float> SampleConverter::toStereo(const float* samples, size_t frames, int channels) {
    std::vector<float> stereo(frames * 2);
    if (channels <= 0) {
        return stereo;
    }
    const size_t step = size_t(channels);
    // Mono feeds both sides; with more than two channels the first two are kept and the rest
    // dropped.
    const size_t rightOffset = channels == 1 ? 0 : 1;
    for (size_t i = 0; i < frames; ++i) {
        stereo[2 * i] = samples[i * step];
        stereo[2 * i + 1] = samples[i * step + rightOffset];
    }
    return stereo;
}

std::vector<float> SampleConverter::resampleStereo(std::vector<float> stereo, int fromRate, int toRate) {
    const size_t inFrames = stereo.size() / 2;
    if (fromRate == toRate || fromRate <= 0 || toRate <= 0 || inFrames == 0) {
        return stereo;
    }
    // Rounds to the nearest frame: 3 frames from 22050 to 44100 Hz become 6. A very short sound
    // can round down to none.
    const size_t outFrames = size_t(std::llround(double(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * 2);
    const double step = double(fromRate) / toRate;
    const size_t last = inFrames - 1;
    for (size_t i = 0; i < outFrames; ++i) {
        const double position = double(i) * step;
        const size_t index = std::min(size_t(position), last);
        // Past the last input frame both neighbours are that frame, so output 5 of those 6, at
        // position 2.5, repeats frame 2.
        const size_t next = std::min(index + 1, last);
        const float frac = float(position - double(index));
        for (size_t c = 0; c < 2; ++c) {
            const float a = stereo[2 * index + c];
            const float b = stereo[2 * next + c];
            out[2 * i + c] = a + (b - a) * frac;
        }
    }
    return out;
}

}  // namespace eng
