#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBuffer.h"

namespace eng {

// Sums playing voices into interleaved stereo float, each scaled by its volume, and clips the
// sum to [-1, 1]. All voices' buffers must be at the mixer's sample rate.
//
// Threads: render() runs on the output device's thread (or the main thread for a null
// device); every other function is for the main thread. The two meet under one mutex held
// only for short copies. A voice that reaches its end is marked finished by render() and
// removed by collectFinished() on the main thread, so buffers are never freed on the
// device thread.
class AudioMixer {
public:
    // What the main thread may know about one voice.
    struct VoiceStatus {
        bool started = false;  // render() has mixed at least one frame of it
        bool paused = false;
        bool loop = false;
        float volume = 1.0f;
        int64_t position = 0;  // next frame to play
        int64_t frames = 0;    // length of its buffer
    };

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // ---- main thread ----
    // Adds a voice under a caller-chosen id, unique among live voices. Volume is clamped to [0, 1].
    void addVoice(int id, std::shared_ptr<const AudioBuffer> buffer, float volume, bool loop);
    bool removeVoice(int id);  // stops at once; no finish is reported for it
    void removeAll();
    bool setPaused(int id, bool paused);  // paused voices keep their position
    bool setVolume(int id, float volume);
    bool setLoop(int id, bool loop);
    bool setPosition(int id, int64_t frame);            // false when frame is outside the buffer
    bool getStatus(int id, VoiceStatus& status) const;  // false for unknown and finished voices
    std::vector<int> voiceIds() const;                  // live voices, in order of arrival
    size_t voiceCount() const;                          // live voices, paused ones included
    // Removes the voices that played to their end since the last call and returns their ids
    // in the order they ended.
    std::vector<int> collectFinished();

    // ---- device thread ----
    // Writes `frames` stereo frames (2 * frames floats) of the mix into out.
    void render(float* out, int frames);

private:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioBuffer> buffer;
        int64_t position = 0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
        bool started = false;
        bool finished = false;
    };

    Voice* find(int id);
    const Voice* find(int id) const;
    void mixVoice(Voice& voice, float* out, int frames);

    mutable std::mutex m_mutex;
    std::vector<Voice> m_voices;
    std::vector<int> m_finished;
};

}  // namespace eng
