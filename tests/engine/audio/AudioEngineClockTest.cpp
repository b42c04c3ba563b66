/*
 * Plays sounds while only the director's frames move time forward, to show that the audio engine
 * keeps step with the scheduler. A sound must end on the frame where its length has passed, and
 * must stand still while the director is stopped.
 */
#include <gtest/gtest.h>

#include "AudioTestFiles.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

using eng::AudioEngine;

namespace audio_test {
namespace {

// The engine on the director's frame loop: nothing calls update() but the scheduler.
class AudioEngineClockTest : public testing_support::ManualClockTest {
protected:
    void TearDown() override {
        // The engine ends before the base fixture is torn down, since its updates come from the
        // director's scheduler.
        AudioEngine::end();
        testing_support::ManualClockTest::TearDown();
    }
    testing_support::ScratchDir m_dir;
};

TEST_F(AudioEngineClockTest, FinishCallbackFiresAtTheFrameWhereTheSoundsLengthHasPassed) {
    const std::string file = m_dir.write("clock.wav", makeConstantWav(1.5, 0.2f));
    AudioEngine* engine = AudioEngine::getInstance();
    const int id = engine->play2d(file);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    // Zero stands for not fired yet; the callback overwrites it with a frame number that is at
    // least 1.
    uint64_t finishedAtFrame = 0;
    double finishedAtTime = 0.0;
    engine->setFinishCallback(id, [&](int, const std::string&) {
        finishedAtFrame = m_director->getTotalFrames() + 1;  // counted once the frame completes
        finishedAtTime = m_clock->now();
    });
    const uint64_t startFrame = m_director->getTotalFrames();
    // The sound lasts 1.5 s, or 90 frames, so after 89 it is still playing at about 1.483 s and
    // the next frame must end it.
    frames(89);
    EXPECT_EQ(finishedAtFrame, 0u);
    EXPECT_EQ(engine->getState(id), AudioEngine::AudioState::Playing);
    EXPECT_NEAR(engine->getCurrentTime(id), 89.0 / 60.0, 1e-4);
    frame();
    EXPECT_EQ(finishedAtFrame - startFrame, 90u);
    EXPECT_NEAR(finishedAtTime, 1.5, 1e-9);
    // A finished sound's id is no longer known, and getState() answers Error for it.
    EXPECT_EQ(engine->getState(id), AudioEngine::AudioState::Error);
}

TEST_F(AudioEngineClockTest, StoppedFramesStopTheSound) {
    const std::string file = m_dir.write("paused_loop.wav", makeConstantWav(1.0, 0.2f));
    AudioEngine* engine = AudioEngine::getInstance();
    const int id = engine->play2d(file);
    frames(30);
    m_director->stopAnimation();  // the application went to the background
    // Six hundred frames are ten seconds, many times the length of the sound. Had the engine kept
    // counting, the voice would be gone instead of resting at 0.5 s.
    frames(600);
    EXPECT_NEAR(engine->getCurrentTime(id), 0.5f, 1e-4f);
    m_director->startAnimation();
    // The half second that was left plays out now, which shows the voice resumed from where it
    // stood.
    frames(30);
    EXPECT_EQ(engine->getState(id), AudioEngine::AudioState::Error);
}

}  // namespace
}  // namespace audio_test
