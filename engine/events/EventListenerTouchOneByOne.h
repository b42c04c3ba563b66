#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"

namespace eng {

class Event;
class Touch;

// Offered each finger on its own. onTouchBegan returns true to claim the finger; only a claimed
// finger is reported to onTouchMoved / onTouchEnded / onTouchCancelled, and it stays with this
// listener until it lifts. A swallowing listener keeps the fingers it claims from every listener
// after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();  // autoreleased

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    bool isSwallowTouches() const { return m_swallowTouches; }

    bool claims(const Touch* touch) const;  // the finger was claimed and has not lifted yet
    size_t getClaimedTouchCount() const { return m_claimedTouches.size(); }

    bool checkAvailable() const override;  // needs onTouchBegan

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

private:
    friend class EventDispatcher;

    EventListenerTouchOneByOne();
    void claim(Touch* touch);
    void unclaim(const Touch* touch);  // the finger lifted or the listener let go of it
    void onUnregistered() override { m_claimedTouches.clear(); }

    bool m_swallowTouches = false;
    std::vector<RefPtr<Touch>> m_claimedTouches;  // retained so a finished touch never matches a new one
};

}  // namespace eng
