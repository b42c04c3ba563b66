#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/app/GameNumber.h"
#include "game/platform/HostChannel.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchDir.h"

namespace eng {
class Node;
}

namespace app_test {

// Records the host requests that need no answer (action code and text).
class VoidRequests : public HostChannel {
public:
    void actionVoid(int code, const std::string& text) override { requests.push_back({code, text}); }
    void actionVoidCallback(int, int, const std::string&) override {}
    std::string actionRetString(int, const std::string&) override { return std::string(); }
    int countOf(int code) const;

    std::vector<std::pair<int, std::string>> requests;
};

// A scene the tests register: each build is counted; it may build nothing, and its asynchronous
// load may announce a number of preloads (which the test completes by hand).
struct FakeScene {
    static int builds;
    static void* lastData;
    static bool buildsNothing;
    static int preloadsToStart;   // start notifications its asynchronous load posts
    static eng::Node* lastBuilt;

    static eng::Node* create(void* data);
    static void asyncLoad();
    static void reset();
};

// A director on the manual clock at the game's design size, drawing on a real GL context, the
// game's assets, preferences in a scratch folder, host requests recorded; the game's class-wide
// state (loading, language, GXUtils, caches) dropped after each test.
class AppTest : public testing_support::GLTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames of 1/60 s until `done` holds, at most `limitSeconds`; the clock time then, or -1.
    double runUntil(const std::function<bool()>& done, double limitSeconds);
    double now() const;

public:  // also for the fake scene's asynchronous load
    static void postPreloadStart();
    static void postPreloadComplete();

protected:
    VoidRequests m_channel;
    testing_support::ScratchDir m_dir;
};

}  // namespace app_test
