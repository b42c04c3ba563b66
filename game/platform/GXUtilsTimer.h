#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "game/platform/GXUtils.h"

namespace eng {
class Scheduler;
}

// The one scheduler target of GXUtils: delivers host answers on the next tick (onTimer), runs
// delayed tasks and volume fades. Created on first need and kept for the process.
class GXUtilsTimer : public eng::Ref {
public:
    static GXUtilsTimer* shared();           // created on first use
    static GXUtilsTimer* sharedIfExists();   // null until then
    static void destroyShared();             // unschedules its tasks and frees it

    // Runs callback once after `seconds`, under the key "_utilsTimer" + counter; returns the key.
    static std::string delayExecute(float seconds, GXDelayCallback callback);

    // Schedules GXUtils::onTimer once on the next tick (again: still once).
    void scheduleAnswerDelivery();
    void cancelAnswerDelivery();
    // A repeating per-frame task under `key`, starting after `delay`.
    void scheduleEveryFrame(const std::string& key, float delay, GXDelayCallback callback);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

private:
    GXUtilsTimer() = default;
    static eng::Scheduler* scheduler();

    static GXUtilsTimer* s_shared;
    static int s_taskCounter;
};
