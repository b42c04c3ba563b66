#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/AudioDevice.h"

namespace eng {

// Output that plays nothing and consumes sound on the engine clock: each update(dt) pulls
// dt seconds of frames and discards them, so playback positions, ends and finish callbacks
// follow simulated time exactly. Used by tests and headless runs. Main thread only.
class NullAudioDevice : public AudioDevice {
public:
    bool open(int sampleRate, int channels, AudioPullCallback pull) override;
    void close() override;
    void update(float dt) override;  // pulls the frames that bring the total to elapsed time * rate

    bool isOpen() const override { return m_open; }
    int sampleRate() const override { return m_open ? m_sampleRate : 0; }
    int channels() const override { return m_open ? m_channels : 0; }

    // The samples pulled by the last update (interleaved), for tests to inspect.
    const std::vector<float>& lastBuffer() const { return m_lastBuffer; }
    int64_t framesConsumed() const { return m_framesConsumed; }

private:
    AudioPullCallback m_pull;
    int m_sampleRate = 0;
    int m_channels = 0;
    bool m_open = false;
    double m_elapsed = 0.0;  // seconds of sound asked for since open
    int64_t m_framesConsumed = 0;
    std::vector<float> m_lastBuffer;
};

}  // namespace eng
