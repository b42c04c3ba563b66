/*
 * Turns a sound key into a file and a sounding effect. play() refuses a blocked key, preloads its
 * files, picks one and writes the timing into the key's single ConParam; the sound then starts at
 * once or is left to tick(), which starts delayed sounds and stops timed ones. An entry in the
 * ConParam map also marks a key as preloaded, and clearAllExcept drops the entries that are not
 * kept. Background music shares the choice of file but leaves no ConParam.
 */
#include "game/audio/QNAudioControllerT.h"

#include <cstdarg>
#include <set>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/audio/SoundTemplate.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

constexpr const char* kTickKey = "QNAudioControllerT::tick";
constexpr int kNoAudio = -1;
// Timers add 0.1 s per tick in float; the margin keeps "reached 0.5 s after 5 ticks" true.
constexpr float kTimeEpsilon = 1e-4f;

}  // namespace

template <typename T>
QNAudioControllerT<T>::QNAudioControllerT() = default;

template <typename T>
QNAudioControllerT<T>::~QNAudioControllerT() {
    // A controller with static lifetime is destroyed at program exit, when the director may
    // already be gone.
    if (eng::Director* director = eng::Director::getInstanceIfExists()) {
        director->getScheduler()->unschedule(kTickKey, this);
    }
}

template <typename T>
int QNAudioControllerT<T>::play(const std::string& key) {
    const T* record = T::Tem(key);
    // An unknown key goes through the full form as well, which logs it and returns -1.
    if (!record) return play(key, 0.0f, 0.0f, false, nullptr, 0.0f);
    return play(key, record->Duration, record->Delay, record->Loop, record, record->Volume);
}

template <typename T>
int QNAudioControllerT<T>::play(const std::string& key, float duration, float delay, bool loop, const T* record,
                                float volume) {
    if (!m_seeded) {
        GXUtils::randomize();
        m_seeded = true;
    }
    ensureTickScheduled();
    if (!record) record = T::Tem(key);
    if (!record) {
        gxLog("QNAudioControllerT::play", "unknown sound key: " + key);
        return kNoAudio;
    }
    // Tested before anything is changed, so a blocked play neither preloads the key nor advances
    // its file choice.
    if (isBlockedByExclusive(*record)) return kNoAudio;

    preloadOne(key);
    // The file is fixed now, even for a delayed start; the tick only plays the stored effectName.
    const std::string file = getSoundFilePath(key, record);
    ConParam& param = *getFreeConParam(key);
    // Delay takes precedence: delay 0.5 with duration 2 waits first, and the tick then starts the
    // 2 s. With both at 0 the sound starts here and no timer touches it.
    param.state = delay > 0.0f ? ConParam::kWaitingForDelay
                               : (duration > 0.0f ? ConParam::kSoundingTimed : ConParam::kStartNow);
    param.effectName = GXUtils::getEffectKeyByFileName(file);  // the key addEffect gave it
    param.duration = duration;
    param.delay = delay;
    param.loop = loop;
    param.volume = volume;
    if (param.state == ConParam::kStartNow) {
        start(param);
        param.state = ConParam::kStarted;
    } else if (param.state == ConParam::kSoundingTimed) {
        start(param);
    }
    return param.audioId;
}

template <typename T>
bool QNAudioControllerT<T>::isBlockedByExclusive(const T& record) const {
    if (record.Exclusive.empty()) return false;
    std::vector<std::string> keys;
    split(record.Exclusive, ",", keys);
    // Pieces are not trimmed, so a space after a comma would become part of the key. A key still
    // waiting for its delay does not block by that state alone.
    for (const std::string& key : keys) {
        const ConParam* param = findConParam(key);
        if (param && (param->state == ConParam::kSoundingTimed || GXUtils::isEffectPlayingOrPaused(param->audioId))) {
            return true;
        }
    }
    return false;
}

template <typename T>
void QNAudioControllerT<T>::start(ConParam& param) {
    param.audioId = GXUtils::playEffect(param.effectName, param.loop, param.volume);
    // Nothing sounds when the start failed, so there is nothing for the timer to stop either.
    if (param.audioId == kNoAudio) param.state = ConParam::kStarted;
}

template <typename T>
void QNAudioControllerT<T>::ensureTickScheduled() {
    // Checked on every play: a new director (tests, restarts) starts with an empty scheduler.
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    if (scheduler->isScheduled(kTickKey, this)) return;
    scheduler->schedule([this](float dt) { tick(dt); }, this, kTickInterval, false, kTickKey);
}

// Advances the timers of all keys; entries in kStartNow or kStarted are passed over.
template <typename T>
void QNAudioControllerT<T>::tick(float dt) {
    for (auto& entry : m_params) {
        ConParam& param = *entry.second;
        if (param.state == ConParam::kWaitingForDelay) {
            param.delay -= dt;
            // With 0.1 s ticks a delay of 0.5 is down to about 0 on the fifth, and the sound
            // starts there.
            if (param.delay > kTimeEpsilon) continue;
            // Set before start(), which puts kStarted back if the effect fails; the other order
            // would leave a timer on a silent key.
            param.state = param.duration > 0.0f ? ConParam::kSoundingTimed : ConParam::kStarted;
            start(param);
        } else if (param.state == ConParam::kSoundingTimed) {
            param.duration -= dt;
            // The stop needs the time to be exceeded: a duration of 0.5 is about 0 after five
            // ticks and goes on, then about -0.1 on the sixth and stops.
            if (param.duration >= -kTimeEpsilon) continue;
            GXUtils::stopEffect(param.audioId);
            param.state = ConParam::kStarted;
        }
    }
}

template <typename T>
bool QNAudioControllerT<T>::isPlaying(const std::string& key) const {
    const ConParam* param = findConParam(key);
    if (!param) return false;
    if (param->state == ConParam::kSoundingTimed) return true;
    // For a key waiting for its delay this asks about the previous instance, or -1 if it never
    // sounded.
    return GXUtils::isEffectPlaying(param->audioId);
}

template <typename T>
void QNAudioControllerT<T>::stop(const std::string& key) {
    auto it = m_params.find(key);
    if (it == m_params.end()) return;
    // The tick ignores kStarted, so this cancels a pending start as well as a pending timed stop.
    it->second->state = ConParam::kStarted;
    GXUtils::stopEffect(it->second->audioId);
}

template <typename T>
int QNAudioControllerT<T>::playMusic(const std::string& key) {
    const T* record = T::Tem(key);
    if (!record) {
        gxLog("QNAudioControllerT::playMusic", "unknown sound key: " + key);
        return kNoAudio;
    }
    // Every call makes a file choice and so advances an "Order" key. As no ConParam is written,
    // stop() and isPlaying() do not follow music started here.
    return GXUtils::playBackgroundMusic(getSoundFilePath(key, nullptr), record->Volume);
}

template <typename T>
bool QNAudioControllerT<T>::hasSound(const std::string& key) const {
    return T::Tem(key) != nullptr;
}

template <typename T>
void QNAudioControllerT<T>::preloadOne(const std::string& key) {
    // The ConParam is the preloaded mark; creating one with getFreeConParam first would make this
    // return before the files are registered.
    if (m_params.count(key)) return;
    const T* record = T::Tem(key);
    if (!record) return;
    getFreeConParam(key);
    std::vector<std::string> files;
    split(record->Files, ":", files);
    for (const std::string& file : files) {
        auto it = m_preloadCounts.find(file);
        // Keys may share a file: the first registers it, and a second only raises its count to 2.
        if (it == m_preloadCounts.end()) {
            GXUtils::addEffect(file);
            it = m_preloadCounts.emplace(file, 0).first;
        }
        ++it->second;
    }
}

template <typename T>
void QNAudioControllerT<T>::clearAllExcept(const std::vector<std::string>& keys) {
    const std::set<std::string> kept(keys.begin(), keys.end());
    std::vector<std::string> keptFiles;
    for (const std::string& key : kept) {
        if (const T* record = T::Tem(key)) split(record->Files, ":", keptFiles);
    }
    for (auto it = m_params.begin(); it != m_params.end();) {
        // Erasing destroys the ConParam, which drops its pending start or stop and invalidates
        // pointers obtained from getFreeConParam or findConParam.
        it = kept.count(it->first) ? std::next(it) : m_params.erase(it);
    }
    GXUtils::clearAllEffectExcept(keptFiles);
    m_preloadCounts.clear();
    // An "Order" key begins again at its first file after this, kept keys included.
    m_lastChoice.clear();
}

template <typename T>
void QNAudioControllerT<T>::clearAllExcept(const char* firstKey, ...) {
    std::vector<std::string> keys;
    va_list args;
    va_start(args, firstKey);
    // Each argument must be a const char* and the last a null pointer of that type; a std::string
    // cannot be passed.
    for (const char* key = firstKey; key; key = va_arg(args, const char*)) keys.emplace_back(key);
    va_end(args);
    clearAllExcept(keys);
}

// Chooses by Mode and records the choice, so each call moves the sequence on even if the caller
// plays nothing.
template <typename T>
std::string QNAudioControllerT<T>::getSoundFilePath(const std::string& key, const T* record) {
    if (!record) record = T::Tem(key);
    if (!record) return std::string();
    std::vector<std::string> files;
    split(record->Files, ":", files);
    // At least 1, because split yields one piece even for empty text; the modulo and the final
    // index rely on that.
    const int count = static_cast<int>(files.size());
    // Drawn in every mode, so a replaced random source is called once for "Order" too, and twice
    // when a repetition is avoided.
    const int drawn = random(count);
    auto last = m_lastChoice.find(key);
    int index = drawn;
    if (record->Mode == "Order") {
        index = last == m_lastChoice.end() ? 0 : (last->second + 1) % count;
    } else if (record->Mode == "NoRepetitionRandom" && last != m_lastChoice.end() && count >= 2) {
        // Uniform among the other files: draw from n - 1 and skip over the last one.
        index = random(count - 1);
        // With three files and last index 1, a draw of 0 stays 0 and a draw of 1 becomes 2.
        if (index >= last->second) ++index;
    }
    m_lastChoice[key] = index;
    return files[static_cast<size_t>(index)];
}

template <typename T>
ConParam* QNAudioControllerT<T>::getFreeConParam(const std::string& key) {
    std::unique_ptr<ConParam>& param = m_params[key];
    if (!param) param = std::make_unique<ConParam>();
    return param.get();
}

template <typename T>
const ConParam* QNAudioControllerT<T>::findConParam(const std::string& key) const {
    auto it = m_params.find(key);
    return it == m_params.end() ? nullptr : it->second.get();
}

template <typename T>
int QNAudioControllerT<T>::getPreloadCount(const std::string& file) const {
    auto it = m_preloadCounts.find(file);
    return it == m_preloadCounts.end() ? 0 : it->second;
}

// "a:" gives "a" and an empty piece. Output is appended without clearing, which clearAllExcept
// uses to gather the files of several keys in one vector.
template <typename T>
void QNAudioControllerT<T>::split(const std::string& text, const std::string& separators,
                                  std::vector<std::string>& out) {
    size_t begin = 0;
    for (;;) {
        size_t end = text.find_first_of(separators, begin);
        if (end == std::string::npos) {
            out.push_back(text.substr(begin));
            return;
        }
        out.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
}

template <typename T>
void QNAudioControllerT<T>::setRandomSource(RandomSource source) {
    m_random = std::move(source);
}

template <typename T>
int QNAudioControllerT<T>::random(int n) const {
    // The source is not consulted for an empty range, so it may count on n > 0.
    if (n <= 0) return 0;
    return m_random ? m_random(n) : GXUtils::randomInt(n);
}

// The member definitions are visible only here, so a controller for another table type needs its
// own instantiation line or it will not link.
template class QNAudioControllerT<SoundTemplate>;
