/*
 * Checks that the lifecycle object passes on real changes of state and swallows repeats. A
 * recording application logs each callback it receives, and the tests compare that log with the
 * calls they made.
 */
#include "host/AppLifecycle.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class RecordingApp : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    // What the launch callback answers; a test sets it before calling launch.
    bool launchResult = true;
    std::vector<std::string> calls;
};

TEST(AppLifecycleTest, EachChangeReachesTheAppOnce) {
    RecordingApp app;
    host::AppLifecycle lifecycle(app);
    lifecycle.enterBackground();  // before launch: nothing to send away
    lifecycle.enterForeground();
    EXPECT_TRUE(lifecycle.launch());
    // Answers true again without a second launch entry in the log.
    EXPECT_TRUE(lifecycle.launch());
    lifecycle.enterForeground();  // already in front
    lifecycle.enterBackground();  // focus lost
    lifecycle.enterBackground();  // then minimised
    EXPECT_TRUE(lifecycle.isInBackground());
    lifecycle.enterForeground();  // restored
    lifecycle.enterForeground();  // then focused
    EXPECT_FALSE(lifecycle.isInBackground());
    lifecycle.enterBackground();
    // Ten lifecycle calls leave four entries.
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground", "background"}));
}

TEST(AppLifecycleTest, FailedLaunchIsRememberedAndNotRetried) {
    RecordingApp app;
    app.launchResult = false;
    host::AppLifecycle lifecycle(app);
    EXPECT_FALSE(lifecycle.launch());
    // A new attempt would now succeed, so the second false must be the remembered result.
    app.launchResult = true;
    EXPECT_FALSE(lifecycle.launch());
    EXPECT_EQ(app.calls, std::vector<std::string>{"launch"});
}

}  // namespace
