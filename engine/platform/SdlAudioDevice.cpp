/*
 * Plays the engine's sound through SDL2, which asks for samples on its own audio thread. open()
 * takes one use of SDL's audio subsystem, opens the default output and starts it; from then on SDL
 * calls fill(), which hands each buffer to the pull callback. close() undoes this in reverse, and
 * m_device being nonzero is what marks the device as open.
 */
#include "engine/platform/SdlAudioDevice.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr Uint16 kBufferFrames = 1024;  // about 23 ms at 44.1 kHz
}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::open(int sampleRate, int channels, AudioPullCallback pull) {
    // Runs before the checks, so even a rejected open() leaves the previous device closed.
    close();
    // The upper limit comes from SDL_AudioSpec, whose channel count is a Uint8: 256 would wrap to
    // 0.
    if (sampleRate <= 0 || channels <= 0 || channels > 255 || !pull) {
        engineLog("SdlAudioDevice", "open: invalid rate, channel count or callback");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engineLog("SdlAudioDevice", std::string("open: no SDL audio: ") + SDL_GetError());
        return false;
    }
    m_pull = std::move(pull);
    m_sampleRate = sampleRate;
    m_channels = channels;

    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Uint8(channels);
    wanted.samples = kBufferFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer's rate holds.
    SDL_AudioSpec obtained{};
    m_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (m_device == 0) {
        engineLog("SdlAudioDevice", std::string("open: ") + SDL_GetError());
        // close() does nothing while m_device is 0, so the callback and the subsystem use are
        // given back here.
        m_pull = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; fill() is not called until this line.
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (m_device == 0) {
        return;
    }
    // Must come before m_pull is cleared: once it returns, fill() can no longer be running.
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_pull = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::fill(void* self, uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // A frame is one float per channel: 8192 bytes in stereo are 8192 / (4 * 2) = 1024 frames.
    const int frames = bytes / int(sizeof(float) * size_t(device->m_channels));
    device->m_pull(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
