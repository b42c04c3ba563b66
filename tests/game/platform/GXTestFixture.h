#pragma once

#include <string>

#include "tests/support/RecordingChannel.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

namespace gx_test {

using RecordingChannel = testing_support::RecordingChannel;

// A director on a manual clock, preferences and writable files in a fresh folder, the recording
// channel installed; all class-wide state of GXUtils, the audio engine and the caches dropped after.
class GXTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string path(const std::string& name) const { return m_dir.file(name); }
    std::string writeFile(const std::string& name, const std::string& bytes) const;  // full path
    // A 16-bit mono 44.1 kHz WAV of `seconds` at a constant level.
    std::string writeWav(const std::string& name, double seconds) const;
    void reloadPreferences();  // drops the store from memory; the next use reads the file

    RecordingChannel m_channel;
    testing_support::ScratchDir m_dir;
};

}  // namespace gx_test
