/*
 * Finds, reads and decodes sound files, and keeps the results by the name the caller used. Both
 * load and probeDuration try the cache first, then go through readFile, which skips known failures
 * and picks a decoder. The raw bytes belong to the calling method and last just for that call.
 */
#include "engine/audio/AudioCache.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioDecoder.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

std::unique_ptr<AudioDecoder> AudioCache::readFile(const std::string& file, std::vector<uint8_t>& bytes) {
    // Checked before touching the file, so asking again for a missing sound costs no read and adds
    // no log line.
    if (m_failures.failedBefore(file)) return nullptr;
    std::unique_ptr<AudioDecoder> decoder = decoderForFile(file, bytes);
    if (!decoder) m_failures.remember(file);
    return decoder;
}

std::unique_ptr<AudioDecoder> AudioCache::decoderForFile(const std::string& file, std::vector<uint8_t>& bytes) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(file);  // logs when not found
    if (fullPath.empty()) {
        return nullptr;
    }
    bytes = files->getDataFromFile(fullPath);  // logs when unreadable
    if (bytes.empty()) {
        // Empty bytes can mean an unreadable file, which was logged by the read, or a file of no
        // length, which needs its own line here.
        if (files->getFileSize(fullPath) == 0) {
            engineLog("AudioCache", "empty sound file " + file);
        }
        return nullptr;
    }
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::forData(file, bytes.data(), bytes.size());
    if (!decoder) {
        engineLog("AudioCache", "not a WAV or MP3 file: " + file);
    }
    return decoder;
}

std::shared_ptr<const AudioBuffer> AudioCache::load(const std::string& file, Keep keep) {
    if (auto cached = find(file)) {
        return cached;
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<AudioDecoder> decoder = readFile(file, bytes);
    if (!decoder) {
        return nullptr;
    }
    auto buffer = std::make_shared<AudioBuffer>();
    // Decoding converts to the cache's rate, so every stored buffer shares one sample rate.
    if (!decoder->decode(file, bytes.data(), bytes.size(), m_sampleRate, *buffer)) {
        // The header looked right but the contents did not decode; readFile remembers just the
        // earlier failures.
        m_failures.remember(file);
        return nullptr;
    }
    // A sound of exactly 30 s is still kept. A longer one loaded with IfShort goes to the caller
    // alone, and the next load decodes it again.
    if (keep == Keep::Always || buffer->duration() <= kMaxCachedSeconds) {
        m_buffers[file] = buffer;
    }
    return buffer;
}

std::shared_ptr<const AudioBuffer> AudioCache::find(const std::string& file) const {
    auto it = m_buffers.find(file);
    return it == m_buffers.end() ? nullptr : it->second;
}

bool AudioCache::probeDuration(const std::string& file, double& seconds) {
    if (auto cached = find(file)) {
        seconds = cached->duration();
        return true;
    }
    std::vector<uint8_t> bytes;
    std::unique_ptr<AudioDecoder> decoder = readFile(file, bytes);
    if (!decoder) {
        return false;
    }
    // Nothing is stored, so each call for an uncached file reads its bytes again.
    return decoder->probeDuration(file, bytes.data(), bytes.size(), seconds);
}

void AudioCache::remove(const std::string& file) {
    m_buffers.erase(file);
    // Lets the next load try the file again even if it failed before.
    m_failures.forget(file);
}

void AudioCache::clear() {
    m_buffers.clear();
    m_failures.clear();
}

}  // namespace eng
