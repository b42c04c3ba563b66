// The framework's instant actions and the random delay, run on nodes of a running scene.

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "game/framework/nodes/GXActionDelayTimeRandom.h"
#include "game/framework/nodes/GXActionHide.h"
#include "game/framework/nodes/GXActionSetEnabled.h"
#include "game/framework/nodes/GXActionSetUserTag.h"
#include "game/framework/nodes/GXActionSetZOrder.h"
#include "game/framework/nodes/GXActionShow.h"
#include "game/framework/nodes/GXActionStopEffect.h"
#include "tests/game/framework/touch/TouchFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace touch_test {
namespace {

using ::testing::ElementsAre;

class GXInstantActionsTest : public TouchTest {
protected:
    // A looping 16-bit mono WAV of one second, long enough to be playing when stopped.
    static std::string writeWav() {
        static testing_support::ScratchDir folder;  // per process: tests run in parallel processes
        const std::string path = folder.path() + "gx_instant_action_tone.wav";
        const uint32_t rate = 8000;
        // Two bytes a sample for one second gives 16000 bytes, which makes the RIFF size below
        // 16036.
        const uint32_t bytes = rate * 2;
        std::string wav = "RIFF";
        // WAV numbers are little-endian, so both helpers emit the lowest byte first whatever the
        // host's own order: 8000, or 0x1F40, goes out as 40 1F 00 00.
        auto u32 = [&wav](uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xff); };
        auto u16 = [&wav](uint16_t v) { wav += char(v & 0xff); wav += char(v >> 8); };
        // The RIFF size counts all that follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of
        // data header, then the samples.
        u32(36 + bytes);
        wav += "WAVEfmt ";
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        wav += "data";
        u32(bytes);
        wav.append(bytes, '\x10');
        // The temporary stream closes at the end of this statement, so the whole file is on disk
        // before its path is returned.
        std::ofstream(path, std::ios::binary) << wav;
        return path;
    }
};

TEST_F(GXInstantActionsTest, ShowAndHideActOnTheNodeGivenAtCreation) {
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    m_scene->addChild(a);
    m_scene->addChild(b);
    a->setVisible(false);
    b->setVisible(false);
    // The action runs on b but was created for a, so only a may change; acting on the running node
    // would show b instead.
    b->runAction(GXActionShow::create(a));
    frame();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(b->isVisible());

    b->setVisible(true);
    // At 60 frames a second the delay lasts six frames: after three the node is still visible,
    // after seven the hide has run.
    b->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), GXActionHide::create(a)));
    frames(3);
    EXPECT_TRUE(a->isVisible());
    frames(4);
    EXPECT_FALSE(a->isVisible());
    EXPECT_TRUE(b->isVisible());
}

TEST_F(GXInstantActionsTest, SettersChangeTheTarget) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    box->runAction(eng::Sequence::create(GXActionSetZOrder::create(12), GXActionSetUserTag::create(4.5f),
                                         GXActionSetEnabled::create(false, true)));
    // The child joins after runAction but before the first frame, and still ends up disabled, so
    // the action has to walk the children when it runs. The second argument of GXActionSetEnabled
    // asks for that.
    TouchTestNode* inner = TouchTestNode::create(eng::Size(1, 1));
    box->addChild(inner);
    frame();
    EXPECT_EQ(box->getLocalZOrder(), 12);
    EXPECT_FLOAT_EQ(box->getUserTag(), 4.5f);
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(inner->isEnabled());
}

TEST_F(GXInstantActionsTest, InteractiveActionsOnAPlainNodeOnlyLog) {
    testing_support::LogCapture capture;
    eng::Node* plain = eng::Node::create();
    m_scene->addChild(plain);
    // The first action finds no interactive target, yet must still finish so that the sequence
    // goes on to the second; one log line from each shows both ran.
    plain->runAction(eng::Sequence::create(GXActionSetEnabled::create(true, false), GXActionSetUserTag::create(1)));
    frame();
    EXPECT_EQ(capture.count("D/GXUtils: GXActionSetEnabled: target is not an interactive node"), 1u);
    EXPECT_EQ(capture.count("D/GXUtils: GXActionSetUserTag: target is not an interactive node"), 1u);
}

TEST_F(GXInstantActionsTest, SpriteIsUntouchableExactlyWhileItMoves) {
    TouchTestNode* box = addNode("box", eng::Vec2(0, 0));
    logSingleClicks(box);
    // The move takes 18 frames. One frame here and 16 in the loop make 17, so each tap lands
    // before the closing action enables the box again.
    box->runAction(eng::Sequence::create(GXActionSetEnabled::create(false, false),
                                         eng::MoveTo::create(0.3f, eng::Vec2(200, 0)),
                                         GXActionSetEnabled::create(true, false)));
    frame();
    for (int i = 0; i < 16; ++i) {
        // The tap follows the box, 5 units in from its position, so an empty log means the box
        // refused touches rather than that the taps missed.
        tap(0, box->getPositionWorld() + eng::Vec2(5, 5));
        frame();
    }
    EXPECT_TRUE(takeLog().empty());
    frames(2);
    EXPECT_EQ(box->getPosition(), eng::Vec2(200, 0));
    // The same offset from the box's final place now clicks, which confirms that the earlier taps
    // were aimed well.
    tap(0, eng::Vec2(205, 5));
    EXPECT_THAT(takeLog(), ElementsAre("box click"));
}

TEST_F(GXInstantActionsTest, StopEffectStopsThatSound) {
    const std::string file = writeWav();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    // Both sounds play the same file, so the action has to pick its sound by the id and not by the
    // file name.
    const int kept = audio->play2d(file, true);
    const int stopped = audio->play2d(file, true);
    ASSERT_GE(stopped, 0);
    eng::Node* node = eng::Node::create();
    m_scene->addChild(node);
    node->runAction(GXActionStopEffect::create(static_cast<unsigned>(stopped)));
    frame();
    // A stopped id reports the Error state, and the kept sound must not.
    EXPECT_EQ(audio->getState(stopped), eng::AudioEngine::AudioState::Error);
    EXPECT_NE(audio->getState(kept), eng::AudioEngine::AudioState::Error);
    std::remove(file.c_str());
}

TEST_F(GXInstantActionsTest, RandomDelayOfEqualBoundsWaitsExactlyThem) {
    eng::Node* node = eng::Node::create();
    m_scene->addChild(node);
    bool done = false;
    GXActionDelayTimeRandom* wait = GXActionDelayTimeRandom::create(1.0f, 1.0f);
    ASSERT_NE(wait, nullptr);
    EXPECT_FLOAT_EQ(wait->getDuration(), 1.0f);
    node->runAction(eng::Sequence::create(wait, eng::CallFunc::create([&done] { done = true; })));
    // After 59 frames 0.983 s have passed; the sixtieth completes the second and runs the callback
    // within that same frame.
    frames(59);
    EXPECT_FALSE(done);
    frames(1);
    EXPECT_TRUE(done);
}

TEST_F(GXInstantActionsTest, RepeatedRandomDelayDrawsAFreshTimeEachRun) {
    eng::Node* node = eng::Node::create();
    m_scene->addChild(node);
    GXActionDelayTimeRandom* wait = GXActionDelayTimeRandom::create(0.5f, 1.5f);
    ASSERT_NE(wait, nullptr);
    std::vector<float> durations;
    std::vector<double> ends;
    // The callback reads the duration from the wait object itself, so this works only while the
    // sequence runs that very object and not a copy. Each reading comes at the end of a run,
    // before the next one draws its time.
    node->runAction(eng::Repeat::create(eng::Sequence::create(wait, eng::CallFunc::create([&] {
                                                                  durations.push_back(wait->getDuration());
                                                                  ends.push_back(m_clock->now());
                                                              })),
                                        3));
    const double start = m_clock->now();
    // Three waits of at most 1.5 s need 4.5 s; 500 steps of 0.01 s give 5 s, which leaves room for
    // rounding each wait up to a frame.
    frames(500, 0.01);  // up to 4.5 s
    ASSERT_EQ(durations.size(), 3u);
    double previousEnd = start;
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(durations[i], 0.5f);
        EXPECT_LT(durations[i], 1.5f);
        // Callbacks fire on frame boundaries, so a measured wait may differ from the drawn one by
        // up to one 0.01 s frame; the extra 0.001 absorbs float error.
        EXPECT_NEAR(ends[i] - previousEnd, durations[i], 0.011);
        previousEnd = ends[i];
    }
    // The set drops equal values, so a size of three means that no draw was repeated.
    EXPECT_EQ(std::set<float>(durations.begin(), durations.end()).size(), 3u);
}

TEST_F(GXInstantActionsTest, RandomDelayBoundsAndClones) {
    testing_support::LogCapture capture;
    // A negative lower bound is refused with null and a log line that names the class.
    EXPECT_EQ(GXActionDelayTimeRandom::create(-1.0f, 1.0f), nullptr);
    EXPECT_TRUE(capture.contains("GXActionDelayTimeRandom"));
    // Reversed bounds are accepted, and the lower-bound argument then serves as the duration: 2.0
    // here, not 1.0.
    GXActionDelayTimeRandom* backwards = GXActionDelayTimeRandom::create(2.0f, 1.0f);
    ASSERT_NE(backwards, nullptr);
    EXPECT_FLOAT_EQ(backwards->getDuration(), 2.0f);

    GXActionDelayTimeRandom* copy = GXActionDelayTimeRandom::create(0.2f, 0.3f)->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->getMinDuration(), 0.2f);
    EXPECT_FLOAT_EQ(copy->getMaxDuration(), 0.3f);
    // The clone holds a duration drawn within the copied bounds before it has ever run.
    EXPECT_GE(copy->getDuration(), 0.2f);
    EXPECT_LT(copy->getDuration(), 0.3f);
}

}  // namespace
}  // namespace touch_test
