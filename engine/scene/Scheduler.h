#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

using SchedulerFunc = std::function<void(float dt)>;

// Runs callbacks keyed by (target, key) on the main thread once per frame, driven by the
// director's update. Targets are opaque pointers (usually nodes); a paused target's callbacks
// keep their place and do not run. Callbacks may schedule and unschedule anything, themselves
// included, while running.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();
    // The most urgent priority, for the engine's own per-frame work (the action manager).
    static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs func every `interval` seconds (0 = every frame) after an initial `delay`, `repeat`
    // further times after the first run (kRepeatForever for no end). Scheduling an existing
    // (target, key) again updates its interval, repeat and delay.
    void schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key);
    void scheduleOnce(SchedulerFunc func, void* target, float delay, const std::string& key);

    // A per-frame update for target, run in ascending priority order (ties in order of arrival).
    void scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func);
    void unscheduleUpdate(void* target);

    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);   // timers and the update
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Queues func to run on the main thread at the start of the next update. Safe from any thread.
    void performFunctionInMainThread(std::function<void()> func);

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // One frame: queued main-thread functions, per-frame updates by priority, then timers.
    void update(float dt);

private:
    struct Timer;
    struct Update;
    struct TargetEntry;

    Timer* findTimer(const std::string& key, const void* target) const;
    Update* findUpdate(const void* target) const;
    void runTimer(Timer& timer, float dt);
    void runTimers(float dt);
    void runUpdates(float dt);
    void purgeRemoved();
    void drainMainThreadQueue();

    std::map<void*, TargetEntry> m_targets;            // timers and pause state per target
    std::vector<std::unique_ptr<Update>> m_updates;    // sorted by priority, then arrival
    uint64_t m_nextOrder = 0;
    uint64_t m_frame = 0;                              // counts updates; new timers wait one
    float m_timeScale = 1.0f;

    std::mutex m_queueMutex;
    std::vector<std::function<void()>> m_mainThreadQueue;
};

}  // namespace eng
