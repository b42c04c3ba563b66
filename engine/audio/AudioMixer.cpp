/*
 * Mixes a list of voices into the device's buffer and lets the main thread edit that list between
 * blocks. addVoice appends to m_voices, render adds in each unpaused voice through mixVoice, and a
 * voice that runs out is flagged and its id queued in m_finished. It stays in the list until
 * collectFinished, removeVoice or removeAll takes it out, though lookups and counts already ignore
 * it. Each public function takes m_mutex itself; find and mixVoice expect the caller to hold it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
float clampVolume(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

void AudioMixer::addVoice(int id, std::shared_ptr<const AudioBuffer> buffer, float volume, bool loop) {
    Voice voice;
    voice.id = id;
    voice.buffer = std::move(buffer);
    voice.volume = clampVolume(volume);
    voice.loop = loop;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_voices.push_back(std::move(voice));
}

// Searches m_voices directly instead of through find, so a voice that has ended but is not yet
// collected is erased too; the result is then false.
bool AudioMixer::removeVoice(int id) {
    std::shared_ptr<const AudioBuffer> released;  // freed after the lock is dropped
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = std::find_if(m_voices.begin(), m_voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == m_voices.end()) {
        return false;
    }
    const bool wasLive = !it->finished;
    released = std::move(it->buffer);
    m_voices.erase(it);
    // Drops an end that is still queued, so collectFinished cannot report this id later.
    m_finished.erase(std::remove(m_finished.begin(), m_finished.end(), id), m_finished.end());
    return wasLive;
}

void AudioMixer::removeAll() {
    // Declared before the lock and so destroyed after it: render never waits while buffers are
    // freed.
    std::vector<Voice> released;
    std::lock_guard<std::mutex> lock(m_mutex);
    released.swap(m_voices);
    m_finished.clear();
}

bool AudioMixer::setPaused(int id, bool paused) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Voice* voice = find(id);
    if (!voice) {
        return false;
    }
    voice->paused = paused;
    return true;
}

bool AudioMixer::setVolume(int id, float volume) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Voice* voice = find(id);
    if (!voice) {
        return false;
    }
    voice->volume = clampVolume(volume);
    return true;
}

bool AudioMixer::setLoop(int id, bool loop) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Voice* voice = find(id);
    if (!voice) {
        return false;
    }
    voice->loop = loop;
    return true;
}

bool AudioMixer::setPosition(int id, int64_t frame) {
    std::lock_guard<std::mutex> lock(m_mutex);
    Voice* voice = find(id);
    // An empty buffer has no valid frame, so every position is refused for it.
    if (!voice || frame < 0 || frame >= int64_t(voice->buffer->frames())) {
        return false;
    }
    voice->position = frame;
    return true;
}

bool AudioMixer::getStatus(int id, VoiceStatus& status) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Voice* voice = find(id);
    if (!voice) {
        return false;
    }
    status.started = voice->started;
    status.paused = voice->paused;
    status.loop = voice->loop;
    status.volume = voice->volume;
    status.position = voice->position;
    status.frames = int64_t(voice->buffer->frames());
    return true;
}

std::vector<int> AudioMixer::voiceIds() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> ids;
    for (const Voice& voice : m_voices) {
        if (!voice.finished) {
            ids.push_back(voice.id);
        }
    }
    return ids;
}

size_t AudioMixer::voiceCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return size_t(
        std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.finished; }));
}

std::vector<int> AudioMixer::collectFinished() {
    std::vector<Voice> released;
    std::vector<int> ids;
    std::lock_guard<std::mutex> lock(m_mutex);
    ids.swap(m_finished);
    // The stable partition keeps live voices in order of arrival, which voiceIds relies on; the
    // ids come from m_finished instead, in order of ending.
    auto firstFinished =
        std::stable_partition(m_voices.begin(), m_voices.end(), [](const Voice& v) { return !v.finished; });
    released.assign(std::make_move_iterator(firstFinished), std::make_move_iterator(m_voices.end()));
    m_voices.erase(firstFinished, m_voices.end());
    return ids;
}

void AudioMixer::render(float* out, int frames) {
    float* const end = out + 2 * size_t(std::max(frames, 0));
    std::fill(out, end, 0.0f);
    std::lock_guard<std::mutex> lock(m_mutex);
    for (Voice& voice : m_voices) {
        if (!voice.paused && !voice.finished) {
            mixVoice(voice, out, frames);
        }
    }
    // Clips only after all voices are summed: 0.8 + 0.7 - 0.6 comes out as 0.9, where clipping
    // along the way would give 0.4.
    for (float* sample = out; sample < end; ++sample) {
        *sample = std::clamp(*sample, -1.0f, 1.0f);
    }
}

void AudioMixer::mixVoice(Voice& voice, float* out, int frames) {
    const std::vector<float>& samples = voice.buffer->samples;
    const int64_t length = int64_t(voice.buffer->frames());
    const float volume = voice.volume;  // a local, so the inner loop vectorises
    int64_t done = 0;
    // The length test keeps a looping voice with an empty buffer from spinning here forever, since
    // its count would stay 0.
    while (done < frames && length > 0) {
        // Takes what is left of the sound or of the block, whichever is less. With length 100,
        // position 90 and 32 frames wanted, the first pass mixes 10; a loop then wraps and mixes
        // 22 more, ending at position 22.
        const int64_t count = std::min<int64_t>(length - voice.position, frames - done);
        const float* src = samples.data() + 2 * voice.position;
        float* dst = out + 2 * done;
        for (int64_t i = 0; i < 2 * count; ++i) {
            dst[i] += src[i] * volume;
        }
        voice.started = true;
        voice.position += count;
        done += count;
        if (voice.position < length) {
            continue;
        }
        if (!voice.loop) {
            break;
        }
        voice.position = 0;
    }
    // Reaching the end (or having nothing to play) finishes a voice unless it loops.
    if (!voice.loop && voice.position >= length) {
        voice.finished = true;
        // Queued once per voice, because render skips finished ones from now on.
        m_finished.push_back(voice.id);
    }
}

AudioMixer::Voice* AudioMixer::find(int id) {
    return const_cast<Voice*>(static_cast<const AudioMixer*>(this)->find(id));
}

// Hides finished voices, so setters and getStatus fail from the moment a sound ends. The pointer
// is good only while the lock is held and m_voices is unchanged.
const AudioMixer::Voice* AudioMixer::find(int id) const {
    auto it = std::find_if(m_voices.begin(), m_voices.end(),
                           [id](const Voice& v) { return v.id == id && !v.finished; });
    return it == m_voices.end() ? nullptr : &*it;
}

}  // namespace eng
