#pragma once

#include <functional>

namespace eng {

// Fills `out` with `frames` frames of interleaved float samples (frames * channels values).
// Called by the device whenever it needs sound: on the device's own thread for real output,
// on the main thread for devices clocked by the engine.
using AudioPullCallback = std::function<void(float* out, int frames)>;

// The sound output seam. A platform provides one implementation; everything above it only
// pulls mixed samples and never knows where they go.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts output at this rate and channel count, pulling from `pull` until close().
    // False (with one log line) when the platform has no usable output.
    virtual bool open(int sampleRate, int channels, AudioPullCallback pull) = 0;

    // Stops pulling. After it returns the callback is never called again. Safe to call twice.
    virtual void close() = 0;

    // Main thread, once per frame with the frame's dt. Devices clocked by the engine consume
    // dt seconds of sound here; devices with their own clock do nothing.
    virtual void update(float dt) = 0;

    virtual bool isOpen() const = 0;
    virtual int sampleRate() const = 0;  // 0 while closed
    virtual int channels() const = 0;    // 0 while closed
};

}  // namespace eng
