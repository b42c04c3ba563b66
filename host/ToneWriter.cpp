/*
 * Builds a whole WAV image in memory, a 44-byte header followed by the samples, and writes it to
 * disk in one call. The sizes in the header are worked out from the frame count before a sample
 * exists, so the sample loop has to append exactly that many two-byte values. putTag and putLE
 * append to the same vector, which makes the order of the calls the layout of the file.
 */
#include "host/ToneWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/base/Log.h"

namespace host {

namespace {

constexpr float kFadeSeconds = 0.01f;
constexpr float kAmplitude = 0.4f;
constexpr double kTwoPi = 6.283185307179586;

// Lowest byte first, whatever the byte order of the machine: 44100 (0xAC44) in four bytes goes out
// as 44 AC 00 00.
void putLE(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool ToneWriter::write(const std::string& path, float frequency, float seconds, int sampleRate) {
    // A negative length counts as zero and gives a header without samples. Half a second at 44100
    // gives 22050 frames and 44100 data bytes.
    const uint32_t frames = static_cast<uint32_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate));
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    putTag(wav, "RIFF");
    // The RIFF size counts what follows this field: the other 36 header bytes and the samples.
    putLE(wav, 36 + dataBytes, 4);
    putTag(wav, "WAVE");
    putTag(wav, "fmt ");
    putLE(wav, 16, 4);                                     // size of the format chunk
    putLE(wav, 1, 2);                                      // PCM
    putLE(wav, 1, 2);                                      // mono
    putLE(wav, static_cast<uint32_t>(sampleRate), 4);
    putLE(wav, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    putLE(wav, 2, 2);                                      // bytes per frame
    putLE(wav, 16, 2);                                     // bits per sample
    putTag(wav, "data");
    putLE(wav, dataBytes, 4);

    // At least 1, so the division below holds at very low sample rates; at 44100 the fade takes
    // 441 frames.
    const float fadeFrames = std::max(1.0f, kFadeSeconds * static_cast<float>(sampleRate));
    for (uint32_t i = 0; i < frames; ++i) {
        // Distance to the nearer end, so the first and last samples are zero.
        float edge = static_cast<float>(std::min(i, frames - 1 - i));
        float envelope = std::min(1.0f, edge / fadeFrames);
        double phase = kTwoPi * frequency * static_cast<double>(i) / sampleRate;
        float sample = kAmplitude * envelope * static_cast<float>(std::sin(phase));
        // Going through int16_t keeps the two's complement bits of negative samples. The peak is
        // about 0.4 * 32767 = 13107, well inside the range.
        putLE(wav, static_cast<uint16_t>(static_cast<int16_t>(std::lround(sample * 32767.0f))), 2);
    }

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    // A failed open ends here too, since writing to an unopened stream sets its fail state.
    if (!file) {
        eng::engineLog("ToneWriter", "cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace host
