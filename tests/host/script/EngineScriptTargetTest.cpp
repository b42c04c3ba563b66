/*
 * Runs script text through a ScriptRunner and an EngineScriptTarget into the real director, then
 * checks what the engine's listeners saw. A script line becomes calls on the target, which
 * advances the manual clock, feeds touches and keys to the event dispatcher, and moves the
 * application to the background and back. Results are judged by the director's frame count, taken
 * relative to the start of the test, so the expected numbers are exact.
 */
#include "host/EngineScriptTarget.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "host/AppLifecycle.h"
#include "host/EngineInput.h"
#include "host/ScriptRunner.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"

// Scripts run against the real director on its manual clock, with input through the engine.

namespace {

// Stops and starts the director the way an application does in the background.
class PausingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { eng::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { eng::Director::getInstance()->startAnimation(); }
};

class EngineScriptTargetTest : public testing_support::ManualClockTest {
protected:
    // The base class has to run first, because the target needs m_clock and the start count needs
    // m_director. Of the hooks, pushAnswer is the one set here, and the test of shots depends on
    // that.
    void SetUp() override {
        ManualClockTest::SetUp();
        m_lifecycle.launch();
        host::EngineScriptTarget::Hooks hooks;
        hooks.pushAnswer = [this](const std::string& answer) { m_answers.push_back(answer); };
        m_target = std::make_unique<host::EngineScriptTarget>(*m_clock, m_input, m_lifecycle, hooks);
        m_runner = std::make_unique<host::ScriptRunner>(*m_target);
        m_startFrames = m_director->getTotalFrames();
    }

    // Records each touch callback as "phase x,y @frame" (frames since the test started).
    void listenToTouches() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
            record("began", touch);
            return true;
        };
        listener->onTouchMoved = [this](eng::Touch* touch, eng::Event*) { record("moved", touch); };
        listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) { record("ended", touch); };
        m_director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    // Coordinates are rounded to whole numbers, so small float errors in a drag's steps do not
    // show in the compared text. A line longer than 63 characters would be cut.
    void record(const char* phase, eng::Touch* touch) {
        char line[64];
        std::snprintf(line, sizeof(line), "%s %.0f,%.0f @%d", phase, touch->getLocation().x, touch->getLocation().y,
                      frames());
        m_touches.push_back(line);
    }

    int frames() const { return static_cast<int>(m_director->getTotalFrames() - m_startFrames); }

    bool run(const std::string& script) { return m_runner->runText(script); }

    // The order of these members matters: the lifecycle refers to the app, the target to the input
    // and the lifecycle, and the runner to the target. Members are destroyed in reverse, so each
    // user goes before what it uses.
    PausingApp m_app;
    host::AppLifecycle m_lifecycle{m_app};
    host::EngineInput m_input;
    std::vector<std::string> m_answers;
    std::unique_ptr<host::EngineScriptTarget> m_target;  // made once the fixture has its clock
    std::unique_ptr<host::ScriptRunner> m_runner;
    uint64_t m_startFrames = 0;
    std::vector<std::string> m_touches;
};

TEST_F(EngineScriptTargetTest, WaitRunsDirectorFramesOnTheManualClock) {
    double start = m_clock->now();
    ASSERT_TRUE(run("wait 0.5"));
    EXPECT_EQ(frames(), 30);
    EXPECT_NEAR(m_clock->now() - start, 0.5, 1e-9);
    EXPECT_NEAR(m_director->getDeltaTime(), 1.0 / 60.0, 1e-6);
}

TEST_F(EngineScriptTargetTest, DragReachesListenersOneMovePerFrame) {
    listenToTouches();
    // 0.05 s is 3 frames, so each move covers (30,-30) / 3 = (10,-10). The release shares frame 3
    // with the last move, and one more frame follows it, which is why the tap begins at 4.
    ASSERT_TRUE(run("drag 100 200 130 170 0.05\ntap 5 6"));
    EXPECT_EQ(m_touches, (std::vector<std::string>{"began 100,200 @0", "moved 110,190 @1", "moved 120,180 @2",
                                                   "moved 130,170 @3", "ended 130,170 @3", "began 5,6 @4",
                                                   "ended 5,6 @5"}));
    EXPECT_EQ(m_input.touches().getTouchCount(), 0u);
}

TEST_F(EngineScriptTargetTest, KeysArriveAsPressAndRelease) {
    std::vector<std::string> keys;
    auto* listener = eng::EventListenerKeyboard::create();
    // The label is "menu" for any key other than Back, which is enough for a script that sends
    // these two.
    listener->onKeyPressed = [&](eng::EventKeyboard::KeyCode key, eng::Event*) {
        keys.push_back(std::string("press ") + (key == eng::EventKeyboard::KeyCode::Back ? "back" : "menu"));
    };
    listener->onKeyReleased = [&](eng::EventKeyboard::KeyCode key, eng::Event*) {
        keys.push_back(std::string("release ") + (key == eng::EventKeyboard::KeyCode::Back ? "back" : "menu"));
    };
    m_director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ASSERT_TRUE(run("key back\nkey menu"));
    EXPECT_EQ(keys, (std::vector<std::string>{"press back", "release back", "press menu", "release menu"}));
}

TEST_F(EngineScriptTargetTest, BackgroundStopsFramesThenResumesWithoutAJump) {
    // The step enters the background, lets three seconds pass and returns to the foreground by
    // itself, so the script needs no second command to resume.
    ASSERT_TRUE(run("background 3"));
    EXPECT_EQ(frames(), 0);  // the clock moved, but a stopped director runs no frame
    EXPECT_FALSE(m_lifecycle.isInBackground());
    ASSERT_TRUE(run("wait 0.1"));
    EXPECT_EQ(frames(), 6);
    EXPECT_NEAR(m_director->getDeltaTime(), 1.0 / 60.0, 1e-6);  // the three seconds away do not count
}

TEST_F(EngineScriptTargetTest, AnswersGoToTheChannelAndShotsNeedASaver) {
    testing_support::LogCapture log;
    ASSERT_TRUE(run("answer yes\nanswer Maybe later"));
    EXPECT_EQ(m_answers, (std::vector<std::string>{"yes", "Maybe later"}));
    m_runner->setOutputFolder(::testing::TempDir());
    // The wait is there to get past the runner's own refusal of a shot before the first frame:
    // 0.016 * 60 = 0.96, which rounds to one frame. The shot then fails in the target.
    EXPECT_FALSE(run("wait 0.016\nshot nothing"));
    EXPECT_TRUE(log.contains("no screen to capture"));
}

TEST_F(EngineScriptTargetTest, EndingTheDirectorStopsTheScript) {
    m_runner->addCommand({"quit", {}}, [this](const host::ScriptStep&) {
        m_director->end();
        return std::string();
    });
    EXPECT_FALSE(run("wait 0.1\nquit\nwait 5"));
    EXPECT_EQ(m_runner->error(), "script:3: not run: the program ended at line 2");
    EXPECT_EQ(frames(), 6);
}

}  // namespace
