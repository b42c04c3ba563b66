#pragma once

#include <string>

namespace host {

// Writes a short sine tone as a 16-bit mono PCM WAV file, so the showcase has a sound to play
// without any asset.
class ToneWriter {
public:
    // A tone of `frequency` Hz lasting `seconds`, faded in and out over 10 ms so it does not click.
    static bool write(const std::string& path, float frequency, float seconds, int sampleRate = 44100);
};

}  // namespace host
