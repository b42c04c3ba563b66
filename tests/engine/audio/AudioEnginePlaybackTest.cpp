/*
 * Follows sounds through the engine from play2d() to their end: states, position, looping,
 * seeking, volume, finish callbacks and the choice of device. Time passes through update(dt), and
 * with the null device a call mixes dt's worth of frames, so tests turn seconds into update counts
 * and check on which update something happens. Finish callbacks run inside update(), which lets a
 * test record the moment or start another sound from there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "AudioEngineFixture.h"
#include "engine/scene/Director.h"
#include "tests/support/LogCapture.h"

using eng::AudioEngine;
using State = eng::AudioEngine::AudioState;

namespace audio_test {
namespace {

struct Finish {
    int id;
    std::string file;
    int update;  // the update during which the callback ran
};

TEST_F(AudioEngineTest, FinishCallbackRunsOnTheUpdateThatReachesTheEnd) {
    struct Case {
        const char* name;
        float dt;
        int expectedUpdate;  // 1-based
    };
    // The count is 1.5 s divided by dt, rounded up: at 0.4 s three updates reach 1.2 s and the
    // fourth passes the end.
    const std::vector<Case> cases = {
        {"60 fps", 1.0f / 60.0f, 90},
        {"30 fps", 1.0f / 30.0f, 45},
        {"10 fps", 0.1f, 15},
        {"0.4 s steps", 0.4f, 4},
    };
    const std::string file = writeWav("one_and_a_half.wav", 1.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Finish> finishes;
        int update = 0;
        const int id = m_engine->play2d(file);
        ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
        // update is captured by reference, so the record holds its value when the callback runs,
        // not when it is set.
        m_engine->setFinishCallback(id, [&](int finishedId, const std::string& finishedFile) {
            finishes.push_back({finishedId, finishedFile, update});
        });
        // Five updates beyond the expected one give a late or second callback the chance to show.
        while (update < c.expectedUpdate + 5) {
            ++update;
            m_engine->update(c.dt);
            if (update < c.expectedUpdate) {
                ASSERT_EQ(m_engine->getState(id), State::Playing) << "update " << update;
            }
        }
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0].id, id);
        EXPECT_EQ(finishes[0].file, file);
        EXPECT_EQ(finishes[0].update, c.expectedUpdate);
        EXPECT_EQ(m_engine->getState(id), State::Error);
        EXPECT_EQ(m_engine->getVoiceCount(), 0);
    }
}

TEST_F(AudioEngineTest, StatesAndPositionFollowPlayPauseResumeAndStop) {
    const int id = m_engine->play2d(writeWav("a.wav", 1.0));
    EXPECT_EQ(m_engine->getState(id), State::Initializing) << "not mixed yet";
    EXPECT_FLOAT_EQ(m_engine->getCurrentTime(id), 0.0f);
    updateFrames(6);
    EXPECT_EQ(m_engine->getState(id), State::Playing);
    EXPECT_NEAR(m_engine->getCurrentTime(id), 0.1f, 1e-4f);

    m_engine->pause(id);
    EXPECT_EQ(m_engine->getState(id), State::Paused);
    updateFrames(120);  // longer than the sound: a paused sound never ends
    EXPECT_EQ(m_engine->getState(id), State::Paused);
    EXPECT_NEAR(m_engine->getCurrentTime(id), 0.1f, 1e-4f);

    m_engine->resume(id);
    updateFrames(6);
    EXPECT_EQ(m_engine->getState(id), State::Playing);
    EXPECT_NEAR(m_engine->getCurrentTime(id), 0.2f, 1e-4f);

    bool finished = false;
    m_engine->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    m_engine->stop(id);
    EXPECT_EQ(m_engine->getState(id), State::Error);
    EXPECT_EQ(m_engine->getCurrentTime(id), AudioEngine::TIME_UNKNOWN);
    updateFrames(60);
    EXPECT_FALSE(finished) << "a stopped sound does not report a finish";
}

TEST_F(AudioEngineTest, UnknownIdsAreHarmless) {
    // Neither id names a sound here: calls that change something do nothing, and getters give
    // fixed answers such as Error, 0 or TIME_UNKNOWN.
    for (int id : {AudioEngine::INVALID_AUDIO_ID, 12345}) {
        SCOPED_TRACE(id);
        m_engine->stop(id);
        m_engine->pause(id);
        m_engine->resume(id);
        m_engine->setVolume(id, 0.5f);
        m_engine->setLoop(id, true);
        m_engine->setFinishCallback(id, [](int, const std::string&) {});
        EXPECT_EQ(m_engine->getState(id), State::Error);
        EXPECT_EQ(m_engine->getVolume(id), 0.0f);
        EXPECT_FALSE(m_engine->isLoop(id));
        EXPECT_EQ(m_engine->getDuration(id), AudioEngine::TIME_UNKNOWN);
        EXPECT_FALSE(m_engine->setCurrentTime(id, 0.0f));
    }
}

TEST_F(AudioEngineTest, LoopingSoundsWrapUntilTheLoopIsTurnedOff) {
    const int id = m_engine->play2d(writeWav("loop.wav", 0.5), true);
    EXPECT_TRUE(m_engine->isLoop(id));
    bool finished = false;
    m_engine->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    updateFrames(75);  // 1.25 s: two and a half passes
    EXPECT_FALSE(finished);
    EXPECT_EQ(m_engine->getState(id), State::Playing);
    EXPECT_NEAR(m_engine->getCurrentTime(id), 0.25f, 1e-4f);

    m_engine->setLoop(id, false);
    EXPECT_FALSE(m_engine->isLoop(id));
    // The position is 0.25 s into a 0.5 s pass, so 15 updates remain; after 14 the sound still
    // plays.
    updateFrames(14);
    EXPECT_FALSE(finished);
    updateFrames(1);  // 0.25 s later: the current pass ends
    EXPECT_TRUE(finished);
}

TEST_F(AudioEngineTest, SeekingMovesTheEndAndRejectsTimesOutsideTheSound) {
    const int id = m_engine->play2d(writeWav("seek.wav", 1.5));
    EXPECT_FLOAT_EQ(m_engine->getDuration(id), 1.5f);
    int finishedAt = 0;
    int update = 0;
    m_engine->setFinishCallback(id, [&](int, const std::string&) { finishedAt = update; });
    ASSERT_TRUE(m_engine->setCurrentTime(id, 1.0f));
    EXPECT_FLOAT_EQ(m_engine->getCurrentTime(id), 1.0f);
    {
        testing_support::LogCapture log;
        // The end itself is outside: for 1.5 s the valid times run from 0 up to, but not
        // including, 1.5. A refused seek logs a line and leaves the position alone.
        for (float outside : {-0.1f, 1.5f, 9.0f}) {
            EXPECT_FALSE(m_engine->setCurrentTime(id, outside)) << outside;
        }
        EXPECT_EQ(log.count("setCurrentTime"), 3u);
    }
    EXPECT_FLOAT_EQ(m_engine->getCurrentTime(id), 1.0f);
    // From 1.0 s the last 0.5 s take 30 updates; the cap of 40 ends the loop should the callback
    // not come.
    while (update < 40 && finishedAt == 0) {
        ++update;
        m_engine->update(kFrame);
    }
    EXPECT_EQ(finishedAt, 30);
}

TEST_F(AudioEngineTest, SoundsAreMixedIntoTheDeviceWithTheirVolumes) {
    const int quiet = m_engine->play2d(writeWav("quiet.wav", 1.0, 0.25f), false, 1.0f);
    const int loud = m_engine->play2d(writeWav("loud.wav", 1.0, 0.8f), false, 0.5f);
    EXPECT_FLOAT_EQ(m_engine->getVolume(loud), 0.5f);
    m_engine->update(kFrame);
    // 44100 / 60 is 735 frames, with a left and a right sample in each.
    ASSERT_EQ(m_device->lastBuffer().size(), 2u * 735u);
    for (float sample : m_device->lastBuffer()) {
        // quiet gives 0.25 * 1 and loud 0.8 * 0.5, which add up to 0.65.
        ASSERT_NEAR(sample, 0.25f + 0.4f, 1e-3f);
    }
    m_engine->setVolume(loud, 1.0f);
    m_engine->setVolume(quiet, 2.0f);  // clamped to 1
    EXPECT_FLOAT_EQ(m_engine->getVolume(quiet), 1.0f);
    m_engine->update(kFrame);
    for (float sample : m_device->lastBuffer()) {
        ASSERT_FLOAT_EQ(sample, 1.0f) << "0.25 + 0.8 clips to 1";
    }
}

TEST_F(AudioEngineTest, AFinishCallbackMayStartTheNextSound) {
    const std::string file = writeWav("chain.wav", 0.25);
    std::vector<int> played{m_engine->play2d(file)};
    // A named std::function, because the callback has to register itself again for the sound it
    // starts; it captures by reference, so played and playNext must live through the updates.
    std::function<void(int, const std::string&)> playNext = [&](int, const std::string&) {
        if (played.size() < 3) {
            played.push_back(m_engine->play2d(file));
            m_engine->setFinishCallback(played.back(), playNext);
        }
    };
    m_engine->setFinishCallback(played[0], playNext);
    // 15 updates cover 0.25 s: the first sound ends and its callback starts the second. The next
    // 30 play the second and third in full, and with three played nothing more is started.
    updateFrames(15);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_NE(played[1], played[0]);
    EXPECT_NE(m_engine->getState(played[1]), State::Error);
    updateFrames(30);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(m_engine->getVoiceCount(), 0);
}

TEST_F(AudioEngineTest, PlaysMp3Files) {
    const std::string file = mp3Fixture("tone_1500ms_22k_mono.mp3");
    const int id = m_engine->play2d(file, false, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(m_engine->getDuration(id), 1.5f, 1e-4f);
    bool finished = false;
    m_engine->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // 1.5 s is 90 updates, so the sound is one short of its end here.
    updateFrames(89);
    EXPECT_FALSE(finished);
    // Two samples are taken because one may lie on a zero crossing. Indices 0 and 100 are 50
    // frames apart on the left channel, less than the roughly 67 frames of half a 330 Hz period,
    // so both cannot.
    EXPECT_GT(std::fabs(m_device->lastBuffer()[0]) + std::fabs(m_device->lastBuffer()[100]), 0.0f)
        << "audible";
    updateFrames(1);
    EXPECT_TRUE(finished);
}

// A device that cannot open, as on a machine without sound output.
class UnavailableDevice : public eng::AudioDevice {
public:
    bool open(int, int, eng::AudioPullCallback) override { return false; }
    void close() override {}
    void update(float) override {}
    bool isOpen() const override { return false; }
    int sampleRate() const override { return 0; }
    int channels() const override { return 0; }
};

// Not a TEST_F, because the fixture's SetUp() would already have created an engine with a working
// device. It therefore has to install its factory before getInstance() and undo engine, factory
// and Director itself at the end.
TEST(AudioEngineDeviceTest, FallsBackToTheNullDeviceWhenOutputIsUnavailable) {
    testing_support::ScratchDir dir;
    const std::string file = dir.write("short.wav", makeConstantWav(0.5, 0.1f));
    testing_support::LogCapture log;
    AudioEngine::setDeviceFactory([] { return std::make_unique<UnavailableDevice>(); });
    AudioEngine* engine = AudioEngine::getInstance();
    EXPECT_EQ(log.count("audio output unavailable"), 1u);
    ASSERT_NE(dynamic_cast<eng::NullAudioDevice*>(engine->getDevice()), nullptr);
    bool finished = false;
    engine->setFinishCallback(engine->play2d(file), [&](int, const std::string&) { finished = true; });
    for (int i = 0; i < 30; ++i) {
        engine->update(1.0f / 60.0f);
    }
    EXPECT_TRUE(finished);
    AudioEngine::end();
    AudioEngine::setDeviceFactory(nullptr);
    eng::Director::destroyInstance();
}

}  // namespace
}  // namespace audio_test
