/*
 * Drives the sound controller through its public calls and checks the outcome both in its state
 * per key and in the audio engine below it. Time moves only by hand, through tick() in steps of
 * 0.1 s or through seconds(), so delays, durations and the ends of clips fall on known steps. Most
 * tests use the fixture's m_sound; the last two also use a local controller and Common::sound,
 * which they clear themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/audio/Common.h"
#include "tests/game/audio/AudioControllerFixture.h"
#include "tests/support/LogCapture.h"

using testing_support::LogCapture;

namespace {

using PlayTest = AudioControllerFixture;

// The scheduler looks a callback up by key and target together, so this text must match the one
// the controller schedules under.
constexpr const char* kTickKey = "QNAudioControllerT::tick";

TEST_F(PlayTest, PlaysAKeyAndForgetsItWhenItEnds) {
    int id = m_sound.play("Common:button");
    ASSERT_NE(id, -1);
    EXPECT_EQ(effectName("Common:button"), "button");
    EXPECT_EQ(state("Common:button"), ConParam::kStarted);
    EXPECT_TRUE(m_sound.isPlaying("Common:button"));
    EXPECT_TRUE(sounding(id));
    seconds(0.5);  // the click is far shorter
    EXPECT_FALSE(m_sound.isPlaying("Common:button"));
    EXPECT_FALSE(m_sound.isPlaying("Common:close"));  // never played
}

TEST_F(PlayTest, UnknownKeyPlaysNothing) {
    LogCapture log;
    EXPECT_EQ(m_sound.play("Common:nothing"), -1);
    // In the long form the second argument is the duration and the third the delay, both in
    // seconds.
    EXPECT_EQ(m_sound.play("Common:nothing", 1.0f, 0.0f, false, nullptr, 1.0f), -1);
    EXPECT_TRUE(log.contains("unknown sound key: Common:nothing"));
    // A refused key must leave no state behind, whether it came in through play or through
    // preloadOne.
    EXPECT_EQ(m_sound.findConParam("Common:nothing"), nullptr);
    m_sound.preloadOne("Common:nothing");
    EXPECT_EQ(m_sound.findConParam("Common:nothing"), nullptr);
    EXPECT_FALSE(m_sound.hasSound("Common:nothing"));
    EXPECT_TRUE(m_sound.hasSound("Common:button"));
}

TEST_F(PlayTest, AnExclusiveKeySoundsOnceAndThenPicksAnotherFile) {
    const std::string key = "Common:choose_001~005";
    int first = m_sound.play(key);
    ASSERT_NE(first, -1);
    // Noted now because the refused call below must not draw a new file, while the next accepted
    // one must.
    const std::string firstFile = effectName(key);
    EXPECT_EQ(m_sound.play(key), -1);  // dropped while the first is sounding
    EXPECT_EQ(effectName(key), firstFile);
    seconds(2.0);
    EXPECT_FALSE(m_sound.isPlaying(key));
    int second = m_sound.play(key);
    ASSERT_NE(second, -1);
    EXPECT_NE(second, first);
    // This is certain rather than likely: the row chooses without repetition, so the file drawn
    // last is left out of the next draw.
    EXPECT_NE(effectName(key), firstFile);
}

TEST_F(PlayTest, TheShowVoicesExcludeEachOther) {
    ASSERT_NE(m_sound.play("Show:show_001"), -1);
    // The exclusive list of a show key names all four show keys, so one voice blocks a request for
    // another and not just for itself.
    EXPECT_EQ(m_sound.play("Show:show_002"), -1);
    EXPECT_EQ(m_sound.play("Show:show_004"), -1);
    EXPECT_NE(m_sound.play("Common:button"), -1);  // other keys are not held up
    // A paused voice still holds the others back; a stopped one does not.
    GXUtils::pauseEffect(m_sound.findConParam("Show:show_001")->audioId);
    EXPECT_EQ(m_sound.play("Show:show_003"), -1);
    m_sound.stop("Show:show_001");
    EXPECT_FALSE(m_sound.isPlaying("Show:show_001"));
    EXPECT_NE(m_sound.play("Show:show_002"), -1);
}

TEST_F(PlayTest, ADelayedKeyStartsOnTheTickThatReachesItsDelay) {
    const std::string key = "Hair:hair_006";  // a loop, so it is still sounding when we look
    EXPECT_EQ(m_sound.play(key, 0.0f, 0.5f, true, nullptr, 1.0f), -1);  // no earlier instance
    EXPECT_EQ(state(key), ConParam::kWaitingForDelay);
    // Four ticks make 0.4 s, short of the 0.5 s delay. The fifth reaches it, and reaching it is
    // enough to start.
    for (int i = 1; i <= 4; ++i) {
        tick();
        SCOPED_TRACE(i);
        EXPECT_EQ(state(key), ConParam::kWaitingForDelay);
        EXPECT_FALSE(m_sound.isPlaying(key));
    }
    tick();  // 0.5 s
    EXPECT_EQ(state(key), ConParam::kStarted);
    EXPECT_TRUE(m_sound.isPlaying(key));
    // A second delayed request hands back the id of the instance now sounding.
    int current = m_sound.findConParam(key)->audioId;
    // The id belongs to the sound already playing, not to the one just asked for, which has none
    // until its delay has run.
    EXPECT_EQ(m_sound.play(key, 0.0f, 0.3f, true, nullptr, 1.0f), current);
}

TEST_F(PlayTest, ATimedKeyIsStoppedOnTheTickThatPassesItsDuration) {
    const std::string key = "Hair:hair_004";
    int id = m_sound.play(key, 1.0f, 0.0f, true, nullptr, 1.0f);
    ASSERT_NE(id, -1);
    // Ten ticks make 1.0 s, equal to the duration, and the key still sounds. A stop needs the
    // duration to be passed, where a delay only needs to be reached.
    for (int i = 1; i <= 10; ++i) {
        tick();
        SCOPED_TRACE(i);
        EXPECT_EQ(state(key), ConParam::kSoundingTimed);
        EXPECT_TRUE(sounding(id));
    }
    tick();  // 1.1 s: past the duration
    // kStarted here says only that no timer is pending, not that anything is audible; isPlaying
    // has to be asked for that.
    EXPECT_EQ(state(key), ConParam::kStarted);
    EXPECT_FALSE(sounding(id));
    EXPECT_FALSE(m_sound.isPlaying(key));
}

TEST_F(PlayTest, DelayThenDurationRunsBothTimers) {
    const std::string key = "Hair:hair_003";
    m_sound.play(key, 0.3f, 0.2f, true, nullptr, 1.0f);
    tick();
    EXPECT_FALSE(m_sound.isPlaying(key));
    tick();  // 0.2 s: starts, with its stop timer running
    EXPECT_EQ(state(key), ConParam::kSoundingTimed);
    // The call to play returned before this sound existed, so the id has to be read from the key's
    // state after the start.
    int id = m_sound.findConParam(key)->audioId;
    EXPECT_TRUE(sounding(id));
    // The 0.3 s run from the start, not from the request. After the start at 0.2 s, three ticks
    // reach the duration and the fourth passes it, so the sound stops 0.6 s after the request.
    for (int i = 0; i < 4; ++i) tick();  // 0.4 s after the start
    EXPECT_FALSE(sounding(id));
    EXPECT_EQ(state(key), ConParam::kStarted);
}

TEST_F(PlayTest, StopCancelsADelayedStart) {
    m_sound.play("Hair:hair_006", 0.0f, 0.3f, true, nullptr, 1.0f);
    m_sound.stop("Hair:hair_006");
    // Five ticks go well past the 0.3 s delay, so a start that was still pending would have
    // happened by now.
    for (int i = 0; i < 5; ++i) tick();
    EXPECT_FALSE(m_sound.isPlaying("Hair:hair_006"));
    // The key's state outlives the stop; audioId is -1 because no sound was started for it.
    EXPECT_EQ(m_sound.findConParam("Hair:hair_006")->audioId, -1);
}

TEST_F(PlayTest, SharedFilesArePreloadedOnceAndCountedPerKey) {
    m_sound.preloadOne("Spa:spa_005");
    m_sound.preloadOne("Spa:spa_006");
    m_sound.preloadOne("Spa:spa_006");  // a key preloads once
    // Both keys use this file, so the count is 1 + 1 = 2, and the third call adds nothing.
    EXPECT_EQ(m_sound.getPreloadCount("sound/spa_003.mp3"), 2);
    // Effects are registered under the file name without folder and extension; a name that is not
    // registered gives -1.
    EXPECT_GE(GXUtils::getEffectIndexByKey("spa_003"), 0);
    m_sound.preloadOne("Common:choose_019~021");
    // A key with several files preloads all of them, since any one may be drawn later.
    for (const char* file : {"sound/choose_019.mp3", "sound/choose_020.mp3", "sound/choose_021.mp3"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(m_sound.getPreloadCount(file), 1);
    }
    EXPECT_GE(GXUtils::getEffectIndexByKey("choose_021"), 0);
}

TEST_F(PlayTest, ClearingKeepsOnlyTheListedKeysAndTheirFiles) {
    m_sound.preloadOne("Spa:spa_005");
    m_sound.preloadOne("Spa:spa_006");
    int button = m_sound.play("Common:button");
    ASSERT_NE(button, -1);
    m_sound.getFreeConParam("Not:inTable");  // a listed key outside the table, with playback state
    // The nullptr marks the end of the keys to keep, so it has to come last.
    m_sound.clearAllExcept("Spa:spa_005", "Not:inTable", nullptr);

    EXPECT_NE(m_sound.findConParam("Spa:spa_005"), nullptr);
    EXPECT_EQ(m_sound.findConParam("Spa:spa_006"), nullptr);
    EXPECT_EQ(m_sound.findConParam("Common:button"), nullptr);
    EXPECT_FALSE(m_sound.isPlaying("Common:button"));
    // The kept key spa_005 still needs this file, although spa_006, which shared it, is gone. No
    // kept key uses button, so that file is dropped.
    EXPECT_GE(GXUtils::getEffectIndexByKey("spa_003"), 0);
    EXPECT_EQ(GXUtils::getEffectIndexByKey("button"), -1);
    EXPECT_NE(m_sound.findConParam("Not:inTable"), nullptr);
    // The preload counts are emptied entirely, the kept keys' too; the file stays registered.
    EXPECT_EQ(m_sound.getPreloadCount("sound/spa_003.mp3"), 0);
    // The clear removed the state of spa_006, so it may preload again. The count starts over from
    // 0 and becomes 1, even though spa_005 uses the file as well.
    m_sound.preloadOne("Spa:spa_006");
    EXPECT_EQ(m_sound.getPreloadCount("sound/spa_003.mp3"), 1);
    EXPECT_GE(GXUtils::getEffectIndexByKey("spa_003"), 0);
}

TEST_F(PlayTest, AfterAnEmptyClearNothingPlaysAndKeysPreloadAgain) {
    int id = m_sound.play("Hair:hair_006");
    ASSERT_TRUE(sounding(id));
    m_sound.clearAllExcept(nullptr);
    EXPECT_FALSE(m_sound.isPlaying("Hair:hair_006"));
    EXPECT_EQ(m_sound.getPreloadCount("sound/hair_006.mp3"), 0);
    EXPECT_EQ(GXUtils::getEffectIndexByKey("hair_006"), -1);
    // A second clear, now through the vector form, finds nothing left to drop and must not hinder
    // the play that follows.
    m_sound.clearAllExcept(std::vector<std::string>{});
    // Playing a key preloads it first, which is why the count and the index are back without a
    // call to preloadOne.
    ASSERT_NE(m_sound.play("Hair:hair_006"), -1);
    EXPECT_EQ(m_sound.getPreloadCount("sound/hair_006.mp3"), 1);
    EXPECT_GE(GXUtils::getEffectIndexByKey("hair_006"), 0);
}

TEST_F(PlayTest, AFileThatDoesNotDecodeLeavesTheKeySilent) {
    overrideFile("sound/button.mp3", "this is not a sound at all");
    overrideFile("sound/choose_001.mp3", "RIFF....WAVEbroken");
    LogCapture log;
    EXPECT_EQ(m_sound.play("Common:button"), -1);
    EXPECT_FALSE(m_sound.isPlaying("Common:button"));
    // Even with a stop timer the key does not claim to sound, so it holds nothing back.
    EXPECT_EQ(m_sound.play("Common:button", 1.0f, 0.0f, false, nullptr, 1.0f), -1);
    EXPECT_FALSE(m_sound.isPlaying("Common:button"));
    // kStarted rather than kSoundingTimed shows that no stop timer is running for the sound that
    // failed.
    EXPECT_EQ(state("Common:button"), ConParam::kStarted);
    EXPECT_FALSE(log.lines().empty());  // the engine says why
    // A broken file among several only fails when it is the one chosen.
    m_sound.setRandomSource([](int) { return 0; });
    // The source answers 0, so the first draw is choose_001, the broken file. It still counts as
    // the last choice, so 0 then means choose_002, which decodes.
    EXPECT_EQ(m_sound.play("Common:choose_001~005"), -1);
    EXPECT_NE(m_sound.play("Common:choose_001~005"), -1);
}

TEST_F(PlayTest, AMissingFileIsNotRegistered) {
    SoundTemplate missing;
    missing.Key = "Test:missing";
    missing.Files = "sound/not_there.mp3";
    missing.Mode = "NoRepetitionRandom";
    // The record is handed in directly, so the key needs no table row and it is the absent file
    // that makes the call fail.
    EXPECT_EQ(m_sound.play("Test:missing", 0.0f, 0.0f, false, &missing, 1.0f), -1);
    EXPECT_FALSE(m_sound.isPlaying("Test:missing"));
}

TEST_F(PlayTest, MutedEffectsStillRunTheirCourse) {
    GXUtils::setIsEffectMute(true);
    int id = m_sound.play("Common:choose_006~013");
    ASSERT_NE(id, -1);
    EXPECT_EQ(eng::AudioEngine::getInstance()->getVolume(id), 0.0f);
    EXPECT_TRUE(m_sound.isPlaying("Common:choose_006~013"));
    EXPECT_EQ(m_sound.play("Common:choose_006~013"), -1);  // exclusivity holds while silent
    // Mute is set on GXUtils and not on the controller, so it would outlast m_sound's own state;
    // it is lifted again here.
    GXUtils::setIsEffectMute(false);
}

TEST_F(PlayTest, MusicKeysLoopTheirFileAndTheSameTrackGoesOn) {
    int spa = m_sound.playMusic("BGM:spa");
    ASSERT_NE(spa, -1);
    EXPECT_EQ(GXUtils::getBackgroundMusicFile(), "sound/BGM02.mp3");
    EXPECT_TRUE(eng::AudioEngine::getInstance()->isLoop(spa));
    seconds(1.0);
    // BGM:hair names the same file as BGM:spa, and playMusic compares files rather than keys.
    EXPECT_EQ(m_sound.playMusic("BGM:hair"), spa);  // the same file: not restarted
    int sandwich = m_sound.playMusic("BGM:sandwich");
    EXPECT_NE(sandwich, spa);
    EXPECT_FALSE(GXUtils::isEffectPlayingOrPaused(spa));
    EXPECT_EQ(GXUtils::getBackgroundMusicFile(), "sound/BGM04.mp3");
    EXPECT_EQ(m_sound.playMusic("BGM:nothing"), -1);
    // The unknown key was refused without touching the current track.
    EXPECT_EQ(GXUtils::getBackgroundMusicId(), sandwich);
}

TEST_F(PlayTest, TheTickFollowsANewDirectorAndStopsWithTheController) {
    m_sound.play("Common:button");
    EXPECT_TRUE(m_director->getScheduler()->isScheduled(kTickKey, &m_sound));
    // A new director (as after a restart) gets the tick at the next play.
    m_sound.clearAllExcept(nullptr);
    // The helpers go first, then the audio engine, then the director, so the layers come down from
    // the top. m_sound itself lives on and has to notice that the director changed beneath it.
    GXUtils::shutdown();
    eng::AudioEngine::end();
    eng::Director::destroyInstance();
    ManualClockTest::SetUp();
    eng::AudioEngine::getInstance();
    m_sound.play("Hair:hair_006", 0.0f, 0.2f, true, nullptr, 1.0f);
    // Two ticks reach the 0.2 s delay. The sound can start only if the controller's tick was
    // scheduled with the new director.
    tick();
    tick();
    EXPECT_TRUE(m_sound.isPlaying("Hair:hair_006"));
    {
        // The scope ends this controller while the director lives on, so its callback has to be
        // gone from the scheduler before the tick below.
        SoundController local;
        local.play("Common:close");
        EXPECT_TRUE(m_director->getScheduler()->isScheduled(kTickKey, &local));
        local.clearAllExcept(nullptr);
    }
    tick();  // the destroyed controller's tick must not run
}

TEST_F(PlayTest, LoadCommonEffectPreloadsTheWholeCommonGroup) {
    Common::loadCommonEffect();
    for (SoundTemplate* record : SoundTemplate::Lis("Common")) {
        SCOPED_TRACE(record->Key);
        EXPECT_NE(Common::sound.findConParam(record->Key), nullptr);
    }
    // Keys of other groups must be left alone.
    EXPECT_EQ(Common::sound.findConParam("BGM:spa"), nullptr);
    EXPECT_GE(GXUtils::getEffectIndexByKey("Common_ui"), 0);
    EXPECT_EQ(Common::sound.getPreloadCount("sound/button.mp3"), 2);  // button and button02
    // Common::sound is not part of the fixture, so what was preloaded here would stay for later
    // tests.
    Common::sound.clearAllExcept(nullptr);
}

}  // namespace
