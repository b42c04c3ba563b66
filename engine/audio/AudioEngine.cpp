/*
 * Plays sounds by id on top of a mixer, a cache of decoded files and an output device that pulls
 * samples from the mixer. The mixer holds the playing state of each voice, while m_voices holds
 * the file name and finish callback under the same id, so the two must be changed together. Once
 * per frame, update gives the device its time and then reports the voices that have ended.
 * Stopping a voice drops its entry at once, and with it the callback.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/NullAudioDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace eng {

namespace {
double secondsFor(int64_t frames) {
    return double(frames) / AudioEngine::kOutputRate;
}
}  // namespace

AudioEngine* AudioEngine::s_instance = nullptr;
AudioEngine::DeviceFactory AudioEngine::s_deviceFactory;

// ---- instance ----

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) {
        // Created on first use, which opens the device and registers with the scheduler.
        s_instance = new AudioEngine();
    }
    return s_instance;
}

void AudioEngine::end() {
    delete s_instance;
    s_instance = nullptr;
}

void AudioEngine::setDeviceFactory(DeviceFactory factory) {
    // Read when the engine is constructed, so a factory set later has no effect until end() and a
    // new getInstance().
    s_deviceFactory = std::move(factory);
}

AudioEngine::AudioEngine() {
    openDevice();
    m_scheduler = Director::getInstance()->getScheduler();
    m_scheduler->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
}

AudioEngine::~AudioEngine() {
    // Only unschedule from a scheduler that still exists: the director may be gone already.
    Director* director = Director::getInstanceIfExists();
    // Comparing the pointers also covers a director created anew, whose scheduler does not know
    // this engine.
    if (director && director->getScheduler() == m_scheduler) {
        m_scheduler->unscheduleUpdate(this);
    }
    // Closed before the voices are removed, because the device's callback reads the mixer through
    // this object.
    m_device->close();
    m_mixer.removeAll();
}

void AudioEngine::openDevice() {
    auto pull = [this](float* out, int frames) { m_mixer.render(out, frames); };
    m_device = s_deviceFactory ? s_deviceFactory() : nullptr;
    // A device that fails to open is replaced below by the null device, so m_device is set in
    // every case and the other methods use it without a check. Having no factory leads there too,
    // without a log line.
    if (m_device && m_device->open(kOutputRate, kOutputChannels, pull)) {
        return;
    }
    if (m_device) {
        engineLog("AudioEngine", "audio output unavailable, sounds play silently");
    }
    m_device = std::make_unique<NullAudioDevice>();
    m_device->open(kOutputRate, kOutputChannels, pull);
}

// ---- playing ----

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    // Tested before loading, so a refused sound costs no file read or decoding.
    if (getVoiceCount() >= m_maxVoices) {
        engineLog("AudioEngine", "play2d: " + std::to_string(m_maxVoices) +
                                     " voices already playing (the limit), not playing " + file);
        return INVALID_AUDIO_ID;
    }
    std::shared_ptr<const AudioBuffer> buffer = m_cache.load(file, AudioCache::Keep::IfShort);
    if (!buffer) {
        return INVALID_AUDIO_ID;
    }
    const int audioId = m_nextId++;
    m_mixer.addVoice(audioId, std::move(buffer), volume, loop);
    // The callback starts out empty; setFinishCallback fills it in for this id.
    m_voices[audioId] = Voice{file, nullptr};
    return audioId;
}

void AudioEngine::stop(int audioId) {
    if (m_voices.count(audioId) == 0) {
        return;
    }
    m_mixer.removeVoice(audioId);
    // Erases the callback unrun: it reports a sound that ended by itself, not one that was
    // stopped.
    forget(audioId);
}

void AudioEngine::pause(int audioId) {
    m_mixer.setPaused(audioId, true);
}

void AudioEngine::resume(int audioId) {
    m_mixer.setPaused(audioId, false);
}

void AudioEngine::setVolume(int audioId, float volume) {
    m_mixer.setVolume(audioId, volume);
}

float AudioEngine::getVolume(int audioId) const {
    AudioMixer::VoiceStatus status;
    return m_mixer.getStatus(audioId, status) ? status.volume : 0.0f;
}

void AudioEngine::setLoop(int audioId, bool loop) {
    m_mixer.setLoop(audioId, loop);
}

bool AudioEngine::isLoop(int audioId) const {
    AudioMixer::VoiceStatus status;
    return m_mixer.getStatus(audioId, status) && status.loop;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) const {
    AudioMixer::VoiceStatus status;
    if (!m_mixer.getStatus(audioId, status)) {
        return AudioState::Error;
    }
    // Paused is tested first, so a voice paused before it started reports Paused, not
    // Initializing.
    if (status.paused) {
        return AudioState::Paused;
    }
    return status.started ? AudioState::Playing : AudioState::Initializing;
}

float AudioEngine::getDuration(int audioId) const {
    AudioMixer::VoiceStatus status;
    // The length is counted in frames at the output rate, hence the division by kOutputRate in
    // secondsFor.
    return m_mixer.getStatus(audioId, status) ? float(secondsFor(status.frames)) : TIME_UNKNOWN;
}

float AudioEngine::getDuration(const std::string& file) {
    double seconds = 0.0;
    return m_cache.probeDuration(file, seconds) ? float(seconds) : TIME_UNKNOWN;
}

float AudioEngine::getCurrentTime(int audioId) const {
    AudioMixer::VoiceStatus status;
    return m_mixer.getStatus(audioId, status) ? float(secondsFor(status.position)) : TIME_UNKNOWN;
}

bool AudioEngine::setCurrentTime(int audioId, float seconds) {
    if (m_voices.count(audioId) == 0) {
        return false;
    }
    // Widened to double before multiplying, to keep precision far into a long sound, then rounded
    // to the nearest frame: 1.5 s is frame 1.5 * kOutputRate.
    const int64_t frame = std::llround(double(seconds) * kOutputRate);
    if (!m_mixer.setPosition(audioId, frame)) {
        engineLog("AudioEngine", "setCurrentTime: " + std::to_string(seconds) + " s is outside sound " +
                                     std::to_string(audioId));
        return false;
    }
    return true;
}

void AudioEngine::setFinishCallback(int audioId, FinishCallback callback) {
    auto it = m_voices.find(audioId);
    if (it != m_voices.end()) {
        // Replaces an earlier callback. The entry stays until the end is delivered in update, so
        // setting it right after play2d is early enough.
        it->second.onFinish = std::move(callback);
    }
}

// ---- cache ----

void AudioEngine::preload(const std::string& file, PreloadCallback callback) {
    // Loads on the spot, so the callback runs before preload returns. Keep::Always stores a long
    // track that play2d alone would leave uncached.
    const bool ok = m_cache.load(file, AudioCache::Keep::Always) != nullptr;
    if (callback) {
        callback(ok);
    }
}

void AudioEngine::uncache(const std::string& file) {
    // Voices already playing share the buffer and carry on.
    m_cache.remove(file);
}

void AudioEngine::uncacheAll() {
    m_cache.clear();
}

// ---- all sounds, or all but one ----

void AudioEngine::setVolumeAllExcept(int audioId, float volume) {
    for (int id : idsExcept(audioId)) {
        m_mixer.setVolume(id, volume);
    }
}

void AudioEngine::pauseAllExcept(int audioId) {
    for (int id : idsExcept(audioId)) {
        m_mixer.setPaused(id, true);
    }
}

void AudioEngine::resumeAllExcept(int audioId) {
    for (int id : idsExcept(audioId)) {
        m_mixer.setPaused(id, false);
    }
}

void AudioEngine::stopAllExcept(int audioId) {
    for (int id : idsExcept(audioId)) {
        // The ids are a separate list, so stop can remove voices while this loop runs.
        stop(id);
    }
}

std::vector<int> AudioEngine::idsExcept(int audioId) const {
    std::vector<int> ids = m_mixer.voiceIds();
    // Moves the ids to keep to the front and cuts the rest: 3, 5, 7 without 5 becomes 3, 7. An id
    // that is not playing excludes nothing.
    ids.erase(std::remove(ids.begin(), ids.end(), audioId), ids.end());
    return ids;
}

// ---- background track ----

void AudioEngine::setBackgroundTrack(int audioId) {
    // An id without a voice clears the background track instead of being stored.
    m_backgroundTrack = m_voices.count(audioId) != 0 ? audioId : INVALID_AUDIO_ID;
}

// ---- limits ----

void AudioEngine::setMaxVoices(int count) {
    // A count of zero or less becomes 1. Lowering the limit stops no playing voice; play2d refuses
    // new ones until the number falls below it.
    m_maxVoices = std::max(count, 1);
}

int AudioEngine::getVoiceCount() const {
    return int(m_mixer.voiceCount());
}

// ---- frame ----

void AudioEngine::update(float dt) {
    // The device goes first, so a voice that ends during its update is reported in the same frame.
    m_device->update(dt);
    deliverFinished();
}

void AudioEngine::deliverFinished() {
    for (int audioId : m_mixer.collectFinished()) {
        auto it = m_voices.find(audioId);
        // A callback earlier in this loop may have stopped this sound, which already erased its
        // entry.
        if (it == m_voices.end()) {
            continue;
        }
        // Moved out first, because forget erases the map entry that holds the name and callback.
        Voice voice = std::move(it->second);
        forget(audioId);
        // The id is gone before its callback runs, so the callback may start a new sound freely.
        if (voice.onFinish) {
            voice.onFinish(audioId, voice.file);
        }
    }
}

void AudioEngine::forget(int audioId) {
    m_voices.erase(audioId);
    // Keeps the background track from naming a sound that has gone, whether it was stopped or
    // ended.
    if (m_backgroundTrack == audioId) {
        m_backgroundTrack = INVALID_AUDIO_ID;
    }
}

}  // namespace eng
