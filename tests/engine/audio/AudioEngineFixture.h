#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestFiles.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/NullAudioDevice.h"
#include "tests/support/ScratchDir.h"

namespace audio_test {

// A fresh audio engine on a null device, driven by calling update() directly, and a scratch
// folder for the sounds a test writes.
class AudioEngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A 16-bit stereo 44.1 kHz WAV of `seconds` at a constant level, written to the scratch folder.
    std::string writeWav(const std::string& name, double seconds, float level = 0.25f) const;
    void updateFrames(int count, float dt = kFrame);

    testing_support::ScratchDir m_dir;
    eng::AudioEngine* m_engine = nullptr;
    eng::NullAudioDevice* m_device = nullptr;  // owned by the engine
};

}  // namespace audio_test
