/*
 * Drives eng::Scheduler with made-up frame times and checks which callbacks run, on which frame
 * and in what order. Each test builds its own scheduler and moves time forward by calling
 * update(), so results do not depend on a real clock. Targets are addresses of local ints used
 * purely as identities; a keyed timer is looked up by its key and target together. Callbacks
 * capture locals by reference, and those locals are read back once the frames have run.
 */
#include "engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs the scheduler frame by frame and records on which frames (1-based) a callback ran.
struct FrameLog {
    std::vector<int> frames;
    int current = 0;
};

void runFrames(eng::Scheduler& scheduler, FrameLog& log, int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) {
        // Counted before update(), so a callback running inside it logs the number of its own
        // frame.
        ++log.current;
        scheduler.update(dt);
    }
}

}  // namespace

TEST(Scheduler, FiresOnTheExpectedFrames) {
    struct Case {
        const char* name;
        float interval;
        // Runs after the first one: 2 gives three runs, 0 gives one.
        unsigned repeat;
        float delay;
        std::vector<int> expected;
    };
    // Without a delay the first run waits a full interval, so 0.1 s fires at frame 6. With one,
    // the first run comes when the delay ends: 0.25 s is frame 15, then 6 frames later 21.
    const Case cases[] = {
        // Timers scheduled between frames start with the next frame.
        {"per frame, three runs", 0.0f, 2, 0.0f, {1, 2, 3}},
        // 0.5 s is exactly 30 frames of 1/60 s despite float rounding.
        {"one shot after half a second", 0.0f, 0, 0.5f, {30}},
        {"every 0.1 s, four runs", 0.1f, 3, 0.0f, {6, 12, 18, 24}},
        {"delay then interval", 0.1f, 1, 0.25f, {15, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scheduler scheduler;
        FrameLog log;
        int target = 0;
        scheduler.schedule([&](float) { log.frames.push_back(log.current); }, &target, c.interval, c.repeat,
                           c.delay, false, "timer");
        // 40 frames go past the last expected run, so a surplus run would show in the log.
        runFrames(scheduler, log, 40);
        EXPECT_EQ(log.frames, c.expected);
        EXPECT_FALSE(scheduler.isScheduled("timer", &target));
    }
}

TEST(Scheduler, LongFrameCatchesUpIntervalTimers) {
    eng::Scheduler scheduler;
    int target = 0;
    std::vector<float> passed;
    scheduler.schedule([&](float dt) { passed.push_back(dt); }, &target, 0.1f, false, "tick");
    scheduler.update(0.0f);
    // 0.35 s holds three whole intervals of 0.1 s. Each run is passed the interval, not the length
    // of the frame.
    scheduler.update(0.35f);
    EXPECT_EQ(passed.size(), 3u);
    for (float dt : passed) EXPECT_FLOAT_EQ(dt, 0.1f);
}

TEST(Scheduler, UnscheduleInsideCallbackStopsOnlyThatTimer) {
    eng::Scheduler scheduler;
    int target = 0;
    int selfRuns = 0;
    int otherRuns = 0;
    scheduler.schedule(
        [&](float) {
            ++selfRuns;
            scheduler.unschedule("self", &target);
        },
        &target, 0.0f, false, "self");
    scheduler.schedule([&](float) { ++otherRuns; }, &target, 0.0f, false, "other");
    for (int i = 0; i < 4; ++i) scheduler.update(kFrame);
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(otherRuns, 4);
}

TEST(Scheduler, UnscheduleAllForTargetInsideCallbackAndRescheduleSameKey) {
    eng::Scheduler scheduler;
    int target = 0;
    std::vector<std::string> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back("first");
            // This removes the running callback, which still uses its captures on the next line,
            // so the function must stay alive until it returns.
            scheduler.unscheduleAllForTarget(&target);
            scheduler.schedule([&](float) { calls.push_back("second"); }, &target, 0.0f, false, "key");
        },
        &target, 0.0f, false, "key");
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    // The replacement waits for the next frame: three frames give three calls, not four.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "second"}));
}

TEST(Scheduler, PausedTargetKeepsItsTimersAndResumes) {
    eng::Scheduler scheduler;
    int target = 0;
    int runs = 0;
    scheduler.schedule([&](float) { ++runs; }, &target, 0.0f, false, "tick");
    scheduler.scheduleUpdate(&target, 0, false, [&](float) { ++runs; });
    scheduler.update(kFrame);
    scheduler.update(kFrame);
    // Two callbacks on each of two frames.
    EXPECT_EQ(runs, 4);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    scheduler.update(kFrame);
    EXPECT_EQ(runs, 4);
    scheduler.resumeTarget(&target);
    scheduler.update(kFrame);
    // Only the resumed frame adds its two runs; the paused one is not made up.
    EXPECT_EQ(runs, 6);
}

TEST(Scheduler, UpdatesRunInPriorityOrderThenArrival) {
    eng::Scheduler scheduler;
    int a = 0, b = 0, c = 0, d = 0;
    std::vector<char> order;
    scheduler.scheduleUpdate(&a, 5, false, [&](float) { order.push_back('a'); });
    scheduler.scheduleUpdate(&b, -1, false, [&](float) { order.push_back('b'); });
    scheduler.scheduleUpdate(&c, 5, false, [&](float) { order.push_back('c'); });
    scheduler.scheduleUpdate(&d, eng::Scheduler::kPrioritySystem, false, [&](float) { order.push_back('d'); });
    scheduler.update(kFrame);
    // Lower priorities run first; a and c tie at 5 and keep the order they were scheduled in.
    EXPECT_EQ(order, (std::vector<char>{'d', 'b', 'a', 'c'}));
}

TEST(Scheduler, MainThreadQueueTakesPostsFromManyThreads) {
    eng::Scheduler scheduler;
    int total = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&scheduler, &total] {
            // Workers only queue the increments. They run inside update() on the test's thread, so
            // the plain int needs no lock.
            for (int i = 0; i < 250; ++i) scheduler.performFunctionInMainThread([&total] { ++total; });
        });
    }
    for (auto& worker : workers) worker.join();
    EXPECT_EQ(total, 0);  // nothing runs before the frame
    scheduler.update(kFrame);
    EXPECT_EQ(total, 1000);
}

TEST(Scheduler, RejectsCallsWithoutKeyOrFunction) {
    eng::Scheduler scheduler;
    int target = 0;
    scheduler.schedule(nullptr, &target, 0.0f, false, "key");
    scheduler.schedule([](float) {}, &target, 0.0f, false, "");
    EXPECT_FALSE(scheduler.isScheduled("key", &target));
    EXPECT_FALSE(scheduler.isScheduled("", &target));
}
