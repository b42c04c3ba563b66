#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/render/TextureCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"

namespace {

// Many background loads at once on the texture cache's two decoding workers. The files are not
// pictures, so every load fails in its decode and nothing needs GL; each answer still comes
// once, on the main thread.
class TextureCacheThreadTest : public testing_support::ManualClockTest {
protected:
    void TearDown() override {
        eng::TextureCache::destroyInstance();
        ManualClockTest::TearDown();
    }
};

TEST_F(TextureCacheThreadTest, EveryBackgroundLoadIsAnsweredOnceOnTheMainThread) {
    constexpr int kFiles = 40;
    constexpr int kAsks = 3;  // each file asked for this many times
    testing_support::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    for (int i = 0; i < kFiles; ++i) dir.write("p" + std::to_string(i) + ".png", std::string(4096, char('a' + i % 26)));
    const std::thread::id mainThread = std::this_thread::get_id();
    testing_support::LogCapture log;  // keeps the failed decodes out of the output
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    int failures = 0;
    int offMain = 0;
    for (int ask = 0; ask < kAsks; ++ask) {
        for (int i = 0; i < kFiles; ++i) {
            cache->addImageAsync(
                dir.file("p" + std::to_string(i) + ".png"), [&](eng::Texture2D*) { ADD_FAILURE() << "not a picture"; },
                [&] {
                    ++failures;
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                });
        }
        frame();
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (cache->getPendingAsyncCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        frame();
        std::this_thread::yield();
    }
    EXPECT_EQ(failures, kFiles * kAsks);
    EXPECT_EQ(offMain, 0);
    frames(5);
    EXPECT_EQ(failures, kFiles * kAsks) << "nothing is answered twice";
}

}  // namespace
