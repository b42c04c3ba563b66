#pragma once

#include <cstdint>

#include "engine/platform/AudioDevice.h"

namespace eng {

// Real output through SDL2 audio. SDL calls the pull callback on its own audio thread, so
// whatever the callback touches must be safe to use from there. open/close/update are for
// the main thread.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(int sampleRate, int channels, AudioPullCallback pull) override;
    void close() override;          // waits for a running callback to return
    void update(float) override {}  // SDL keeps its own time

    bool isOpen() const override { return m_device != 0; }
    int sampleRate() const override { return m_device ? m_sampleRate : 0; }
    int channels() const override { return m_device ? m_channels : 0; }

private:
    static void fill(void* self, uint8_t* stream, int bytes);

    AudioPullCallback m_pull;
    uint32_t m_device = 0;  // SDL_AudioDeviceID, 0 while closed
    int m_sampleRate = 0;
    int m_channels = 0;
};

}  // namespace eng
