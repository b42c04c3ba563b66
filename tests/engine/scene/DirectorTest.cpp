/*
 * Drives the director with a clock moved by hand and checks screen scaling, scene changes, frame
 * timing, shutdown and cache purging. A scene asked for with replaceScene does not enter at once
 * but in the next frame(), so the tests run a frame before they look at the result. The scenes in
 * those tests append their enter and exit to the fixture's list, and comparing the whole list
 * checks the order as well as the number of calls.
 */
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/TransitionFade.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"

using eng::Director;
using eng::Size;
using eng::Vec2;

namespace {

// The life-cycle log outlives the scenes: teardown still exits the running one.
class DirectorTest : public testing_support::ManualClockTest {
protected:
    std::vector<std::string> log;
};

// A scene that records its life cycle into a shared list.
eng::Scene* recordingScene(const std::string& name, std::vector<std::string>& log) {
    eng::Scene* scene = eng::Scene::create();
    // The list is captured by reference and the name by copy: the name may be a temporary made
    // from a literal, gone long before the scene enters.
    scene->setOnEnterCallback([&log, name] { log.push_back(name + ".enter"); });
    scene->setOnExitCallback([&log, name] { log.push_back(name + ".exit"); });
    return scene;
}

}  // namespace

TEST_F(DirectorTest, NoBorderPolicyFillsTheFrameAndCropsTheRest) {
    struct Case {
        Size frame;
        Size visible;
        Vec2 origin;
    };
    // The larger of the two frame-to-design ratios is the scale. For 1280 x 800 these are 0.939
    // and 1.0417, so the visible width is 1280 / 1.0417 = 1228.8 and the origin is half of what is
    // cropped, (1363 - 1228.8) / 2 = 67.1.
    const Case cases[] = {
        {{1363, 768}, {1363, 768}, {0, 0}},
        {{2726, 1536}, {1363, 768}, {0, 0}},
        // Wider than the design: the top and bottom are cropped.
        {{1920, 1080}, {1363, 766.6875f}, {0, 0.65625f}},
        // Taller: the sides are cropped.
        {{1280, 800}, {1228.8f, 768}, {67.1f, 0}},
        {{2048, 1536}, {1024, 768}, {169.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        m_director->setFrameSize(c.frame);
        m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::NoBorder);
        EXPECT_NEAR(m_director->getVisibleSize().width, c.visible.width, 0.01f);
        EXPECT_NEAR(m_director->getVisibleSize().height, c.visible.height, 0.01f);
        EXPECT_NEAR(m_director->getVisibleOrigin().x, c.origin.x, 0.01f);
        EXPECT_NEAR(m_director->getVisibleOrigin().y, c.origin.y, 0.01f);
        // Cropping changes the visible size, never the design size that layouts work with.
        EXPECT_EQ(m_director->getWinSize(), Size(1363, 768));
        // The visible rectangle's corners are the frame's corners.
        Vec2 bottomLeft = m_director->convertToGL(Vec2(0, c.frame.height));
        // UI coordinates count y down from the top, so (0, frame height) is the bottom left corner
        // of the frame.
        EXPECT_NEAR(bottomLeft.x, c.origin.x, 0.01f);
        EXPECT_NEAR(bottomLeft.y, c.origin.y, 0.01f);
        // The two conversions must undo each other, whatever the scale and the crop.
        Vec2 back = m_director->convertToUI(Vec2(100, 200));
        Vec2 round = m_director->convertToGL(back);
        EXPECT_NEAR(round.x, 100, 0.01f);
        EXPECT_NEAR(round.y, 200, 0.01f);
    }
}

TEST_F(DirectorTest, ReplaceSceneExitsTheOldAfterTheFrameUpdate) {
    eng::Scene* first = recordingScene("first", log);
    m_director->replaceScene(first);
    // Nothing has entered yet: the scene is only waiting for the frame.
    EXPECT_TRUE(log.empty());
    frame();
    EXPECT_EQ(m_director->getRunningScene(), first);
    eng::Scene* second = recordingScene("second", log);
    m_director->replaceScene(second);
    frame();
    // The old scene exits before the new one enters, so the two never run side by side without a
    // transition.
    EXPECT_EQ(log, (std::vector<std::string>{"first.enter", "first.exit", "second.enter"}));
    EXPECT_EQ(m_director->getRunningScene(), second);
}

// A second change of scene while the first still fades: the first transition stops, the second
// runs to its end, and every scene leaves the stage exactly once.
TEST_F(DirectorTest, ATransitionReplacedMidwayStopsAndItsScenesLeaveWithIt) {
    eng::Scene* from = recordingScene("old", log);
    m_director->replaceScene(from);
    frame();
    eng::Scene* abandoned = recordingScene("abandoned", log);
    m_director->replaceScene(eng::TransitionFade::create(1.0f, abandoned));
    frame();
    // Not enough frames to finish the one-second fade, so it is replaced while both of its scenes
    // are on stage.
    frames(18);
    eng::Scene* last = recordingScene("last", log);
    // The test holds its own reference, so the pointer stays valid for the comparison below
    // whatever the director does with the transition.
    eng::RefPtr<eng::TransitionFade> second(eng::TransitionFade::create(1.0f, last));
    m_director->replaceScene(second.get());
    frame();
    EXPECT_EQ(m_director->getRunningScene(), second.get());
    frames(70);
    EXPECT_EQ(m_director->getRunningScene(), last);
    // Both exits come after last.enter: the first fade's two scenes stay until the second has
    // begun. There is no last.exit, since that scene goes on running.
    EXPECT_EQ(log, (std::vector<std::string>{"old.enter", "abandoned.enter", "last.enter", "old.exit", "abandoned.exit"}));
    EXPECT_TRUE(last->isRunning());
}

TEST_F(DirectorTest, PushAndPopReturnToTheSceneBelow) {
    eng::Scene* below = recordingScene("below", log);
    m_director->replaceScene(below);
    frame();
    m_director->pushScene(recordingScene("top", log));
    frame();
    m_director->popScene();
    frame();
    EXPECT_EQ(m_director->getRunningScene(), below);
    // A pushed scene makes the one below exit but does not discard it; popping enters the same
    // object again.
    EXPECT_EQ(log, (std::vector<std::string>{"below.enter", "below.exit", "top.enter", "top.exit", "below.enter"}));
}

TEST_F(DirectorTest, FramesUseTheClockDeltaAndSkipPausedTime) {
    frame(0.25);
    EXPECT_FLOAT_EQ(m_director->getDeltaTime(), 0.25f);
    m_director->stopAnimation();
    uint64_t framesBefore = m_director->getTotalFrames();
    frame(5.0);  // time passes while stopped
    EXPECT_EQ(m_director->getTotalFrames(), framesBefore);
    // Starting again must forget the 5 seconds spent stopped. Otherwise the next delta would be
    // about 5.017 instead of 1/60, and everything on screen would jump.
    m_director->startAnimation();
    frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(m_director->getDeltaTime(), 1.0f / 60.0f);
}

TEST_F(DirectorTest, EndStopsTheSceneAndFurtherFrames) {
    m_director->replaceScene(recordingScene("only", log));
    frame();
    int runs = 0;
    // Scheduled on the running scene just before the end. If the next frame still updated the
    // scene, runs would not stay 0.
    m_director->getRunningScene()->schedule([&](float) { ++runs; }, "tick");
    m_director->end();
    frame();
    frame();
    EXPECT_TRUE(m_director->isEnded());
    EXPECT_EQ(m_director->getRunningScene(), nullptr);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"only.enter", "only.exit"}));
}

TEST_F(DirectorTest, PurgeCallsEveryRegisteredCacheUntilRemoved) {
    int textures = 0;
    int frames = 0;
    // The address of the counter is the key under which the handler is later removed. The first
    // purge calls both handlers and the second only the one left, which gives 1 and 2.
    m_director->addPurgeHandler(&textures, [&] { ++textures; });
    m_director->addPurgeHandler(&frames, [&] { ++frames; });
    m_director->purgeCachedData();
    m_director->removePurgeHandler(&textures);
    m_director->purgeCachedData();
    EXPECT_EQ(textures, 1);
    EXPECT_EQ(frames, 2);
}

TEST_F(DirectorTest, NullScenesAreRefusedWithALogLine) {
    testing_support::LogCapture capture;
    eng::Scene* running = m_director->getRunningScene();
    m_director->replaceScene(nullptr);
    m_director->pushScene(nullptr);
    // Runs a frame to show that neither call left a null scene waiting to be switched in.
    frame();
    EXPECT_EQ(m_director->getRunningScene(), running);
    EXPECT_TRUE(capture.contains("D/eng: replaceScene: scene is null"));
    EXPECT_TRUE(capture.contains("D/eng: pushScene: scene is null"));
}
