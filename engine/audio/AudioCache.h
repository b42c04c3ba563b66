#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBuffer.h"
#include "engine/io/FileFailures.h"

namespace eng {

class AudioDecoder;

// Decoded sounds by file name (as the caller names them), each decoded once and shared by
// every voice that plays it. Voices hold their own reference, so removing an entry never cuts
// a playing sound short. A file that could not be loaded is remembered: it is not read, decoded or
// logged again until it changes or is removed from the cache. Files are found through FileUtils.
// Main thread only.
class AudioCache {
public:
    explicit AudioCache(int sampleRate) : m_sampleRate(sampleRate) {}

    // Sounds longer than this stay out of the cache unless preloaded: music is played once per
    // scene and would otherwise pile up tens of megabytes per track.
    static constexpr double kMaxCachedSeconds = 30.0;

    enum class Keep { Always, IfShort };

    // The cached sound, else read and decode it now, caching it as `keep` says. Null when the file
    // is missing, empty or not decodable: one log line the first time.
    std::shared_ptr<const AudioBuffer> load(const std::string& file, Keep keep);
    std::shared_ptr<const AudioBuffer> find(const std::string& file) const;  // null when not cached

    // Length in seconds: from the cache, else from the file's headers without keeping it.
    bool probeDuration(const std::string& file, double& seconds);

    void remove(const std::string& file);  // and forgets that it failed
    void clear();                          // everything, failures too
    size_t size() const { return m_buffers.size(); }

private:
    // Reads the file and picks its decoder; null (logged once) when either fails, or when the file
    // failed before and has not changed since.
    std::unique_ptr<AudioDecoder> readFile(const std::string& file, std::vector<uint8_t>& bytes);
    static std::unique_ptr<AudioDecoder> decoderForFile(const std::string& file, std::vector<uint8_t>& bytes);

    int m_sampleRate;
    std::unordered_map<std::string, std::shared_ptr<const AudioBuffer>> m_buffers;
    FileFailures m_failures;
};

}  // namespace eng
