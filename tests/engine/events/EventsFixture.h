#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Node.h"
#include "tests/support/ManualClockFixture.h"

namespace events_test {

// A running scene on the manual clock, touches driven through TouchInput, and listeners that write
// what they hear into one log as "name phase ids" (for example "front began 0").
class EventsTest : public testing_support::ManualClockTest {
public:  // used from the lambdas of case tables too
    using Claim = std::function<bool(eng::Touch*)>;

    static Claim claimAll() {
        return [](eng::Touch*) { return true; };
    }
    static Claim claimNone() {
        return [](eng::Touch*) { return false; };
    }
    static Claim claimId(int id) {
        return [id](eng::Touch* touch) { return touch->getId() == id; };
    }

    eng::EventDispatcher* dispatcher() const { return m_director->getEventDispatcher(); }

    // A node named `name` added to `parent` (the scene when null) with the given local z-order.
    eng::Node* addNode(const std::string& name, int z = 0, eng::Node* parent = nullptr);

    // A one-by-one listener logging under `name`; registered by the callers below.
    eng::EventListenerTouchOneByOne* makeTouchListener(const std::string& name, bool swallow, Claim claim);
    // Attached to the node, logging under the node's name.
    eng::EventListenerTouchOneByOne* listen(eng::Node* node, bool swallow = true, Claim claim = claimAll());
    eng::EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name, bool swallow = true,
                                                 Claim claim = claimAll());
    // An all-at-once listener with fixed priority `priority`, or attached to `node` when given.
    eng::EventListenerTouchAllAtOnce* listenAll(const std::string& name, int priority,
                                                eng::Node* node = nullptr);

    void tap(int id, const eng::Vec2& at = eng::Vec2(100.0f, 100.0f));

    std::vector<std::string> takeLog();  // the log so far, emptied

    eng::TouchInput m_input;
    std::vector<std::string> m_log;
};

// "0,1" for touches with ids 0 and 1.
std::string idsOf(const std::vector<eng::Touch*>& touches);

}  // namespace events_test
