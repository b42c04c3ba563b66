#include "host/ScriptRunner.h"

#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace {

using host::ScriptRunner;
using host::TouchPhase;
using host::TouchPoint;

// Records what the runner asks for, stamped with the number of frames run before it.
class RecordingTarget : public host::ScriptTarget {
public:
    // Fingers that act together share one event, so a pinch gives two points in touches and a tap
    // gives one.
    struct TouchEvent {
        int frame;
        TouchPhase phase;
        std::vector<TouchPoint> touches;
    };

    // With endAfterFrames at 0 the program does not end by itself. Otherwise it ends during that
    // frame, and ended stays true until a test clears it.
    void runFrame(double dt) override {
        ++frames;
        time += dt;
        if (endAfterFrames > 0 && frames >= endAfterFrames) ended = true;
    }
    void sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) override {
        touchEvents.push_back({frames, phase, touches});
    }
    void sendKey(eng::EventKeyboard::KeyCode key) override { keys.push_back({frames, key}); }
    void enterBackground() override { backgroundAt = frames; }
    void enterForeground() override { foregroundAt = frames; }
    // The path is recorded even when the save is set to fail, so shots lists attempts while the
    // runner's screenshots() lists successes.
    bool saveScreenshot(const std::string& path) override {
        shots.push_back(path);
        return shotsSucceed;
    }
    void pushAnswer(const std::string& answer) override { answers.push_back(answer); }
    bool hasEnded() const override { return ended; }

    int frames = 0;
    double time = 0.0;
    int endAfterFrames = 0;
    bool ended = false;
    bool shotsSucceed = true;
    std::vector<TouchEvent> touchEvents;
    std::vector<std::pair<int, eng::EventKeyboard::KeyCode>> keys;
    // -1 means not called; 0 would be a real answer, before the first frame.
    int backgroundAt = -1;
    int foregroundAt = -1;
    std::vector<std::string> shots;
    std::vector<std::string> answers;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    bool run(const std::string& text) { return m_runner.runText(text); }

    // Declared before the runner, which is constructed with it and uses it for as long as it
    // lives.
    RecordingTarget m_target;
    ScriptRunner m_runner{m_target};
};

TEST_F(ScriptRunnerTest, WaitRunsWholeFramesOfOneSixtieth) {
    struct Case {
        const char* script;
        int frames;
    };
    // Seconds are rounded to the nearest frame: 0.008 * 60 = 0.48 gives none and 0.009 * 60 = 0.54
    // gives one. A tap takes two frames, one while pressed and one after the release. Background
    // time is run as frames too, 2 * 60 = 120.
    const Case cases[] = {
        {"wait 0.5", 30}, {"wait 0", 0}, {"wait 1", 60}, {"wait 0.008", 0}, {"wait 0.009", 1},
        {"wait 2.5\nwait 0.25", 165}, {"tap 1 1", 2}, {"key back", 1}, {"background 2", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        RecordingTarget target;
        ScriptRunner runner(target);
        ASSERT_TRUE(runner.runText(c.script)) << runner.error();
        EXPECT_EQ(target.frames, c.frames);
        EXPECT_NEAR(target.time, c.frames / 60.0, 1e-9);
    }
}

TEST_F(ScriptRunnerTest, TapPressesForOneFrame) {
    ASSERT_TRUE(run("wait 0.1\ntap 100 50"));
    ASSERT_EQ(m_target.touchEvents.size(), 2u);
    EXPECT_EQ(m_target.touchEvents[0].phase, TouchPhase::Began);
    // 0.1 s is 6 frames, so the press comes after 6, the release after 7, and the closing frame
    // makes 8.
    EXPECT_EQ(m_target.touchEvents[0].frame, 6);
    EXPECT_EQ(m_target.touchEvents[1].phase, TouchPhase::Ended);
    EXPECT_EQ(m_target.touchEvents[1].frame, 7);
    for (const auto& event : m_target.touchEvents) {
        ASSERT_EQ(event.touches.size(), 1u);
        EXPECT_EQ(event.touches[0].id, 0);
        EXPECT_EQ(event.touches[0].point, eng::Vec2(100, 50));
    }
    EXPECT_EQ(m_target.frames, 8);
}

TEST_F(ScriptRunnerTest, DragMovesOneStepPerFrameToTheEnd) {
    // 0.1 s is 6 moves of (60,-30) / 6 = (10,-5). The release has the same stamp as the last move,
    // and the seventh frame runs after it. Moves are compared with a tolerance, but the release
    // must be at the exact end point.
    ASSERT_TRUE(run("drag 0 0 60 -30 0.1"));
    const auto& events = m_target.touchEvents;
    ASSERT_EQ(events.size(), 8u);  // began, 6 moves, ended
    EXPECT_EQ(events.front().phase, TouchPhase::Began);
    EXPECT_EQ(events.front().frame, 0);
    EXPECT_EQ(events.front().touches[0].point, eng::Vec2(0, 0));
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].phase, TouchPhase::Moved);
        EXPECT_EQ(events[i].frame, i);
        ASSERT_EQ(events[i].touches.size(), 1u);
        EXPECT_TRUE(events[i].touches[0].point.fuzzyEquals(eng::Vec2(10.0f * i, -5.0f * i), 1e-4f));
    }
    EXPECT_EQ(events.back().phase, TouchPhase::Ended);
    EXPECT_EQ(events.back().frame, 6);
    EXPECT_EQ(events.back().touches[0].point, eng::Vec2(60, -30));
    EXPECT_EQ(m_target.frames, 7);
}

TEST_F(ScriptRunnerTest, ZeroLengthDragStillMovesOnce) {
    // Zero seconds would round to no moves, yet one is still made, straight to the end, so
    // listeners see the finger arrive before it lifts.
    ASSERT_TRUE(run("drag 5 5 9 9 0"));
    ASSERT_EQ(m_target.touchEvents.size(), 3u);
    EXPECT_EQ(m_target.touchEvents[1].phase, TouchPhase::Moved);
    EXPECT_EQ(m_target.touchEvents[1].touches[0].point, eng::Vec2(9, 9));
    EXPECT_EQ(m_target.frames, 2);
}

TEST_F(ScriptRunnerTest, PinchMovesTwoFingersAroundTheCentre) {
    ASSERT_TRUE(run("pinch 500 300 100 300 0.05"));
    const auto& events = m_target.touchEvents;
    ASSERT_EQ(events.size(), 5u);  // began, 3 moves, ended
    // 0.05 s is 3 moves, so the distance grows by 200 / 3 each time and the release repeats 300.
    // Half lies on either side of the centre: the fingers start at x 450 and 550 and finish at 350
    // and 650.
    const float distances[] = {100, 100 + 200.0f / 3, 100 + 400.0f / 3, 300, 300};
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(events[i].touches.size(), 2u);
        const TouchPoint& left = events[i].touches[0];
        const TouchPoint& right = events[i].touches[1];
        EXPECT_EQ(left.id, 0);
        EXPECT_EQ(right.id, 1);
        EXPECT_NEAR(right.point.x - left.point.x, distances[i], 1e-3);
        EXPECT_TRUE(left.point.getMidpoint(right.point).fuzzyEquals(eng::Vec2(500, 300), 1e-3f));
    }
}

TEST_F(ScriptRunnerTest, KeysBackgroundAndAnswersReachTheTarget) {
    // Each key takes one frame, so the background begins at 2, and its 0.5 s add 30 frames before
    // the return at 32.
    ASSERT_TRUE(run("key back\nkey menu\nbackground 0.5\nanswer Yes please\nanswer no"));
    ASSERT_EQ(m_target.keys.size(), 2u);
    EXPECT_EQ(m_target.keys[0], std::make_pair(0, eng::EventKeyboard::KeyCode::Back));
    EXPECT_EQ(m_target.keys[1], std::make_pair(1, eng::EventKeyboard::KeyCode::Menu));
    EXPECT_EQ(m_target.backgroundAt, 2);
    EXPECT_EQ(m_target.foregroundAt, 32);
    EXPECT_EQ(m_target.answers, (std::vector<std::string>{"Yes please", "no"}));
}

TEST_F(ScriptRunnerTest, ShotsGoIntoTheOutputFolderAsPng) {
    testing_support::ScratchDir scratch;
    std::string folder = scratch.file("runner_shots/nested");
    m_runner.setOutputFolder(folder);
    // The wait gives the one frame a shot needs. The ending is added to "first" but not doubled on
    // "second.png". The target writes nothing here, so the nested folder has to come from the
    // runner.
    ASSERT_TRUE(run("wait 0.016\nshot first\nshot second.png"));
    std::vector<std::string> expected{folder + "/first.png", folder + "/second.png"};
    EXPECT_EQ(m_target.shots, expected);
    EXPECT_EQ(m_runner.screenshots(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(folder));

    m_target.shotsSucceed = false;
    EXPECT_FALSE(run("wait 0.016\nshot third"));
    EXPECT_EQ(m_runner.error(), "script:2: shot: could not write " + folder + "/third.png");
    // The failed shot is not listed, and the two from the first run are still there: a new run
    // does not clear the list.
    EXPECT_EQ(m_runner.screenshots(), expected);
}

TEST_F(ScriptRunnerTest, BadLineStopsTheRunBeforeAnythingRuns) {
    testing_support::LogCapture log;
    // The first two lines are valid but must not run, because parsing covers the whole text before
    // the first step.
    EXPECT_FALSE(run("wait 1\ntap 1 2\nfly away"));
    EXPECT_EQ(m_runner.error(), "script:3: unknown command \"fly\"");
    EXPECT_FALSE(log.contains("script:3: unknown command")) << "the caller reports it, once";
    EXPECT_EQ(m_target.frames, 0);
    EXPECT_TRUE(m_target.touchEvents.empty());
}

TEST_F(ScriptRunnerTest, AddedCommandsRunAndTheirFailuresCarryTheLine) {
    std::vector<std::string> played;
    // An added command returns an empty string for success or a message without a line number,
    // which the runner puts in front. It may run frames itself: 3 here plus 6 from the wait make
    // 9, and the last line is not reached.
    m_runner.addCommand({"sound", {{host::ScriptArgKind::Word, "key", {}}}}, [&](const host::ScriptStep& step) {
        if (step.text(0) == "missing") return std::string("sound: no sound \"missing\"");
        played.push_back(step.text(0));
        m_runner.runFrames(3);
        return std::string();
    });
    EXPECT_FALSE(run("sound Common:button\nwait 0.1\n\nsound missing\nwait 1"));
    EXPECT_EQ(played, std::vector<std::string>{"Common:button"});
    EXPECT_EQ(m_runner.error(), "script:4: sound: no sound \"missing\"");
    EXPECT_EQ(m_target.frames, 9);
}

// A program that ends while lines remain fails the run, naming the first line not run.
TEST_F(ScriptRunnerTest, RunStopsOnceTheProgramEndsAndFailsWhenLinesRemain) {
    m_target.endAfterFrames = 10;
    EXPECT_FALSE(run("wait 1\n\ntap 1 1\nwait 1"));
    EXPECT_EQ(m_runner.error(), "script:3: not run: the program ended at line 1");
    EXPECT_EQ(m_target.frames, 10);
    EXPECT_TRUE(m_target.touchEvents.empty());

    // The limit of 10 still holds, so the count and the flag are both reset. The tap uses 2 frames
    // and the program ends 8 frames into the last wait; no line remains, so the run succeeds.
    m_target.frames = 0;
    m_target.ended = false;
    EXPECT_TRUE(run("tap 1 1\nwait 1")) << "ending during the last line is the script's own end";
}

// Before the first frame nothing is on the screen: the shot says so instead of failing to write.
TEST_F(ScriptRunnerTest, AShotBeforeTheFirstFrameIsRefusedForWhatItIs) {
    EXPECT_FALSE(run("log first\nshot early"));
    EXPECT_EQ(m_runner.error(), "script:2: shot: nothing is drawn before the first frame; wait a frame first");
    EXPECT_TRUE(m_target.shots.empty());
    EXPECT_TRUE(run("wait 0.016\nshot later"));
}

TEST_F(ScriptRunnerTest, RunFileReadsTheScriptOrFails) {
    testing_support::ScratchDir scratch;
    std::string path = scratch.write("runner_script.tour", "# short\nwait 0.25\n");
    EXPECT_TRUE(m_runner.runFile(path)) << m_runner.error();
    EXPECT_EQ(m_target.frames, 15);

    // A file that cannot be read has no line to name, so the message starts with "script:" and no
    // number.
    EXPECT_FALSE(m_runner.runFile(path + ".missing"));
    EXPECT_EQ(m_runner.error(), "script: cannot read " + path + ".missing");
}

}  // namespace
