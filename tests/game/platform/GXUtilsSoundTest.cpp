/*
 * Exercises the sound functions of GXUtils: effects registered under a key, background music, the
 * two mute switches and volume fades. An effect must be registered before it can be played by key;
 * playing returns an id, and that id is the handle for later questions, put to GXUtils or straight
 * to the AudioEngine to see the real volume. Music is started by file and tracked apart from the
 * effects, which is why many tests play one of each and check that a call touches the right one.
 * Sounds and fades move on as the tests step frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/io/UserDefault.h"
#include "game/platform/GXUtils.h"
#include "game/platform/GXUtilsTimer.h"
#include "tests/game/platform/GXTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::AudioEngine;

// Writes the sound files anew for each test. The lengths matter: the half-second sound can end
// within a test, while the three-second ones outlast the frames stepped while they are being
// checked. The file names matter too, since "click" and "spa" become the effect keys.
class GXUtilsSoundTest : public gx_test::GXTest {
protected:
    void SetUp() override {
        GXTest::SetUp();
        m_short = writeWav("sound/common/click.wav", 0.5);
        m_long = writeWav("sound/bgm/spa.wav", 3.0);
        m_other = writeWav("sound/bgm/hair.wav", 3.0);
    }
    AudioEngine* audio() { return AudioEngine::getInstance(); }

    std::string m_short, m_long, m_other;
};

TEST_F(GXUtilsSoundTest, EffectKeyIsTheFileNameWithoutFolderAndExtension) {
    // The folder is cut off before the extension is looked for, so the dot in "a.b/c" does not
    // count. Only the last dot of the name ends it: "take.two.mp3" keeps "take.two".
    const struct {
        const char* file;
        const char* key;
    } cases[] = {
        {"sound/common/click.mp3", "click"},
        {"click.wav", "click"},
        {"a.b/c", "c"},
        {"sound/v1.2/take.two.mp3", "take.two"},
        {"noext", "noext"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(GXUtils::getEffectKeyByFileName(c.file), c.key);
    }
}

TEST_F(GXUtilsSoundTest, RegistersExistingFilesAndPlaysThemByKey) {
    GXUtils::addEffect(m_short);
    ASSERT_EQ(GXUtils::getEffectIndexByKey("click"), 0);
    EXPECT_EQ(GXUtils::getEffectFileNameByKey("click"), m_short);

    const int id = GXUtils::playEffect("click");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_TRUE(GXUtils::isEffectPlaying(id));
    frames(40);  // 0.67 s: the half-second sound has ended
    EXPECT_FALSE(GXUtils::isEffectPlaying(id));
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(id));
}

TEST_F(GXUtilsSoundTest, MissingFilesAreNotRegisteredAndUnknownKeysPlayNothing) {
    testing_support::LogCapture log;
    GXUtils::addEffect("sound/none.mp3");
    EXPECT_TRUE(log.contains("D/GXUtils: WARNING addEffect: Not found sound file: sound/none.mp3"));
    EXPECT_EQ(GXUtils::getEffectIndexByKey("none"), -1);
    EXPECT_EQ(GXUtils::getEffectFileNameByKey("none"), "");
    EXPECT_EQ(GXUtils::playEffect("none"), AudioEngine::INVALID_AUDIO_ID);
    // Indices are checked at both ends: nothing is registered here, so 5 lies past the end and -1
    // below the start.
    EXPECT_EQ(GXUtils::playEffectForceByIndex(5), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(GXUtils::playEffectForceByIndex(-1), AudioEngine::INVALID_AUDIO_ID);
    // None of the refused calls may leave a voice behind in the engine.
    EXPECT_EQ(audio()->getVoiceCount(), 0);
}

TEST_F(GXUtilsSoundTest, AddEffectOnceSkipsAKeyAlreadyRegistered) {
    GXUtils::addEffectOnce(m_short);
    GXUtils::addEffectOnce(m_short);
    // This form takes its key from the caller, so spa.wav is found under "second" and not under
    // "spa".
    GXUtils::addEffect("second", m_long);
    // The exceptions are named by file, not by key.
    GXUtils::clearAllEffectExcept({m_long});
    EXPECT_EQ(GXUtils::getEffectIndexByKey("click"), -1);  // one registration, dropped once
    // Entries behind a dropped one move up: "second" was registered after "click" and now has
    // index 0. An index kept from before a clear may therefore point to another effect.
    EXPECT_EQ(GXUtils::getEffectIndexByKey("second"), 0);
    GXUtils::clearAllEffect();
    EXPECT_EQ(GXUtils::getEffectIndexByKey("second"), -1);
}

TEST_F(GXUtilsSoundTest, MutedEffectsPlaySilentlyForTheirWholeLength) {
    GXUtils::addEffect(m_short);
    GXUtils::setIsEffectMute(true);
    // Muting does not refuse the call: the sound gets a valid id and runs at volume 0, so code
    // that waits for its end still works. Ten frames are about 0.17 s, well inside the half
    // second.
    const int id = GXUtils::playEffect("click", false, 0.8f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    frames(10);
    EXPECT_TRUE(GXUtils::isEffectPlaying(id));
    EXPECT_EQ(audio()->getVolume(id), 0.0f);
    // The forced form ignores the switch.
    const int forced = GXUtils::playEffectForce("click", false, 0.8f);
    EXPECT_FLOAT_EQ(audio()->getVolume(forced), 0.8f);
}

TEST_F(GXUtilsSoundTest, MuteSwitchesAreStoredInPreferencesAndReadBack) {
    EXPECT_FALSE(GXUtils::getIsBGMusicMute());
    EXPECT_FALSE(GXUtils::getIsEffectMute());
    GXUtils::setIsBGMusicMute(true);
    GXUtils::setIsEffectMute(true);

    GXUtils::shutdown();  // forget the cached switches
    reloadPreferences();  // and read the store back from its file
    // The switches are stored as the integer 1. They are read here past GXUtils first, so that the
    // getters below are known to have the file as their source.
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("isBGMusicMute"), 1);
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("isEffectMute"), 1);
    EXPECT_TRUE(GXUtils::getIsBGMusicMute());
    EXPECT_TRUE(GXUtils::getIsEffectMute());
}

TEST_F(GXUtilsSoundTest, EffectMuteSilencesEverySoundButTheMusic) {
    GXUtils::addEffect(m_long);
    const int music = GXUtils::playBackgroundMusic(m_other, 0.6f);
    const int effect = GXUtils::playEffect("spa");
    // The switch also reaches sounds that are already playing. The effect goes from 1 to 0 and
    // back to 1, while the music stays at 0.6 throughout.
    GXUtils::setIsEffectMute(true);
    EXPECT_EQ(audio()->getVolume(effect), 0.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(music), 0.6f);
    GXUtils::setIsEffectMute(false);
    EXPECT_FLOAT_EQ(audio()->getVolume(effect), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(music), 0.6f);
}

TEST_F(GXUtilsSoundTest, TheSameMusicGoesOnAndAnotherReplacesIt) {
    const int first = GXUtils::playBackgroundMusic(m_long, 0.5f);
    ASSERT_NE(first, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(audio()->getBackgroundTrack(), first);
    frames(30);
    const float position = audio()->getCurrentTime(first);
    EXPECT_GT(position, 0.4f);

    // Asking for the file that is already playing returns the running id. No frame is stepped
    // since the position was read, so the two positions must agree.
    EXPECT_EQ(GXUtils::playBackgroundMusic(m_long, 0.5f), first);
    EXPECT_FLOAT_EQ(audio()->getCurrentTime(first), position);  // not restarted

    const int second = GXUtils::playBackgroundMusic(m_other, 0.5f);
    EXPECT_NE(second, first);
    // The old music is gone as soon as the new one starts, with no frame needed in between.
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(first));
    EXPECT_EQ(GXUtils::getBackgroundMusicId(), second);
    EXPECT_TRUE(audio()->isLoop(second));

    GXUtils::stopBackgroundMusic();
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(second));
    // Stopping also clears the remembered id and file, so that neither names a sound that has
    // ended.
    EXPECT_EQ(GXUtils::getBackgroundMusicId(), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(GXUtils::getBackgroundMusicFile(), "");
    EXPECT_FALSE(GXUtils::isBackgroundMusicPlaying());
}

TEST_F(GXUtilsSoundTest, MutingMusicSilencesItAndUnmutingRestoresTheLastVolume) {
    const int music = GXUtils::playBackgroundMusic(m_long, 0.7f);
    GXUtils::setIsBGMusicMute(true);
    EXPECT_EQ(audio()->getVolume(music), 0.0f);
    GXUtils::setBackgroundMusicVolume(0.4f);  // remembered, not applied while muted
    EXPECT_EQ(audio()->getVolume(music), 0.0f);
    GXUtils::setIsBGMusicMute(false);
    EXPECT_FLOAT_EQ(audio()->getVolume(music), 0.4f);

    GXUtils::setIsBGMusicMute(true);
    const int next = GXUtils::playBackgroundMusic(m_other, 0.9f);  // starts silent while muted
    EXPECT_EQ(audio()->getVolume(next), 0.0f);
    // The getter reports the wanted volume, 0.9, while the voice itself is at 0. Keeping the two
    // apart is what lets unmuting restore the right level.
    EXPECT_FLOAT_EQ(GXUtils::getBackgroundMusicVolume(), 0.9f);
}

TEST_F(GXUtilsSoundTest, StopAllEffectSparesTheMusic) {
    GXUtils::addEffect(m_short);
    const int music = GXUtils::playBackgroundMusic(m_long, 1.0f);
    // The same key is played twice, so the calls below have to reach both voices and not just the
    // latest one.
    const int a = GXUtils::playEffect("click");
    const int b = GXUtils::playEffect("click");
    GXUtils::pauseAllEffect();
    EXPECT_TRUE(GXUtils::isEffectPaused(a));
    EXPECT_FALSE(GXUtils::isEffectPaused(music));
    GXUtils::resumeAllEffect();
    EXPECT_TRUE(GXUtils::isEffectPlaying(b));
    GXUtils::stopAllEffect();
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(a));
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(b));
    EXPECT_TRUE(GXUtils::isEffectPlaying(music));
}

// Unlike pauseAllEffect, this pair of calls includes the music.
TEST_F(GXUtilsSoundTest, PauseSound3xPausesEverythingAndResumeSoundResumesIt) {
    GXUtils::addEffect(m_long);
    const int music = GXUtils::playBackgroundMusic(m_other);
    const int effect = GXUtils::playEffect("spa");
    GXUtils::pauseSound3x();
    EXPECT_TRUE(GXUtils::isEffectPaused(music));
    EXPECT_TRUE(GXUtils::isEffectPaused(effect));
    GXUtils::resumeSound();
    EXPECT_TRUE(GXUtils::isEffectPlaying(music));
    EXPECT_TRUE(GXUtils::isEffectPlaying(effect));
}

TEST_F(GXUtilsSoundTest, AFadeMovesTheVolumeLinearlyOnTheClock) {
    GXUtils::addEffect(m_long);
    const int id = GXUtils::playEffect("spa");
    // Fades from the present volume, 1, down to 0 in two seconds, with no delay and without
    // stopping the sound at the end.
    const std::string key = GXUtils::setEffectVolumeFadeTo(id, 2.0f, 0.0f, 0.0f, false, nullptr);
    // Keys are numbered from 1 in each test, so another fade started earlier in this one would
    // change the expected text.
    EXPECT_EQ(key, "_effectTimer1");
    frame();       // first tick reads the start volume
    frames(60);    // one second
    // One second of two is half the way: 1 - 1/2 = 0.5. A frame changes the volume by 1/120, so
    // the tolerance covers about two frames.
    EXPECT_NEAR(audio()->getVolume(id), 0.5f, 0.02f);
    EXPECT_TRUE(GXUtilsTimer::shared()->isScheduled(key));
    // With the 60 before, 121 frames follow the first tick. The fade needs 120, so it is over by
    // one frame.
    frames(61);
    EXPECT_EQ(audio()->getVolume(id), 0.0f);
    EXPECT_FALSE(GXUtilsTimer::shared()->isScheduled(key));  // the task ends with the fade
    EXPECT_TRUE(GXUtils::isEffectPlaying(id));  // not stopped: stopAtEnd was false
}

TEST_F(GXUtilsSoundTest, FadeOutStopsTheSoundThenCallsBack) {
    GXUtils::addEffect(m_long);
    const int id = GXUtils::playEffect("spa");
    int calls = 0;
    bool stoppedBeforeCallback = false;
    GXUtils::stopEffectFadeOut(id, 0.5f, 0.25f, [&](float) {
        ++calls;
        // Asked inside the callback, because only there can the order be seen: the sound must have
        // stopped already.
        stoppedBeforeCallback = !GXUtils::isEffectPlayingOrPaused(id);
    });
    frames(15);  // the delay: nothing faded yet
    EXPECT_FLOAT_EQ(audio()->getVolume(id), 1.0f);
    // One second is more than the remaining 0.5 s of fade, so the end has been passed.
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(stoppedBeforeCallback);
    frames(10);
    EXPECT_EQ(calls, 1);  // once
}

TEST_F(GXUtilsSoundTest, ABrokenFadeLeavesTheVolumeAndNeverCallsBack) {
    GXUtils::addEffect(m_long);
    const int id = GXUtils::playEffect("spa");
    bool called = false;
    // Here stopAtEnd is true, so a break that merely finished the fade early would show up twice:
    // the sound would be stopped and the callback made.
    const std::string key = GXUtils::setEffectVolumeFadeTo(id, 1.0f, 0.0f, 0.0f, true, [&](float) { called = true; });
    // The first tick reads the start volume and 30 frames follow, which brings the volume to about
    // one half. The break must leave it there.
    frames(31);
    const float reached = audio()->getVolume(id);
    GXUtils::breakEffectVolumeFade(key);
    frames(60);
    EXPECT_FALSE(called);
    EXPECT_FLOAT_EQ(audio()->getVolume(id), reached);
    EXPECT_TRUE(GXUtils::isEffectPlaying(id));
}

TEST_F(GXUtilsSoundTest, FadingTheMusicOutStopsItAndKeepsItsVolume) {
    const int music = GXUtils::playBackgroundMusic(m_long, 1.0f);
    GXUtils::stopEffectFadeOut(music, 0.5f, 0.0f, nullptr);
    frames(40);
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(music));
    // A fade that ends in a stop must also clear the music's id, just as stopBackgroundMusic does;
    // otherwise it would name a sound that has ended.
    EXPECT_EQ(GXUtils::getBackgroundMusicId(), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_FALSE(GXUtils::isBackgroundMusicPlaying());
    // The fade also moves the remembered music volume, which is left at its end value 0 and not at
    // the 1 the music started with.
    EXPECT_EQ(GXUtils::getBackgroundMusicVolume(), 0.0f);
}

}  // namespace
