/*
 * Checks the engine calls that reach several sounds at once, the background track mark and the
 * voice limit. Each test plays WAV files it has just written, then steps the engine by hand where
 * time has to pass, so a sound's end falls on a known update. Results are read back through ids:
 * once a sound has stopped or ended, its id yields State::Error, which the tests use as the sign
 * that it is gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AudioEngineFixture.h"
#include "tests/support/LogCapture.h"

using eng::AudioEngine;
using State = eng::AudioEngine::AudioState;

namespace audio_test {
namespace {

TEST_F(AudioEngineTest, AllAndAllExceptOneActOnEverySoundButTheOneNamed) {
    const std::string file = writeWav("group.wav", 5.0);
    struct Case {
        const char* name;
        std::function<void(AudioEngine*, int keep)> act;
        std::vector<State> expected;  // first, kept, last
    };
    // The kept sound is the middle one of three, so a call that spares the first or last by
    // position would fail. A stopped sound is expected as Error, because its id no longer names
    // one.
    const std::vector<Case> cases = {
        {"pauseAllExcept",
         [](AudioEngine* e, int keep) { e->pauseAllExcept(keep); },
         {State::Paused, State::Playing, State::Paused}},
        {"stopAllExcept",
         [](AudioEngine* e, int keep) { e->stopAllExcept(keep); },
         {State::Error, State::Playing, State::Error}},
        {"resumeAllExcept after pauseAll",
         [](AudioEngine* e, int keep) {
             e->pauseAll();
             e->resumeAllExcept(keep);
         },
         {State::Playing, State::Paused, State::Playing}},
        {"pauseAll",
         [](AudioEngine* e, int) { e->pauseAll(); },
         {State::Paused, State::Paused, State::Paused}},
        {"resumeAll after pauseAll",
         [](AudioEngine* e, int) {
             e->pauseAll();
             e->resumeAll();
         },
         {State::Playing, State::Playing, State::Playing}},
        {"stopAll", [](AudioEngine* e, int) { e->stopAll(); }, {State::Error, State::Error, State::Error}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> ids = {m_engine->play2d(file), m_engine->play2d(file), m_engine->play2d(file)};
        // Mixes the new sounds once, taking them from Initializing to Playing before the action.
        m_engine->update(kFrame);
        c.act(m_engine, ids[1]);
        m_engine->update(kFrame);
        for (size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(m_engine->getState(ids[i]), c.expected[i]) << "sound " << i;
        }
        // Removes the kept and paused sounds, so the next case starts with none.
        m_engine->stopAll();
    }
}

TEST_F(AudioEngineTest, SetVolumeAllExceptLeavesTheNamedSoundAlone) {
    const std::string file = writeWav("volume.wav", 5.0);
    const int music = m_engine->play2d(file, true, 0.7f);
    const int a = m_engine->play2d(file, false, 1.0f);
    const int b = m_engine->play2d(file, false, 0.3f);
    m_engine->setVolumeAllExcept(music, 0.0f);
    EXPECT_FLOAT_EQ(m_engine->getVolume(music), 0.7f);
    EXPECT_FLOAT_EQ(m_engine->getVolume(a), 0.0f);
    EXPECT_FLOAT_EQ(m_engine->getVolume(b), 0.0f);
    m_engine->update(kFrame);
    // writeWav() fills the file with 0.25 by default, so music at 0.7 gives 0.175; either of the
    // others would add to it.
    EXPECT_NEAR(m_device->lastBuffer()[0], 0.7f * 0.25f, 1e-3f) << "only the music is heard";
    EXPECT_EQ(m_engine->getState(a), State::Playing) << "silenced sounds keep playing";
    // INVALID_AUDIO_ID matches no sound, so here nothing is spared and the music goes from 0.7 to
    // 1 too.
    m_engine->setVolumeAllExcept(AudioEngine::INVALID_AUDIO_ID, 1.0f);
    EXPECT_FLOAT_EQ(m_engine->getVolume(music), 1.0f);
}

TEST_F(AudioEngineTest, BackgroundTrackMarkClearsWhenItsSoundEnds) {
    const std::string longFile = writeWav("music.wav", 5.0);
    const std::string shortFile = writeWav("jingle.wav", 0.5);
    EXPECT_EQ(m_engine->getBackgroundTrack(), AudioEngine::INVALID_AUDIO_ID);

    const int music = m_engine->play2d(longFile, true);
    m_engine->setBackgroundTrack(music);
    EXPECT_EQ(m_engine->getBackgroundTrack(), music);
    const int effect = m_engine->play2d(shortFile);
    m_engine->stopAllExcept(m_engine->getBackgroundTrack());
    EXPECT_EQ(m_engine->getState(effect), State::Error);
    EXPECT_EQ(m_engine->getBackgroundTrack(), music);
    m_engine->stop(music);
    EXPECT_EQ(m_engine->getBackgroundTrack(), AudioEngine::INVALID_AUDIO_ID) << "cleared by stop";

    const int jingle = m_engine->play2d(shortFile);
    m_engine->setBackgroundTrack(jingle);
    // 30 updates of 1/60 s are the 0.5 s of the jingle.
    updateFrames(30);
    EXPECT_EQ(m_engine->getBackgroundTrack(), AudioEngine::INVALID_AUDIO_ID) << "cleared by its end";

    m_engine->setBackgroundTrack(jingle);
    EXPECT_EQ(m_engine->getBackgroundTrack(), AudioEngine::INVALID_AUDIO_ID)
        << "an ended id cannot be marked";
}

TEST_F(AudioEngineTest, VoiceLimitRefusesNewSoundsWithOneLogLine) {
    const std::string file = writeWav("voice.wav", 0.5);
    m_engine->setMaxVoices(2);
    const int first = m_engine->play2d(file);
    const int second = m_engine->play2d(file);
    ASSERT_NE(second, AudioEngine::INVALID_AUDIO_ID);
    m_engine->pause(second);  // paused sounds still hold their voice
    {
        testing_support::LogCapture log;
        EXPECT_EQ(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("2 voices already playing (the limit)"));
        EXPECT_TRUE(log.contains(file));
    }
    updateFrames(30);  // the first ends, freeing its voice
    EXPECT_EQ(m_engine->getState(first), State::Error);
    // The paused second sound still holds one of the two voices, so one new sound fits and the
    // next is refused. Stopping the second then frees its voice at once, with no update between.
    EXPECT_NE(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);
    m_engine->stop(second);
    EXPECT_NE(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);

    // A limit of 0 is raised to 1, so one sound can still play.
    m_engine->setMaxVoices(0);
    EXPECT_EQ(m_engine->getMaxVoices(), 1);
}

TEST_F(AudioEngineTest, DefaultLimitAllowsTwentyFourSounds) {
    const std::string file = writeWav("many.wav", 0.5);
    // The loop follows the constant while the log check below spells out 24, so changing the
    // default means changing that text as well.
    for (int i = 0; i < AudioEngine::kDefaultMaxVoices; ++i) {
        ASSERT_NE(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID) << "sound " << i;
    }
    testing_support::LogCapture log;
    EXPECT_EQ(m_engine->play2d(file), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(log.contains("24 voices already playing"));
}

}  // namespace
}  // namespace audio_test
