/*
 * Sends key presses and named custom events through the dispatcher and checks who hears them and
 * in which order. Key listeners and touch listeners write to the fixture's log, as do some custom
 * ones; the test of user data keeps its own list, because it compares pointers. The later tests
 * mix the kinds of listener to show that removing one type, or disabling one listener, leaves the
 * others working.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "tests/engine/events/EventsFixture.h"
#include "tests/support/LogCapture.h"

namespace events_test {
namespace {

using Log = std::vector<std::string>;
using Key = eng::EventKeyboard::KeyCode;

class KeyboardAndCustom : public EventsTest {
public:
    // Returns the listener unregistered, so a test can choose its priority or replace a callback
    // first.
    eng::EventListenerKeyboard* listenKeys(const std::string& name) {
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](Key key, eng::Event*) { record(name, "pressed", key); };
        listener->onKeyReleased = [this, name](Key key, eng::Event*) { record(name, "released", key); };
        return listener;
    }
    void record(const std::string& name, const char* what, Key key) {
        // Only the two keys that matter to the tests get a name; Enter, for example, is logged as
        // "other".
        const char* keyName = key == Key::Back ? "back" : key == Key::Menu ? "menu" : "other";
        m_log.push_back(name + " " + what + " " + keyName);
    }
    void send(Key key, bool pressed) {
        // The event lives on the stack for this one dispatch, so a listener must not keep the
        // pointer it is given.
        eng::EventKeyboard event(key, pressed);
        dispatcher()->dispatchEvent(&event);
    }
};

TEST_F(KeyboardAndCustom, KeysReachListenersInPriorityOrder) {
    eng::Node* toolbar = addNode("toolbar");
    dispatcher()->addEventListenerWithSceneGraphPriority(listenKeys("toolbar"), toolbar);
    // Added after the toolbar's listener but called before it: a negative priority precedes the
    // scene graph and a positive one follows it.
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("dialog"), -1);
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("scene"), 1);
    struct Case {
        Key key;
        bool pressed;
        const char* expected;
    };
    const Case cases[] = {
        {Key::Back, true, "pressed back"},
        {Key::Back, false, "released back"},
        {Key::Menu, true, "pressed menu"},
        {Key::Enter, false, "released other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        send(c.key, c.pressed);
        const std::string what = c.expected;
        EXPECT_EQ(takeLog(), (Log{"dialog " + what, "toolbar " + what, "scene " + what}));
    }
}

TEST_F(KeyboardAndCustom, AListenerWithOnlyOneCallbackIgnoresTheOtherPhase) {
    auto* listener = eng::EventListenerKeyboard::create();
    // onKeyPressed stays unset, so the press below must pass without a call and without a log
    // line.
    listener->onKeyReleased = [this](Key key, eng::Event*) { record("only", "released", key); };
    dispatcher()->addEventListenerWithFixedPriority(listener, 1);
    send(Key::Back, true);
    send(Key::Back, false);
    EXPECT_EQ(takeLog(), (Log{"only released back"}));
}

TEST_F(KeyboardAndCustom, StopPropagationKeepsTheBackKeyFromLaterListeners) {
    // A modal dialog takes the back key; the scene under it must not also go back.
    auto* dialog = listenKeys("dialog");
    // Replaces only the release callback that listenKeys() installed. The press still reaches both
    // listeners, and the release stops at the dialog, which runs first because of its -1.
    dialog->onKeyReleased = [this](Key key, eng::Event* event) {
        record("dialog", "released", key);
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithFixedPriority(dialog, -1);
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("scene"), 1);
    send(Key::Back, true);
    send(Key::Back, false);
    EXPECT_EQ(takeLog(), (Log{"dialog pressed back", "scene pressed back", "dialog released back"}));
}

TEST_F(KeyboardAndCustom, CustomEventsGoByNameWithTheirUserData) {
    std::vector<std::pair<std::string, void*>> heard;
    auto listenTo = [&](const std::string& name, const std::string& who) {
        // The list is captured by reference because the callback appends to it, and the label by
        // copy because the parameter is gone by the time an event arrives.
        return dispatcher()->addCustomEventListener(name, [&heard, who](eng::EventCustom* event) {
            heard.emplace_back(who + ":" + event->getEventName(), event->getUserData());
        });
    };
    int loaded = 3;
    std::string layout = "P004";
    ASSERT_NE(listenTo("preload.started", "a"), nullptr);
    ASSERT_NE(listenTo("preload.done", "a"), nullptr);
    ASSERT_NE(listenTo("preload.done", "b"), nullptr);

    // Passes the address of a local, and the expected list holds the same address: the pointer
    // must arrive unchanged, whatever it points to.
    dispatcher()->dispatchCustomEvent("preload.done", &loaded);
    eng::EventCustom started("preload.started", &layout);
    // An event built by hand takes the general dispatch call and must reach the same listeners as
    // the shortcut that takes a name.
    dispatcher()->dispatchEvent(&started);
    dispatcher()->dispatchCustomEvent("nobody.listens");
    using Heard = std::vector<std::pair<std::string, void*>>;
    EXPECT_EQ(
        heard,
        (Heard{{"a:preload.done", &loaded}, {"b:preload.done", &loaded}, {"a:preload.started", &layout}}));

    heard.clear();
    // Removes both listeners of that name and leaves the one for "preload.started". That one then
    // hears a dispatch without user data and gets a null pointer.
    dispatcher()->removeCustomEventListeners("preload.done");
    dispatcher()->dispatchCustomEvent("preload.done", &loaded);
    dispatcher()->dispatchCustomEvent("preload.started");
    EXPECT_EQ(heard, (Heard{{"a:preload.started", nullptr}}));
}

TEST_F(KeyboardAndCustom, CustomListenerNeedsANameAndACallback) {
    testing_support::LogCapture log;
    EXPECT_EQ(eng::EventListenerCustom::create("", [](eng::EventCustom*) {}), nullptr);
    EXPECT_EQ(dispatcher()->addCustomEventListener("name", nullptr), nullptr);
    // Creating a listener directly and going through the dispatcher report a refusal with the same
    // text, so the two calls add up to 2.
    EXPECT_EQ(log.count("EventListenerCustom: an event name and a callback are needed"), 2u);
}

TEST_F(KeyboardAndCustom, RemovalByTypeLeavesOtherTypesAlone) {
    dispatcher()->addEventListenerWithFixedPriority(listenKeys("keys"), 1);
    dispatcher()->addCustomEventListener("a", [this](eng::EventCustom*) { m_log.push_back("custom a"); });
    dispatcher()->addCustomEventListener("b", [this](eng::EventCustom*) { m_log.push_back("custom b"); });
    listenFixed(1, "touch", true);
    // Fires one event of each kind and takes the log, so every check shows exactly which listeners
    // are left at that point.
    auto fireAll = [this]() {
        send(Key::Back, true);
        dispatcher()->dispatchCustomEvent("a");
        dispatcher()->dispatchCustomEvent("b");
        tap(0);
        return takeLog();
    };
    // Takes away the listeners of both custom names at once, while keys and touches are still
    // heard.
    dispatcher()->removeEventListenersForType(eng::EventListener::Type::Custom);
    EXPECT_EQ(fireAll(), (Log{"keys pressed back", "touch began 0", "touch ended 0"}));
    dispatcher()->removeEventListenersForType(eng::EventListener::Type::TouchOneByOne);
    EXPECT_EQ(fireAll(), (Log{"keys pressed back"}));
    dispatcher()->removeAllEventListeners();
    // The key listener was the last one left, so now all four inputs pass unheard.
    EXPECT_EQ(fireAll(), Log{});
}

TEST_F(KeyboardAndCustom, DisabledListenersAndADisabledDispatcherDeliverNothing) {
    auto* keys = listenKeys("keys");
    dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    auto* touch = listenFixed(1, "touch", true);

    // Switches off this listener alone; the touch listener keeps receiving.
    keys->setEnabled(false);
    send(Key::Menu, true);
    tap(0);
    EXPECT_EQ(takeLog(), (Log{"touch began 0", "touch ended 0"}));

    keys->setEnabled(true);
    // The key listener is enabled again before the dispatcher is switched off, so the silence that
    // follows can only come from the dispatcher.
    dispatcher()->setEnabled(false);
    send(Key::Menu, true);
    tap(0);
    EXPECT_EQ(takeLog(), Log{});
    // Disabling is not removal: both listeners stay registered and need no second registration.
    EXPECT_TRUE(keys->isRegistered());
    EXPECT_TRUE(touch->isRegistered());

    dispatcher()->setEnabled(true);
    send(Key::Menu, true);
    // Just the new key press is heard. The key and the tap sent while the dispatcher was off are
    // lost, not delivered late.
    EXPECT_EQ(takeLog(), (Log{"keys pressed menu"}));
}

}  // namespace
}  // namespace events_test
