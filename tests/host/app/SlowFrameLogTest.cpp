/*
 * Checks the log line for slow frames in two ways. Hand-made samples taken at a frame's start,
 * after drawing and at its end go straight to SlowFrameLog::describe, so the whole text can be
 * compared. Real frames then go through frameStarted, frameDrawn and frameEnded in that order, to
 * see which thresholds lead to a line.
 */
#include "host/SlowFrameLog.h"

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"

namespace host_test {

// These types stand in a named namespace because the log prints the scene's type with its
// namespace, and the expected lines contain that text.
struct HomeScreen {};
struct LoadingScreen {};

}  // namespace host_test

namespace {

using host::FrameSample;
using host::SlowFrameLog;

FrameSample sample(double wall, double cpu, double queued, long waits, const std::type_info* scene, bool loading) {
    FrameSample s;
    s.wallMs = wall;
    s.threadCpuMs = cpu;
    s.threadQueuedMs = queued;
    s.waits = waits;
    // The remaining counters are derived from waits and cpu, so a case stays short yet its
    // differences can be told apart. Waits going from 4 to 5 give 10 preemptions and textures 94
    // -> 95.
    s.preemptions = waits * 10;
    s.processCpuMs = cpu * 2.0;
    s.textures = 90 + size_t(waits);
    s.pendingLoads = size_t(waits);
    s.scene = scene;
    s.loading = loading;
    return s;
}

TEST(SlowFrameLogTest, TheLineSplitsTheWallTimeIntoWorkWaitingForACpuAndBlocking) {
    const std::type_info* home = &typeid(host_test::HomeScreen);
    const std::type_info* loading = &typeid(host_test::LoadingScreen);
    struct Case {
        const char* name;
        FrameSample start, drawn, end;
        const char* line;
    };
    // Blocked time is what remains of the wall time. In the first case 369000 ms pass, of which 80
    // - 50 = 30 are on the CPU and 368900 - 10 = 368890 are queued, leaving 80. In the second,
    // 1520 - 1490 - 20 leaves 10. The middle sample only splits the wall time into drawing and GL
    // finish; its zero counters and null scene leave no trace in the line.
    const Case cases[] = {
        {"kept off the CPU by the machine", sample(1000.0, 50.0, 10.0, 4, home, false),
         sample(369000.0, 0.0, 0.0, 0, nullptr, false), sample(370000.0, 80.0, 368900.0, 5, home, false),
         "slow frame 7 at script line 812: 369000.0 ms (update and draw 368000.0 ms, GL finish 1000.0 ms); main "
         "thread on the CPU 30.0 ms, waiting for a CPU 368890.0 ms, blocked 80.0 ms (1 waits), 10 preemptions, 0 "
         "page reads; all threads on the CPU 60.0 ms; textures 94 -> 95, 5 loads pending; scene "
         "host_test::HomeScreen"},
        {"the change of scene that builds the next one", sample(0.0, 0.0, 0.0, 0, loading, true),
         sample(1500.0, 0.0, 0.0, 0, nullptr, false), sample(1520.0, 1490.0, 20.0, 3, home, false),
         "slow frame 7 at script line 812: 1520.0 ms (update and draw 1500.0 ms, GL finish 20.0 ms); main thread "
         "on the CPU 1490.0 ms, waiting for a CPU 20.0 ms, blocked 10.0 ms (3 waits), 30 preemptions, 0 page "
         "reads; all threads on the CPU 2980.0 ms; textures 90 -> 93, 3 loads pending; scene "
         "host_test::LoadingScreen -> host_test::HomeScreen, loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SlowFrameLog::describe(7, "script line 812", c.start, c.drawn, c.end), c.line);
    }
}

TEST(SlowFrameLogTest, OnlyFramesOverTheThresholdAreLogged) {
    struct Case {
        double thresholdMs;
        size_t lines;
    };
    // A frame here lasts a few microseconds: taking the samples alone reads the scheduler's account.
    const Case cases[] = {{0.0, 0}, {1e9, 0}, {1e-6, 1}};
    // A threshold of 0 turns the log off, 1e9 ms is far longer than the frame, and 1e-6 ms is a
    // single nanosecond, which the frame exceeds.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thresholdMs);
        testing_support::LogCapture log;
        SlowFrameLog frames(c.thresholdMs);
        frames.frameStarted();
        frames.frameDrawn();
        frames.frameEnded("script line 3");
        EXPECT_EQ(log.count("D/eng: host: slow frame 1 at script line 3: "), c.lines);
    }
}

}  // namespace
