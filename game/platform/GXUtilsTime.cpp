// Wall-clock time on the engine clock, random numbers, click throttles, delayed tasks, first-run
// bookkeeping and the reset of all class-wide state.
#include <sys/time.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>

#include "engine/io/UserDefault.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "game/platform/GXUtils.h"
#include "game/platform/GXUtilsTimer.h"

namespace {

// Two flags make the first-run answer last for the whole first run: the second one records that a
// first start took place, and the first one is cleared only by a later start.
constexpr const char* kFirstRunKey = "isFirstRunAfterInstall";
constexpr const char* kFirstRunKey2 = "isFirstRunAfterInstall2";

struct TimeState {
    // Wall-clock milliseconds at the clock's zero, taken when a clock is first read, so time
    // follows the engine clock (exact on a manual clock) yet reads as real wall-clock time.
    const eng::Clock* offsetClock = nullptr;
    int64_t epochOffsetMs = 0;
    // The time of the last accepted click under each key, in milliseconds.
    std::map<std::string, int64_t> canClickTimes;
    bool started = false;
};

TimeState& timeState() {
    static TimeState s;
    return s;
}

int64_t systemMilliseconds() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return int64_t(now.tv_sec) * 1000 + int64_t(now.tv_usec) / 1000;
}

int64_t clockMilliseconds(const eng::Clock& clock) { return std::llround(clock.now() * 1000.0); }

std::string formatLocalTime(const char* format) {
    const time_t seconds = time_t(GXUtils::millisecond() / 1000);
    tm local{};
    localtime_r(&seconds, &local);
    char buffer[32];
    // strftime returns 0 when the text does not fit into the buffer, whose content is then
    // undefined, so the answer is "".
    return std::strftime(buffer, sizeof(buffer), format, &local) ? buffer : "";
}

}  // namespace

// Without an engine clock this is plain system time. With one, the offset is taken once per clock,
// so a later change of the system time does not show until the Director has another clock or the
// state is reset.
int64_t GXUtils::millisecond() {
    TimeState& s = timeState();
    const eng::Clock* clock = eng::Director::getInstance()->getClock();
    if (!clock) return systemMilliseconds();
    if (clock != s.offsetClock) {
        s.offsetClock = clock;
        s.epochOffsetMs = systemMilliseconds() - clockMilliseconds(*clock);
    }
    return s.epochOffsetMs + clockMilliseconds(*clock);
}

std::string GXUtils::getSystemYMDHMS() { return formatLocalTime("%Y%m%d%H%M%S"); }

std::string GXUtils::getSystemYMD() { return formatLocalTime("%Y%m%d"); }

// The seed has a resolution of one second: two calls within the same second start the same
// sequence.
void GXUtils::randomize() { srand48(long(millisecond() / 1000)); }

// For a positive n the result lies in 0 to n - 1. Zero is handled apart because the remainder
// would divide by it.
int GXUtils::randomInt(int n) { return n == 0 ? 0 : int(lrand48() % n); }

bool GXUtils::canClick(const std::string& key, int64_t interval) {
    const int64_t now = millisecond();
    auto& times = timeState().canClickTimes;
    auto it = times.find(key);
    if (it == times.end()) {
        times.emplace(key, now);
        return true;
    }
    // A refused click leaves the stored time alone, so steady tapping cannot prolong the wait.
    // With an interval of 500 and a click accepted at 1000, one at 1500 is refused and one at 1501
    // accepted.
    if (now - it->second <= interval) return false;
    it->second = now;
    return true;
}

std::string GXUtils::delayExecute(float seconds, GXDelayCallback callback) {
    return GXUtilsTimer::delayExecute(seconds, std::move(callback));
}

// Takes effect once until resetTimeState clears the mark; a repeated call would otherwise count as
// a second run and end the first-run state early.
void GXUtils::start() {
    if (timeState().started) return;
    timeState().started = true;
    GXUtilsTimer::shared();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // A missing key reads as true, which marks the first start. That start only clears the second
    // flag; from the next start on the first flag is cleared as well.
    if (store->getBoolForKey(kFirstRunKey2, true)) {
        store->setBoolForKey(kFirstRunKey2, false);
    } else {
        store->setBoolForKey(kFirstRunKey, false);
    }
    store->flush();
}

bool GXUtils::isFirstRunAfterInstall() { return eng::UserDefault::getInstance()->getBoolForKey(kFirstRunKey, true); }

// Drops the clock offset, the click times and the started mark together, so start() can run again.
void GXUtils::resetTimeState() { timeState() = TimeState(); }

void GXUtils::shutdown() {
    GXUtilsTimer::destroyShared();
    resetBridgeState();
    resetDeviceState();
    resetSoundState();
    resetTimeState();
    releaseLastScreenShot();
}
