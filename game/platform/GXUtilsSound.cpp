// Sound effects by key, the background music track, the two mute switches and volume fades.
#include <algorithm>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/platform/GXUtils.h"
#include "game/platform/GXUtilsTimer.h"

namespace {

using eng::AudioEngine;

// These keys name values in the player's stored settings; renaming one would lose the saved
// choice.
constexpr const char* kMusicMuteKey = "isBGMusicMute";
constexpr const char* kEffectMuteKey = "isEffectMute";
constexpr int kUnknown = -1;

// Everything the sound methods share between calls. Music and effects run on the same engine and
// are told apart only by musicId, which is why the calls for all effects leave that id out.
struct SoundState {
    std::vector<std::string> effectKeys;
    std::vector<std::string> effectFiles;  // parallel to effectKeys
    std::string musicFile;
    int musicId = AudioEngine::INVALID_AUDIO_ID;
    bool musicPlaying = false;
    bool musicChanged = false;
    // The volume wanted for the music, kept even while it is muted, so that unmuting can restore
    // it.
    float musicVolume = 1.0f;
    int musicMute = kUnknown;
    int effectMute = kUnknown;
    bool volume0ToMute = false;
    int fadeCounter = 0;
};

SoundState& state() {
    static SoundState s;
    return s;
}

AudioEngine* audio() { return AudioEngine::getInstance(); }

bool validId(int audioId) { return audioId != AudioEngine::INVALID_AUDIO_ID; }

// Reads a mute switch once; later calls answer from the cache.
bool readMute(int& cache, const char* key) {
    // Only a stored 1 means muted; a missing entry reads as 0, which is sound on.
    if (cache == kUnknown) cache = eng::UserDefault::getInstance()->getIntegerForKey(key, 0) == 1 ? 1 : 0;
    return cache == 1;
}

void storeMute(int& cache, const char* key, bool mute) {
    cache = mute ? 1 : 0;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(key, cache);
    // Written out at once, so the choice is not lost if the game ends abruptly.
    store->flush();
}

// One volume fade; lives in the per-frame task that runs it.
struct FadeTask {
    int audioId = AudioEngine::INVALID_AUDIO_ID;
    float duration = 0.0f;
    float target = 0.0f;
    float startVolume = -1.0f;  // read from the engine on the first tick
    float elapsed = 0.0f;
    bool stopAtEnd = false;
    GXDelayCallback callback;
    std::string key;
};

void finishFade(FadeTask& task, float dt) {
    audio()->setVolume(task.audioId, task.target);
    // Decided at the end of the fade, because the music may have changed meanwhile, and before the
    // stop below clears musicId. The validity check keeps an invalid id from matching the "no
    // music" value.
    const bool isMusic = validId(task.audioId) && task.audioId == state().musicId;
    if (isMusic) state().musicVolume = task.target;
    if (task.stopAtEnd) {
        if (isMusic) {
            // Stopping music this way also clears its id, file and playing flag, which a plain
            // stopEffect would leave behind.
            GXUtils::stopBackgroundMusic();
        } else {
            GXUtils::stopEffect(task.audioId);
        }
    }
    // Unscheduling drops the task; keep what is still needed.
    GXDelayCallback callback = std::move(task.callback);
    const std::string key = task.key;
    GXUtilsTimer::shared()->unschedule(key);
    // Runs last, when the fade is fully wound up, so the callback can start new sounds or fades.
    if (callback) callback(dt);
}

void fadeTick(FadeTask& task, float dt) {
    // The first tick only reads the starting volume and does not count its dt, so the fade begins
    // from the volume in force after the delay.
    if (task.startVolume < 0.0f) {
        task.startVolume = audio()->getVolume(task.audioId);
    } else {
        task.elapsed += dt;
    }
    // A duration of 0 fails this test on the first tick, so the fade ends at once and the division
    // below never sees a zero.
    if (task.elapsed < task.duration) {
        const float t = task.elapsed / task.duration;
        // A straight line between the two volumes: from 0.8 to 0.2, halfway through gives 0.5.
        audio()->setVolume(task.audioId, task.startVolume + (task.target - task.startVolume) * t);
        return;
    }
    finishFade(task, dt);
}

}  // namespace

// ---- effects ----

void GXUtils::addEffect(const std::string& key, const std::string& file) {
    if (!eng::FileUtils::getInstance()->isFileExist(file)) {
        eng::logFormat(eng::LogPriority::Debug, "GXUtils", "WARNING addEffect: Not found sound file: %s", file.c_str());
        return;
    }
    // Both lists grow together, since one index serves both. A key added twice keeps answering
    // with its first file, because the lookup stops at the first match.
    state().effectKeys.push_back(key);
    state().effectFiles.push_back(file);
    audio()->preload(file);
}

void GXUtils::addEffect(const std::string& file) { addEffect(getEffectKeyByFileName(file), file); }

void GXUtils::addEffectOnce(const std::string& file) {
    // Compares keys, not paths: "a/click.mp3" and "b/click.wav" share the key "click", so the
    // second is not added.
    if (getEffectIndexByKey(getEffectKeyByFileName(file)) < 0) addEffect(file);
}

std::string GXUtils::getEffectKeyByFileName(const std::string& file) {
    const size_t slash = file.find_last_of('/');
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = file.find_last_of('.');
    // A dot in a folder name does not count: "v1.2/click" gives "click". Only the last extension
    // is cut, so "a.b.mp3" gives "a.b".
    const size_t end = dot == std::string::npos || dot < begin ? file.size() : dot;
    return file.substr(begin, end - begin);
}

int GXUtils::getEffectIndexByKey(const std::string& key) {
    const auto& keys = state().effectKeys;
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : int(it - keys.begin());
}

std::string GXUtils::getEffectFileNameByKey(const std::string& key) {
    const int index = getEffectIndexByKey(key);
    return index < 0 ? std::string() : state().effectFiles[size_t(index)];
}

int GXUtils::playEffect(const std::string& key, bool loop, float volume) {
    // An unknown key becomes index -1, which ends in the invalid audio id instead of a sound.
    return playEffectByIndex(getEffectIndexByKey(key), loop, volume);
}

int GXUtils::playEffectByIndex(int index, bool loop, float volume) {
    // Muted effects start at volume 0 rather than not at all, so their timing stays real.
    return playEffectForceByIndex(index, loop, getIsEffectMute() ? 0.0f : volume);
}

// Ignores the effect mute switch; playEffect is the variant that respects it.
int GXUtils::playEffectForce(const std::string& key, bool loop, float volume) {
    return playEffectForceByIndex(getEffectIndexByKey(key), loop, volume);
}

int GXUtils::playEffectForceByIndex(int index, bool loop, float volume) {
    if (index < 0 || size_t(index) >= state().effectFiles.size()) return AudioEngine::INVALID_AUDIO_ID;
    return audio()->play2d(state().effectFiles[size_t(index)], loop, volume);
}

void GXUtils::stopEffect(int audioId) { audio()->stop(audioId); }
void GXUtils::pauseEffect(int audioId) { audio()->pause(audioId); }
void GXUtils::resumeEffect(int audioId) { audio()->resume(audioId); }
void GXUtils::stopAllEffect() { audio()->stopAllExcept(state().musicId); }
void GXUtils::pauseAllEffect() { audio()->pauseAllExcept(state().musicId); }
void GXUtils::resumeAllEffect() { audio()->resumeAllExcept(state().musicId); }

bool GXUtils::isEffectPlaying(int audioId) {
    const AudioEngine::AudioState s = audio()->getState(audioId);
    // A sound that is still being prepared counts as playing, so a check right after the start
    // does not miss it.
    return s == AudioEngine::AudioState::Initializing || s == AudioEngine::AudioState::Playing;
}

bool GXUtils::isEffectPaused(int audioId) { return audio()->getState(audioId) == AudioEngine::AudioState::Paused; }

bool GXUtils::isEffectPlayingOrPaused(int audioId) {
    return audio()->getState(audioId) != AudioEngine::AudioState::Error;
}

// Frees only the cached audio; the key stays registered and can still be played.
void GXUtils::releaseEffect(const std::string& file) { audio()->uncache(file); }

void GXUtils::releaseEffectByKey(const std::string& key) {
    if (getEffectIndexByKey(key) >= 0) releaseEffect(getEffectFileNameByKey(key));
}

// Keeps the listed files and closes the gaps in place: from A, B, C with B dropped, C moves from
// index 2 to 1. Indices obtained earlier must therefore be looked up again.
void GXUtils::clearAllEffectExcept(const std::vector<std::string>& files) {
    auto& keys = state().effectKeys;
    auto& registered = state().effectFiles;
    size_t kept = 0;
    for (size_t i = 0; i < registered.size(); ++i) {
        if (std::find(files.begin(), files.end(), registered[i]) == files.end()) {
            audio()->uncache(registered[i]);
            continue;
        }
        if (kept != i) {  // moving an entry onto itself would empty it
            keys[kept] = std::move(keys[i]);
            registered[kept] = std::move(registered[i]);
        }
        ++kept;
    }
    keys.resize(kept);
    registered.resize(kept);
}

// ---- music ----

int GXUtils::playBackgroundMusic(const std::string& file, float volume) {
    SoundState& s = state();
    // The same track still playing or paused is left as it is: it does not restart, a paused one
    // stays paused and the new volume is ignored.
    if (file == s.musicFile && validId(s.musicId) && isEffectPlayingOrPaused(s.musicId)) return s.musicId;
    s.musicFile = file;
    s.musicChanged = true;
    s.musicPlaying = true;
    s.musicVolume = volume;
    const float startVolume = getIsBGMusicMute() ? 0.0f : volume;
    // The old track must stop before its id is overwritten, or nothing could reach it any more.
    if (validId(s.musicId)) audio()->stop(s.musicId);
    s.musicId = audio()->play2d(file, true, startVolume);
    audio()->setBackgroundTrack(s.musicId);
    return s.musicId;
}

void GXUtils::stopBackgroundMusic() {
    SoundState& s = state();
    if (validId(s.musicId)) audio()->stop(s.musicId);
    // Reset only after the stop above, which needs the id. With no id left, a second call stops
    // nothing.
    s.musicId = AudioEngine::INVALID_AUDIO_ID;
    s.musicPlaying = false;
    s.musicFile.clear();
}

void GXUtils::pauseBackgroundMusic() {
    // Pausing leaves musicPlaying set, so isBackgroundMusicPlaying stays true until the track is
    // stopped.
    if (validId(state().musicId)) audio()->pause(state().musicId);
}

void GXUtils::resumeBackgroundMusic() {
    if (validId(state().musicId)) audio()->resume(state().musicId);
}

void GXUtils::setBackgroundMusicVolume(float volume) {
    state().musicVolume = volume;
    // While muted, the new volume is only remembered and takes effect when the mute is lifted.
    if (!getIsBGMusicMute() && validId(state().musicId)) audio()->setVolume(state().musicId, volume);
}

float GXUtils::getBackgroundMusicVolume() { return state().musicVolume; }
int GXUtils::getBackgroundMusicId() { return state().musicId; }
const std::string& GXUtils::getBackgroundMusicFile() { return state().musicFile; }
bool GXUtils::isBackgroundMusicPlaying() { return state().musicPlaying; }

bool GXUtils::isBackgroundMusicChanged() {
    const bool changed = state().musicChanged;
    // Reading clears the mark, so each change is reported once, to whoever asks first.
    state().musicChanged = false;
    return changed;
}

// ---- mute switches ----

bool GXUtils::getIsBGMusicMute() { return readMute(state().musicMute, kMusicMuteKey); }

void GXUtils::setIsBGMusicMute(bool mute) {
    if (mute == getIsBGMusicMute()) return;
    storeMute(state().musicMute, kMusicMuteKey, mute);
    const SoundState& s = state();
    // Muting only turns the volume down; the track runs on silently and is heard again from
    // wherever it has got to.
    if (s.musicPlaying && validId(s.musicId)) audio()->setVolume(s.musicId, mute ? 0.0f : s.musicVolume);
}

bool GXUtils::getIsEffectMute() { return readMute(state().effectMute, kEffectMuteKey); }

void GXUtils::setIsEffectMute(bool mute) {
    if (mute == getIsEffectMute()) return;
    storeMute(state().effectMute, kEffectMuteKey, mute);
    // The volumes that effects were started with are not recorded, so lifting the mute sets
    // running effects to 1.0.
    audio()->setVolumeAllExcept(state().musicId, mute ? 0.0f : 1.0f);
}

// Unlike pauseAllEffect, this includes the music.
void GXUtils::pauseSound3x() { audio()->pauseAll(); }
void GXUtils::resumeSound() { audio()->resumeAll(); }
void GXUtils::setVolume0ToMute(bool enabled) { state().volume0ToMute = enabled; }
bool GXUtils::isVolume0ToMute() { return state().volume0ToMute; }

// ---- fades ----

std::string GXUtils::setEffectVolumeFadeTo(int audioId, float duration, float target, float delay, bool stopAtEnd,
                                           GXDelayCallback callback) {
    // The scheduled function shares ownership of the task, which keeps it alive between frames
    // after this method returns.
    auto task = std::make_shared<FadeTask>();
    task->audioId = audioId;
    task->duration = duration;
    task->target = target;
    task->stopAtEnd = stopAtEnd;
    task->callback = std::move(callback);
    // The counter gives each fade its own key, "_effectTimer1" and so on, so several can run at
    // once. The caller needs the returned key to break the fade off.
    task->key = "_effectTimer" + std::to_string(++state().fadeCounter);
    GXUtilsTimer::shared()->scheduleEveryFrame(task->key, delay, [task](float dt) { fadeTick(*task, dt); });
    return task->key;
}

std::string GXUtils::stopEffectFadeOut(int audioId, float duration, float delay, GXDelayCallback callback) {
    return setEffectVolumeFadeTo(audioId, duration, 0.0f, delay, true, std::move(callback));
}

void GXUtils::breakEffectVolumeFade(const std::string& key) {
    // The sound stays at the volume reached so far; it is not stopped and the callback does not
    // run. No timer is created just to cancel something.
    if (GXUtilsTimer* timer = GXUtilsTimer::sharedIfExists()) timer->unschedule(key);
}

// Forgets registered effects, music and cached mute switches, which are then read from the stored
// settings again. Sounds already running are not stopped here.
void GXUtils::resetSoundState() { state() = SoundState(); }
