#include "engine/platform/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"

namespace eng {

bool NullAudioDevice::open(int sampleRate, int channels, AudioPullCallback pull) {
    if (sampleRate <= 0 || channels <= 0 || !pull) {
        engineLog("NullAudioDevice", "open: invalid rate, channel count or callback");
        return false;
    }
    m_pull = std::move(pull);
    m_sampleRate = sampleRate;
    m_channels = channels;
    m_elapsed = 0.0;
    m_framesConsumed = 0;
    m_lastBuffer.clear();
    m_open = true;
    return true;
}

void NullAudioDevice::close() {
    m_open = false;
    m_pull = nullptr;
}

void NullAudioDevice::update(float dt) {
    if (!m_open || dt <= 0.0f) {
        return;
    }
    // Frames follow the summed time, rounded to the nearest frame, so fractions of a frame
    // carry over between updates and rounding noise in dt never drops or adds one.
    m_elapsed += double(dt);
    const int64_t target = std::llround(m_elapsed * m_sampleRate);
    const int64_t frames = target - m_framesConsumed;
    m_lastBuffer.assign(size_t(std::max<int64_t>(frames, 0)) * size_t(m_channels), 0.0f);
    if (frames <= 0) {
        return;
    }
    m_pull(m_lastBuffer.data(), int(frames));
    m_framesConsumed = target;
}

}  // namespace eng
