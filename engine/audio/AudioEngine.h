#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioCache.h"
#include "engine/audio/AudioMixer.h"

namespace eng {

class AudioDevice;
class Scheduler;

// Plays sounds by audio id: effects and one background track, mixed in software and sent to an
// AudioDevice (a null device clocked by the engine unless a factory says otherwise).
//
// Every function is for the main thread. The device pulls from the mixer on its own thread;
// finish callbacks are queued by the mixer and delivered from update(), on the main thread.
// At creation the engine schedules update() every frame on the director's scheduler; end the
// engine before destroying the director.
class AudioEngine {
public:
    static constexpr int INVALID_AUDIO_ID = -1;
    static constexpr float TIME_UNKNOWN = -1.0f;
    static constexpr int kOutputRate = 44100;
    static constexpr int kOutputChannels = 2;
    static constexpr int kDefaultMaxVoices = 24;

    // Initializing: started but not yet mixed into the output. Error: no such id (never
    // started, stopped, or finished).
    enum class AudioState { Error = -1, Initializing, Playing, Paused };

    using FinishCallback = std::function<void(int audioId, const std::string& file)>;
    using PreloadCallback = std::function<void(bool ok)>;
    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

    // ---- instance ----
    static AudioEngine* getInstance();  // created (and its device opened) on first use
    static void end();                  // stops everything, closes the device, frees the instance
    // The device the next instance opens; null restores the default NullAudioDevice. A device
    // that fails to open is replaced by a NullAudioDevice so time still moves.
    static void setDeviceFactory(DeviceFactory factory);

    // ---- playing ----
    // Starts a sound and returns its id, or INVALID_AUDIO_ID (with one log line) when the file
    // cannot be played or the voice limit is reached. Volume is clamped to [0, 1]. The decoded
    // sound is cached for later plays when it is short (AudioCache::kMaxCachedSeconds) or preloaded.
    int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    void stop(int audioId);   // no finish callback for a stopped sound
    void pause(int audioId);  // keeps the position
    void resume(int audioId);
    void setVolume(int audioId, float volume);
    float getVolume(int audioId) const;  // 0 for unknown ids
    void setLoop(int audioId, bool loop);
    bool isLoop(int audioId) const;
    AudioState getState(int audioId) const;
    float getDuration(int audioId) const;             // seconds, TIME_UNKNOWN for unknown ids
    float getDuration(const std::string& file);       // without playing; TIME_UNKNOWN if unreadable
    float getCurrentTime(int audioId) const;          // seconds into the sound, TIME_UNKNOWN if unknown
    bool setCurrentTime(int audioId, float seconds);  // false outside [0, duration)
    // Called once, on the main thread, when the sound plays to its end (never for loops). The id
    // is already gone by then; the callback may start and stop sounds but must not end() the engine.
    void setFinishCallback(int audioId, FinishCallback callback);

    // ---- cache ----
    // Decodes and caches the file now, whatever its length, so later plays start at once; the
    // callback gets the outcome before preload returns.
    void preload(const std::string& file, PreloadCallback callback = nullptr);
    void uncache(const std::string& file);  // playing voices keep their sound until they end
    void uncacheAll();

    // ---- all sounds, or all but one ----
    void pauseAll() { pauseAllExcept(INVALID_AUDIO_ID); }
    void resumeAll() { resumeAllExcept(INVALID_AUDIO_ID); }
    void stopAll() { stopAllExcept(INVALID_AUDIO_ID); }
    void setVolumeAllExcept(int audioId, float volume);
    void pauseAllExcept(int audioId);
    void resumeAllExcept(int audioId);
    void stopAllExcept(int audioId);

    // ---- background track ----
    // Marks one sound as the background music; the mark clears when that sound ends.
    void setBackgroundTrack(int audioId);
    int getBackgroundTrack() const { return m_backgroundTrack; }

    // ---- limits ----
    void setMaxVoices(int count);  // at least 1; sounds already playing are kept
    int getMaxVoices() const { return m_maxVoices; }
    int getVoiceCount() const;  // live sounds, paused ones included

    // ---- frame ----
    // Advances a device clocked by the engine by dt, then delivers finish callbacks. The director's
    // scheduler calls it every frame; call it yourself only where no director frames run.
    void update(float dt);
    AudioDevice* getDevice() const { return m_device.get(); }

private:
    // What the main thread keeps per id; playback state lives in the mixer.
    struct Voice {
        std::string file;
        FinishCallback onFinish;
    };

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    void openDevice();
    void deliverFinished();
    void forget(int audioId);
    std::vector<int> idsExcept(int audioId) const;

    static AudioEngine* s_instance;
    static DeviceFactory s_deviceFactory;

    AudioMixer m_mixer;
    std::unique_ptr<AudioDevice> m_device;  // after the mixer: it stops pulling before the mixer goes
    AudioCache m_cache{kOutputRate};
    std::map<int, Voice> m_voices;
    int m_nextId = 0;
    int m_maxVoices = kDefaultMaxVoices;
    int m_backgroundTrack = INVALID_AUDIO_ID;
    Scheduler* m_scheduler = nullptr;  // where update() is scheduled; not owned
};

}  // namespace eng
