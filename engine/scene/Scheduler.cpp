/*
 * Keeps two sets of callbacks, named timers grouped by target and one per-frame update per target,
 * and runs both from update(). Each frame drains the queued functions, calls the updates in
 * priority order, runs the timers that are due, and only then erases entries. Unscheduling merely
 * sets a removed flag, so the objects and pointers in use by a running loop stay valid until that
 * last step. Lookups skip flagged entries, which lets a key be scheduled anew within the same
 * frame. Only the main-thread queue is guarded by a mutex; the rest expects a single thread.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

// Intervals below this run once per frame, like interval 0.
constexpr double kMinimumInterval = 1e-6;

}  // namespace

struct Scheduler::Timer {
    SchedulerFunc func;
    std::string key;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned executed = 0;
    double elapsed = 0.0;
    uint64_t createdInFrame = 0;
    bool removed = false;
};

struct Scheduler::Update {
    void* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    SchedulerFunc func;
    bool paused = false;
    bool removed = false;
};

struct Scheduler::TargetEntry {
    std::vector<std::unique_ptr<Timer>> timers;
    bool paused = false;
};

// Defaulted here, where Timer, Update and TargetEntry are complete, because destroying the
// unique_ptr members needs the full types.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// ---- timers ----

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!func || key.empty()) {
        engineLog("schedule", "needs a callback and a key");
        return;
    }
    // A live timer is changed in place: its executed count and elapsed time carry on, and the
    // paused argument is not applied.
    if (Timer* existing = findTimer(key, target)) {
        existing->interval = interval;
        existing->repeat = repeat;
        existing->delay = delay;
        existing->func = std::move(func);
        return;
    }
    // emplace leaves an existing entry alone, so the paused argument counts only when the entry is
    // new; later timers share the entry's state.
    auto inserted = m_targets.emplace(target, TargetEntry{});
    if (inserted.second) inserted.first->second.paused = paused;
    auto timer = std::make_unique<Timer>();
    timer->func = std::move(func);
    timer->key = key;
    timer->interval = std::max(0.0f, interval);
    timer->delay = std::max(0.0f, delay);
    timer->repeat = repeat;
    timer->createdInFrame = m_frame;
    inserted.first->second.timers.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc func, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(func), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerFunc func, void* target, float delay, const std::string& key) {
    schedule(std::move(func), target, 0.0f, 0, delay, false, key);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto it = m_targets.find(const_cast<void*>(target));
    if (it == m_targets.end()) return nullptr;
    for (const auto& timer : it->second.timers) {
        if (!timer->removed && timer->key == key) return timer.get();
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(key, target)) timer->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

// ---- per-frame updates ----

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, SchedulerFunc func) {
    if (Update* existing = findUpdate(target)) {
        if (existing->priority == priority) {
            existing->func = std::move(func);
            return;
        }
        // The list is sorted by priority, so a new priority needs a new position: the old update
        // is flagged and another inserted.
        existing->removed = true;
    }
    auto update = std::make_unique<Update>();
    update->target = target;
    update->priority = priority;
    update->order = ++m_nextOrder;
    update->func = std::move(func);
    update->paused = paused;
    // upper_bound lands after equal priorities, which keeps arrival order: adding 0 to 0, 0, 5
    // gives index 2.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                     [](int p, const std::unique_ptr<Update>& u) { return p < u->priority; });
    m_updates.insert(position, std::move(update));
}

Scheduler::Update* Scheduler::findUpdate(const void* target) const {
    for (const auto& update : m_updates) {
        if (!update->removed && update->target == target) return update.get();
    }
    return nullptr;
}

void Scheduler::unscheduleUpdate(void* target) {
    if (Update* update = findUpdate(target)) update->removed = true;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        for (auto& timer : it->second.timers) timer->removed = true;
    }
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& entry : m_targets) {
        for (auto& timer : entry.second.timers) timer->removed = true;
    }
    for (auto& update : m_updates) update->removed = true;
}

// ---- pausing ----

void Scheduler::pauseTarget(void* target) {
    // Pausing only marks what is already scheduled; with neither timers nor an update, the call
    // leaves no trace for later schedules.
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
    if (Update* update = findUpdate(target)) update->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
    if (Update* update = findUpdate(target)) update->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = m_targets.find(const_cast<void*>(target));
    if (it != m_targets.end()) return it->second.paused;
    const Update* update = findUpdate(target);
    return update && update->paused;
}

// ---- main-thread queue ----

void Scheduler::performFunctionInMainThread(std::function<void()> func) {
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_mainThreadQueue.push_back(std::move(func));
}

void Scheduler::drainMainThreadQueue() {
    std::vector<std::function<void()>> queue;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Swapping under the lock lets the functions run without it, so they can queue more
        // without deadlock; those wait for the next update.
        queue.swap(m_mainThreadQueue);
    }
    for (auto& func : queue) func();
}

// ---- the frame ----

void Scheduler::update(float dt) {
    // Advanced before any callback runs, so a timer made during this frame carries this number and
    // is skipped until the next.
    ++m_frame;
    dt *= m_timeScale;
    drainMainThreadQueue();
    runUpdates(dt);
    runTimers(dt);
    purgeRemoved();
}

void Scheduler::runUpdates(float dt) {
    // Index loop: callbacks may add updates; those sorted in ahead of the cursor wait a frame.
    std::vector<Update*> snapshot;
    snapshot.reserve(m_updates.size());
    // The snapshot holds raw pointers: inserting may move the unique_ptrs but not the objects they
    // own. Flags are checked just before each call, since an earlier callback may have set them.
    for (auto& update : m_updates) snapshot.push_back(update.get());
    for (Update* update : snapshot) {
        if (!update->removed && !update->paused) update->func(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Targets and timers are only marked during the frame and erased afterwards, so pointers
    // into the map stay valid even when callbacks schedule or unschedule.
    std::vector<void*> targets;
    targets.reserve(m_targets.size());
    for (auto& entry : m_targets) targets.push_back(entry.first);
    for (void* target : targets) {
        auto it = m_targets.find(target);
        if (it == m_targets.end()) continue;
        // The size and the pause flag are read again each pass because a callback may append
        // timers or pause its target.
        for (size_t i = 0; i < it->second.timers.size(); ++i) {
            if (it->second.paused) break;
            Timer* timer = it->second.timers[i].get();
            if (!timer->removed && timer->createdInFrame != m_frame) runTimer(*timer, dt);
        }
    }
}

void Scheduler::runTimer(Timer& timer, float dt) {
    // Per-frame timers run at most once a frame; interval timers catch up on a long frame.
    bool perFrame = timer.interval < kMinimumInterval;
    timer.elapsed += dt;
    while (!timer.removed) {
        // The delay replaces the interval for the first run only. With interval 0.5, no delay and
        // dt 1.2, a new endless timer runs twice and keeps 0.2 in elapsed.
        double wait = timer.executed == 0 && timer.delay > 0.0 ? timer.delay : timer.interval;
        if (timer.elapsed + kTimeEpsilon < wait) return;
        timer.elapsed = perFrame ? 0.0 : std::max(0.0, timer.elapsed - wait);
        ++timer.executed;
        // repeat counts the runs after the first, so 2 gives three runs and 0 gives one. Flagging
        // before the call lets the callback schedule the same key as a fresh timer.
        if (timer.repeat != kRepeatForever && timer.executed > timer.repeat) timer.removed = true;
        // Copy: the callback may reschedule this key and replace the function it runs in.
        SchedulerFunc func = timer.func;
        func(perFrame ? dt : static_cast<float>(wait));
        if (perFrame) return;
    }
}

void Scheduler::purgeRemoved() {
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        auto& timers = it->second.timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& t) { return t->removed; }),
                     timers.end());
        // An entry left without timers is erased, and its pause state goes with it.
        it = timers.empty() ? m_targets.erase(it) : std::next(it);
    }
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& u) { return u->removed; }),
                    m_updates.end());
}

}  // namespace eng
