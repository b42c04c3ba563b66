/*
 * Wraps the engine's scheduler around one shared, lazily created target, so that GXUtils tasks can
 * be found and cancelled by key. Static calls create the target when needed, while the member
 * calls schedule or unschedule on it. destroyShared cancels the tasks before it releases the
 * target, and a later call to shared() makes a new one.
 */
#include "game/platform/GXUtilsTimer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace {

constexpr const char* kAnswerKey = "onTimer";
constexpr const char* kDelayPrefix = "_utilsTimer";

}  // namespace

GXUtilsTimer* GXUtilsTimer::s_shared = nullptr;
int GXUtilsTimer::s_taskCounter = 0;

GXUtilsTimer* GXUtilsTimer::shared() {
    if (!s_shared) s_shared = new GXUtilsTimer();  // the creator's reference keeps it for the process
    return s_shared;
}

GXUtilsTimer* GXUtilsTimer::sharedIfExists() { return s_shared; }

void GXUtilsTimer::destroyShared() {
    if (!s_shared) return;
    // The scheduler may already be gone with the director; then so are the tasks.
    if (eng::Director* director = eng::Director::getInstanceIfExists()) {
        // Must come before the release, since the tasks are registered under this object's
        // pointer.
        director->getScheduler()->unscheduleAllForTarget(s_shared);
    }
    s_shared->release();
    s_shared = nullptr;
    // Numbering starts again at "_utilsTimer1"; the tasks that held the old keys are gone.
    s_taskCounter = 0;
}

eng::Scheduler* GXUtilsTimer::scheduler() { return eng::Director::getInstance()->getScheduler(); }

std::string GXUtilsTimer::delayExecute(float seconds, GXDelayCallback callback) {
    GXUtilsTimer* timer = shared();
    const std::string key = kDelayPrefix + std::to_string(++s_taskCounter);
    // With an empty callback nothing is scheduled, yet the counter has moved on and the caller
    // still gets a unique key.
    if (callback) scheduler()->scheduleOnce(std::move(callback), timer, seconds, key);
    return key;
}

void GXUtilsTimer::scheduleAnswerDelivery() {
    // The fixed key is what lets cancelAnswerDelivery find the task.
    scheduler()->scheduleOnce([](float dt) { GXUtils::onTimer(dt); }, this, 0.0f, kAnswerKey);
}

void GXUtilsTimer::cancelAnswerDelivery() { unschedule(kAnswerKey); }

void GXUtilsTimer::scheduleEveryFrame(const std::string& key, float delay, GXDelayCallback callback) {
    // The interval of 0 asks for a call on every tick; `delay` only postpones the first one.
    scheduler()->schedule(std::move(callback), this, 0.0f, eng::Scheduler::kRepeatForever, delay, false, key);
}

void GXUtilsTimer::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool GXUtilsTimer::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
