/*
 * Creates one-by-one touch listeners and keeps the list of fingers each has claimed. Entries are
 * matched by object, not by finger id, and hold a reference to the touch until unclaim() or
 * unregistration drops it.
 */
#include "engine/events/EventListenerTouchOneByOne.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new (std::nothrow) EventListenerTouchOneByOne();
    if (listener) listener->autorelease();
    return listener;
}

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TouchOneByOne, std::string()) {}

bool EventListenerTouchOneByOne::claims(const Touch* touch) const {
    return std::any_of(m_claimedTouches.begin(), m_claimedTouches.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

bool EventListenerTouchOneByOne::checkAvailable() const {
    // The other callbacks are optional: without onTouchBegan no finger could be claimed.
    if (onTouchBegan) return true;
    engineLog("EventListenerTouchOneByOne", "onTouchBegan is not set");
    return false;
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // Claiming twice leaves one entry, so getClaimedTouchCount() counts distinct fingers.
    if (!claims(touch)) m_claimedTouches.emplace_back(touch);
}

void EventListenerTouchOneByOne::unclaim(const Touch* touch) {
    m_claimedTouches.erase(
        std::remove_if(m_claimedTouches.begin(), m_claimedTouches.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; }),
        m_claimedTouches.end());
}

}  // namespace eng
