#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/NamedTextures.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SkeletonRig.h"

namespace {

// Loader threads add skeleton files to the cache at once, some the same files, some different.
TEST(GXSkeletonDataCacheThreadTest, EachFileEndsWithOneEntryThatEveryThreadGets) {
    constexpr int kThreads = 8;
    constexpr int kFiles = 4;
    testing_support::ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write("page.png", "not decoded: the cache reads no picture");
    const std::string atlas = dir.write("rig.atlas", testing_support::SkeletonTest::kRigAtlas);
    std::vector<std::string> files;
    for (int f = 0; f < kFiles; ++f)
        files.push_back(dir.write("rig" + std::to_string(f) + ".json", testing_support::SkeletonTest::kRigJson));
    eng::FileUtils::getInstance();  // made on the main thread, as at launch
    GXSkeletonDataCache* cache = GXSkeletonDataCache::getInstance();

    std::mutex gateMutex;
    std::condition_variable gate;
    bool open = false;
    // What each thread got back: (file, data) for every call.
    std::vector<std::vector<std::pair<std::string, GXSkeletonData*>>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            {
                std::unique_lock<std::mutex> lock(gateMutex);
                gate.wait(lock, [&] { return open; });
            }
            // Every thread asks for its own file first, then for all of them in its own order.
            auto& mine = seen[static_cast<size_t>(t)];
            const std::string& own = files[static_cast<size_t>(t % kFiles)];
            mine.emplace_back(own, cache->addSkeletonData(own, atlas));
            for (int i = 0; i < kFiles; ++i) {
                const std::string& file = files[static_cast<size_t>((t + i) % kFiles)];
                mine.emplace_back(file, cache->addSkeletonData(file, atlas));
                mine.emplace_back(file, cache->getSkeletonData(file));
            }
        });
    }
    {
        std::lock_guard<std::mutex> lock(gateMutex);
        open = true;
    }
    gate.notify_all();
    for (std::thread& thread : threads) thread.join();

    EXPECT_EQ(cache->getSkeletonDataCount(), static_cast<size_t>(kFiles));
    for (const std::string& file : files) {
        GXSkeletonData* entry = cache->getSkeletonData(file);
        ASSERT_TRUE(entry) << file;
        EXPECT_EQ(entry->getReferenceCount(), 1u);  // held by the cache alone
    }
    for (int t = 0; t < kThreads; ++t) {
        for (const auto& answer : seen[static_cast<size_t>(t)])
            EXPECT_EQ(answer.second, cache->getSkeletonData(answer.first)) << answer.first << ", thread " << t;
    }
    GXSkeletonDataCache::destroyInstance();
}

// Background loads go through the layout preloader and answer on the main thread, in a later
// frame, for new, missing and cached files alike.
class PageStandIn : public eng::Texture2D {};  // a page registered by name, made without GL

class GXSkeletonDataCacheAsyncTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        eng::RefPtr<PageStandIn> page(new PageStandIn());
        page->release();
        eng::skel::NamedTextures::add("page.png", page.get());
    }
    void TearDown() override {
        GXSkeletonDataCache::destroyInstance();
        eng::skel::NamedTextures::remove("page.png");
        ManualClockTest::TearDown();
    }
    // Frames until `count` answers came (bounded by wall time: a busy machine may starve the workers).
    void waitFor(const std::vector<std::string>& answers, size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (answers.size() < count && std::chrono::steady_clock::now() < deadline) {
            frame();
            std::this_thread::yield();
        }
    }
};

TEST_F(GXSkeletonDataCacheAsyncTest, CallbacksComeOnTheMainThreadAfterTheLoad) {
    testing_support::ScratchDir dir;
    const std::string atlas = dir.write("rig.atlas", testing_support::SkeletonTest::kRigAtlas);
    const std::string json = dir.write("rig.json", testing_support::SkeletonTest::kRigJson);
    GXSkeletonDataCache* cache = GXSkeletonDataCache::getInstance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> answers;
    int token = 7;
    int preloadTasks = 0;
    eng::EventListenerCustom* starts = m_director->getEventDispatcher()->addCustomEventListener(
        GXLayerJsonPreload::kStartNotification, [&](eng::EventCustom*) { ++preloadTasks; });
    auto callback = [&](const std::string& file, const std::string& atlasFile, void* userData) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        EXPECT_EQ(atlasFile, atlas);
        EXPECT_EQ(userData, &token);
        answers.push_back(file + (cache->getSkeletonData(file) ? " loaded" : " missing"));
    };
    cache->addSkeletonDataAsync(json, atlas, &token, callback);
    cache->addSkeletonDataAsync(dir.file("none.json"), atlas, &token, callback);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(preloadTasks, 2) << "each is a preload task";
    waitFor(answers, 2);
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{dir.file("none.json") + " missing", json + " loaded"}));
    answers.clear();
    cache->addSkeletonDataAsync(json, atlas, &token, callback);  // cached: still not inside the call
    EXPECT_TRUE(answers.empty());
    waitFor(answers, 1);
    EXPECT_EQ(answers, (std::vector<std::string>{json + " loaded"}));
    m_director->getEventDispatcher()->removeEventListener(starts);
}

}  // namespace

namespace {

// Measuring a page without a size line needs its texture, which a loader thread must not load.
TEST_F(GXSkeletonDataCacheAsyncTest, AnAtlasPageWithoutASizeLineFailsOffTheMainThread) {
    const std::string text = "\npage.png\nred\n  xy: 0, 0\n  size: 16, 16\n";
    testing_support::LogCapture log;
    bool made = true;
    std::thread loader([&] { made = eng::skel::Atlas::createFromText(text, "", "sizeless") != nullptr; });
    loader.join();
    EXPECT_FALSE(made);
    EXPECT_EQ(log.count("D/eng: atlas: sizeless:3: page without a size line read off the main thread: page.png"), 1u);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
