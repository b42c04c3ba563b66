/*
 * Builds the nodes and recording listeners that the event tests work with. Each listener's
 * callbacks append a line to the fixture's shared log, and takeLog() hands that log over and
 * clears it, so a test alternates between sending input and taking the log. The callbacks point
 * back to the fixture, which therefore has to outlive any dispatch that reaches them.
 */
#include "tests/engine/events/EventsFixture.h"

#include <utility>

namespace events_test {

// The comma goes in front of each id but the first, so an empty list gives an empty string and a
// single touch has no separator.
std::string idsOf(const std::vector<eng::Touch*>& touches) {
    std::string ids;
    for (eng::Touch* touch : touches) {
        if (!ids.empty()) ids += ",";
        ids += std::to_string(touch->getId());
    }
    return ids;
}

eng::Node* EventsTest::addNode(const std::string& name, int z, eng::Node* parent) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    (parent ? parent : m_scene)->addChild(node, z);
    return node;
}

eng::EventListenerTouchOneByOne* EventsTest::makeTouchListener(const std::string& name, bool swallow,
                                                               Claim claim) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Holds its own copy of the name, since the callbacks run long after the caller's string may
    // be gone. Each callback below in turn keeps a copy of this lambda.
    auto record = [this, name](const char* phase, eng::Touch* touch) {
        m_log.push_back(name + " " + phase + " " + std::to_string(touch->getId()));
    };
    listener->onTouchBegan = [record, claim](eng::Touch* touch, eng::Event*) {
        // Recorded before the claim is asked, so a refused touch still leaves its "began" line.
        // The order tests depend on this.
        record("began", touch);
        return claim(touch);
    };
    listener->onTouchMoved = [record](eng::Touch* touch, eng::Event*) { record("moved", touch); };
    listener->onTouchEnded = [record](eng::Touch* touch, eng::Event*) { record("ended", touch); };
    listener->onTouchCancelled = [record](eng::Touch* touch, eng::Event*) { record("cancelled", touch); };
    return listener;
}

eng::EventListenerTouchOneByOne* EventsTest::listen(eng::Node* node, bool swallow, Claim claim) {
    // The node's name is read once, here; renaming the node later does not change what the
    // listener logs.
    auto* listener = makeTouchListener(node->getName(), swallow, std::move(claim));
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

eng::EventListenerTouchOneByOne* EventsTest::listenFixed(int priority, const std::string& name, bool swallow,
                                                         Claim claim) {
    auto* listener = makeTouchListener(name, swallow, std::move(claim));
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return listener;
}

eng::EventListenerTouchAllAtOnce* EventsTest::listenAll(const std::string& name, int priority,
                                                        eng::Node* node) {
    auto* listener = eng::EventListenerTouchAllAtOnce::create();
    // Makes one callback per phase. Only the pointer to the phase text is kept, so callers must
    // pass string literals or other text that outlives the listener.
    auto record = [this, name](const char* phase) {
        return [this, name, phase](const std::vector<eng::Touch*>& touches, eng::Event*) {
            // One line per call, not per touch: touches 0 and 1 beginning together give "name
            // began 0,1".
            m_log.push_back(name + " " + phase + " " + idsOf(touches));
        };
    };
    listener->onTouchesBegan = record("began");
    listener->onTouchesMoved = record("moved");
    listener->onTouchesEnded = record("ended");
    listener->onTouchesCancelled = record("cancelled");
    // A given node takes precedence, and the priority is then ignored.
    if (node) {
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    } else {
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    }
    return listener;
}

void EventsTest::tap(int id, const eng::Vec2& at) {
    m_input.handleTouchBegin(id, at);
    m_input.handleTouchEnd(id, at);
}

std::vector<std::string> EventsTest::takeLog() {
    std::vector<std::string> log;
    // Swapping with an empty vector hands over the lines without copying and leaves the member
    // empty for the next check.
    log.swap(m_log);
    return log;
}

}  // namespace events_test
