/*
 * Delays the rating check after a session start or resume by handing the scheduler one-shot
 * callbacks, both of which end in checkRating. The callbacks hold a bare this, so the destructor
 * has to remove them.
 */
#include "game/app/SessionTimer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "game/config/CommonTemplate.h"
#include "game/platform/GXUtils.h"

namespace {

constexpr const char* kStorePageKey = "Google:THIS_APP_STORE_URL";

}  // namespace

SessionTimer::~SessionTimer() {
    if (eng::Director* director = eng::Director::getInstanceIfExists()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

void SessionTimer::sessionStart() {
    // Interval 0 and repeat 0 with a delay of 2 s make a single call; the separate keys keep start
    // and resume apart.
    eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { onSessionStartTimer(dt); }, this, 0.0f,
                                                           0, kDelaySeconds, false, kStartKey);
}

void SessionTimer::sessionResume() {
    eng::Director::getInstance()->getScheduler()->schedule([this](float dt) { onSessionResumeTimer(dt); }, this, 0.0f,
                                                           0, kDelaySeconds, false, kResumeKey);
}

void SessionTimer::onSessionStartTimer(float) { checkRating(); }

void SessionTimer::onSessionResumeTimer(float) { checkRating(); }

void SessionTimer::checkRating() {
    CommonTemplate* storePage = CommonTemplate::Tem(kStorePageKey);
    // Without a store page record the check still runs, with an empty URL.
    GXUtils::checkRatingOnStartup(nullptr, "", storePage ? storePage->Value : std::string(), false);
}
