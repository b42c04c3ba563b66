#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/audio/ConParam.h"

// Plays sounds by key of a sound table T (SoundTemplate): registers and preloads the key's
// files with the effect registry of GXUtils, chooses the file by the record's Mode, honours
// the Exclusive keys, starts delayed sounds and stops timed ones on a 0.1 s tick, and plays
// the "BGM:" keys as background music. Common::sound is the one the game uses.
// Main thread only.
template <typename T>
class QNAudioControllerT : public eng::Ref {
public:
    static constexpr float kTickInterval = 0.1f;

    // Returns 0..n-1 for n > 0 (GXUtils::randomInt unless replaced).
    using RandomSource = std::function<int(int n)>;

    QNAudioControllerT();
    ~QNAudioControllerT() override;  // unschedules the tick
    QNAudioControllerT(const QNAudioControllerT&) = delete;
    QNAudioControllerT& operator=(const QNAudioControllerT&) = delete;

    // ---- playing ----
    // Plays the key with its record's duration, delay, loop and volume. Returns the audio id,
    // or -1 when the key is not in the table or one of its Exclusive keys is sounding.
    int play(const std::string& key);
    // The full form; record may be null (it is then looked up). A delayed start returns the id
    // of the key's previous instance, or -1.
    int play(const std::string& key, float duration, float delay, bool loop, const T* record, float volume);
    bool isPlaying(const std::string& key) const;  // sounding, or timed and not yet stopped
    void stop(const std::string& key);             // also cancels a delayed start
    // Loops the key's chosen file as the background music at the record's volume; the track
    // already playing goes on. Returns the music's audio id, or -1 for an unknown key.
    int playMusic(const std::string& key);
    bool hasSound(const std::string& key) const;   // the key is in the table

    // ---- loading ----
    void preloadOne(const std::string& key);  // registers the key's files once
    // Forgets every key but the listed ones and unloads every effect they do not use.
    void clearAllExcept(const std::vector<std::string>& keys);
    void clearAllExcept(const char* firstKey, ...);  // a null-terminated list; null alone = none

    // ---- parts, public for the scenes and tests ----
    std::string getSoundFilePath(const std::string& key, const T* record);  // the file to play next
    ConParam* getFreeConParam(const std::string& key);  // created when absent
    const ConParam* findConParam(const std::string& key) const;  // null when absent
    int getPreloadCount(const std::string& file) const;  // keys that preloaded the file (0 = none)
    void tick(float dt);
    // Appends the pieces of text cut at every separator character, empty pieces included.
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);

    void setRandomSource(RandomSource source);  // null restores GXUtils::randomInt

private:
    bool isBlockedByExclusive(const T& record) const;
    void ensureTickScheduled();
    void start(ConParam& param);  // starts the effect; a failed start leaves the key silent
    int random(int n) const;

    std::map<std::string, std::unique_ptr<ConParam>> m_params;
    std::map<std::string, int> m_preloadCounts;  // file -> keys that preloaded it
    std::map<std::string, int> m_lastChoice;     // key -> index of the file chosen last
    bool m_seeded = false;
    RandomSource m_random;
};
