#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

namespace host {

// The state of the process at one moment of a frame, enough to tell a frame that worked from one
// that waited or was kept off the CPU.
struct FrameSample {
    double wallMs = 0.0;
    double threadCpuMs = 0.0;   // the main thread on the CPU
    double threadQueuedMs = 0.0; // the main thread ready to run and waiting for a CPU
    double processCpuMs = 0.0;  // every thread of the process (texture and layout workers, the GL driver's)
    long waits = 0;             // the main thread blocked (a lock, a condition, I/O, a sleep)
    long preemptions = 0;       // the main thread was runnable but the machine ran something else
    long pageReads = 0;         // page faults of the process that had to read from disk
    size_t textures = 0;        // in the texture cache
    size_t pendingLoads = 0;    // background texture loads asked for and not yet answered
    const std::type_info* scene = nullptr;  // what the running scene shows (its first child's class)
    bool loading = false;       // a change of scene is in progress

    static FrameSample now();   // on the main thread
};

// Logs every frame that takes longer than a threshold, as one line saying what the frame did
// and where the time went:
//   "slow frame 4711 at script line 812: 1520.3 ms (update and draw 1502.0 ms, GL finish 18.3 ms);
//    main thread on the CPU 20.1 ms, waiting for a CPU 1480.0 ms, blocked 20.2 ms (3 waits),
//    212 preemptions, 0 page reads; all threads on the CPU 61.0 ms; textures 120 -> 141, 2 loads
//    pending; scene P004, loading"
// Wall time = on the CPU + waiting for a CPU + blocked. A frame on the CPU most of the time did
// that much work; one that waited for a CPU was kept off it by the machine; one blocked waited
// for something (a lock, a condition, the GL driver's threads, I/O).
class SlowFrameLog {
public:
    static constexpr double kDefaultThresholdMs = 1000.0;

    explicit SlowFrameLog(double thresholdMs = kDefaultThresholdMs);  // 0 or less: logs nothing

    void frameStarted();
    void frameDrawn();  // update and draw are done; presenting the frame follows
    // Ends the frame; a slow one is logged, naming `where` (e.g. "script line 812").
    void frameEnded(const std::string& where);

    // The line for frame `frame` from its samples at the start, after the draw and at the end.
    static std::string describe(size_t frame, const std::string& where, const FrameSample& start,
                                const FrameSample& drawn, const FrameSample& end);

private:
    double m_thresholdMs;
    size_t m_frames = 0;
    FrameSample m_start;
    FrameSample m_drawn;  // only its wall time is taken
};

}  // namespace host
