/*
 * Logs a line for each frame that takes longer than a threshold and splits its time by cause. The
 * calls must come in the order frameStarted, frameDrawn, frameEnded: the first and last take full
 * samples, the middle one notes just the time. CPU times and wait counts are running totals, so
 * describe works with differences. A threshold of zero or less turns sampling off, though frames
 * are still counted.
 */
#include "host/SlowFrameLog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <typeinfo>

#include <cxxabi.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"

namespace host {

namespace {

double cpuMs(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1000.0 + double(time.tv_nsec) / 1e6;
}

double wallNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The scheduler's account of the main thread: nanoseconds on a CPU, then waiting on a run queue.
// The file is opened once (on the main thread, whose file it names) and read again in place, so a
// frame pays one read, not an open and a close.
double queuedMs() {
    // If the file cannot be opened or read the result is zero, and time spent queued then shows up
    // as blocked in the report.
    static const int stat = open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (stat < 0) return 0.0;
    char text[96];
    ssize_t length = pread(stat, text, sizeof text - 1, 0);
    if (length <= 0) return 0.0;
    text[length] = '\0';
    unsigned long long running = 0;
    unsigned long long queued = 0;
    return std::sscanf(text, "%llu %llu", &running, &queued) == 2 ? double(queued) / 1e6 : 0.0;
}

// Reports the type of the scene's first child when it has one, otherwise of the scene itself. Type
// information outlives the objects, so a sample stays usable after its scene is destroyed.
const std::type_info* sceneShown() {
    eng::Director* director = eng::Director::getInstanceIfExists();
    eng::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (!scene) return nullptr;
    const std::vector<eng::Node*>& children = scene->getChildren();
    return children.empty() ? &typeid(*scene) : &typeid(*children.front());
}

std::string className(const std::type_info* type) {
    if (!type) return "none";
    int status = 0;
    // The demangled name is allocated with malloc, hence free as the deleter. If demangling fails,
    // the raw type name is returned.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type->name();
}

}  // namespace

// Must run on the thread being measured, since the CPU, queue and switch figures belong to the
// calling thread. Page reads and processCpuMs cover the whole process.
FrameSample FrameSample::now() {
    FrameSample sample;
    sample.wallMs = wallNowMs();
    sample.threadCpuMs = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    sample.threadQueuedMs = queuedMs();
    sample.processCpuMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    rusage thread{};
    if (getrusage(RUSAGE_THREAD, &thread) == 0) {
        sample.waits = thread.ru_nvcsw;
        sample.preemptions = thread.ru_nivcsw;
    }
    rusage process{};
    if (getrusage(RUSAGE_SELF, &process) == 0) sample.pageReads = process.ru_majflt;
    if (eng::TextureCache* cache = eng::TextureCache::getInstanceIfExists()) {
        sample.textures = cache->getTextureCount();
        sample.pendingLoads = cache->getPendingAsyncCount();
    }
    sample.scene = sceneShown();
    sample.loading = Loading::s_isLoading;
    return sample;
}

SlowFrameLog::SlowFrameLog(double thresholdMs) : m_thresholdMs(thresholdMs) {}

void SlowFrameLog::frameStarted() {
    ++m_frames;
    if (m_thresholdMs > 0.0) m_start = FrameSample::now();
}

void SlowFrameLog::frameDrawn() {
    // The other fields of m_drawn are never filled in, so describe may use only its wall time.
    if (m_thresholdMs > 0.0) m_drawn.wallMs = wallNowMs();
}

void SlowFrameLog::frameEnded(const std::string& where) {
    if (m_thresholdMs <= 0.0) return;
    FrameSample end = FrameSample::now();
    if (end.wallMs - m_start.wallMs <= m_thresholdMs) return;
    eng::engineLog("host", describe(m_frames, where, m_start, m_drawn, end));
}

std::string SlowFrameLog::describe(size_t frame, const std::string& where, const FrameSample& start,
                                   const FrameSample& drawn, const FrameSample& end) {
    const std::string scene = className(start.scene) + (end.scene == start.scene ? "" : " -> " + className(end.scene));
    const double wall = end.wallMs - start.wallMs;
    const double cpu = end.threadCpuMs - start.threadCpuMs;
    const double queued = end.threadQueuedMs - start.threadQueuedMs;
    char line[600];
    // Blocked time is what remains: 40 ms of wall time with 15 on the CPU and 5 queued leaves 20.
    // The clocks are read one after another, so the remainder can dip below zero and is held at
    // zero. Text beyond the buffer is cut off.
    std::snprintf(line, sizeof line,
                  "slow frame %zu%s%s: %.1f ms (update and draw %.1f ms, GL finish %.1f ms); main thread on the CPU "
                  "%.1f ms, waiting for a CPU %.1f ms, blocked %.1f ms (%ld waits), %ld preemptions, %ld page reads; "
                  "all threads on the CPU %.1f ms; textures %zu -> %zu, %zu loads pending; scene %s%s",
                  frame, where.empty() ? "" : " at ", where.c_str(), wall, drawn.wallMs - start.wallMs,
                  end.wallMs - drawn.wallMs, cpu, queued, std::max(0.0, wall - cpu - queued), end.waits - start.waits,
                  end.preemptions - start.preemptions, end.pageReads - start.pageReads,
                  end.processCpuMs - start.processCpuMs, start.textures, end.textures, end.pendingLoads, scene.c_str(),
                  start.loading || end.loading ? ", loading" : "");
    return line;
}

}  // namespace host
