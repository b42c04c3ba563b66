#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "engine/skeleton/NamedTextures.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SkeletonRig.h"

namespace {

using testing_support::LogCapture;
using testing_support::SkeletonTest;

// Stands in for a texture registered under a page name: the atlas takes it as its page, and no
// GL is needed to make it (nothing here draws).
class PageStandIn : public eng::Texture2D {};

constexpr const char* kPage = "page.png";  // the page named by the rig's atlas

std::string nestedNode(const std::string& file) {
    return "{\"ctype\": \"ProjectNodeObjectData\", \"Name\": \"n\", \"FileData\": {\"Path\": \"" + file + "\"}}";
}

std::string skeletonNode(const std::string& json) {
    return "{\"ctype\": \"QNSpineObjectData\", \"Name\": \"s\", \"JsonFile\": {\"Path\": \"" + json + "\"}}";
}

// A current-format layout whose root holds `children` (nodes as JSON texts).
std::string layoutOf(const std::vector<std::string>& children) {
    std::string list;
    for (const std::string& child : children) list += (list.empty() ? "" : ",") + child;
    return "{\"Content\": {\"Content\": {\"ObjectData\": {\"ctype\": \"LayerObjectData\", \"Name\": \"root\","
           " \"Children\": [" + list + "]}}}}";
}

std::string layoutNesting(const std::vector<std::string>& nested) {
    std::vector<std::string> children;
    for (const std::string& file : nested) children.push_back(nestedNode(file));
    return layoutOf(children);
}

// Layouts and skeletons without pictures (no GL here), counting the preloader's notifications as
// the loading screen does. Frames run on the manual clock while the workers work in real time.
class PreloadTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        ASSERT_FALSE(m_files.path().empty());
        m_searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->addSearchPath(m_files.path(), true);
        m_page = new PageStandIn();
        eng::skel::NamedTextures::add(kPage, m_page);
        m_page->release();
        eng::EventDispatcher* events = m_director->getEventDispatcher();
        m_mainThread = std::this_thread::get_id();
        m_listeners.push_back(events->addCustomEventListener(
            GXLayerJsonPreload::kStartNotification, [this](eng::EventCustom* event) {
                ++m_starts;
                ++m_open[event->getUserData()];
            }));
        m_listeners.push_back(events->addCustomEventListener(
            GXLayerJsonPreload::kCompleteNotification, [this](eng::EventCustom* event) {
                ++m_completes;
                if (--m_open[event->getUserData()] < 0) ++m_completesWithoutStart;
                if (std::this_thread::get_id() != m_mainThread) ++m_completesOffMain;
            }));
    }
    void TearDown() override {
        for (eng::EventListenerCustom* listener : m_listeners) m_director->getEventDispatcher()->removeEventListener(listener);
        GXSkeletonDataCache::destroyInstance();
        eng::skel::NamedTextures::remove(kPage);
        eng::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        ManualClockTest::TearDown();
    }

    // Runs frames until every requested task has completed (bounded); false when some has not.
    bool finish() {
        for (int i = 0; i < 200000; ++i) {
            if (m_starts == m_completes && GXLayerJsonPreload::getInstance()->getTaskCount() == 0) return true;
            frame();
            std::this_thread::yield();  // the workers may be starved on a busy machine
        }
        return false;
    }

    std::string write(const std::string& name, const std::string& text) {
        m_files.write(name, text);
        return name;
    }
    void resetCounts() {
        m_starts = m_completes = m_completesOffMain = m_completesWithoutStart = 0;
        m_open.clear();
    }

    testing_support::ScratchDir m_files;
    std::vector<std::string> m_searchPaths;
    PageStandIn* m_page = nullptr;
    std::vector<eng::EventListenerCustom*> m_listeners;
    std::thread::id m_mainThread;
    int m_starts = 0;
    int m_completes = 0;
    int m_completesOffMain = 0;
    int m_completesWithoutStart = 0;
    std::map<void*, int> m_open;  // started minus completed, by user data
};

TEST_F(PreloadTest, EveryLayoutNestedOrNotIsATaskWithOneStartAndOneCompleteOnTheMainThread) {
    write("rig.json", SkeletonTest::kRigJson);
    write("rig.atlas", SkeletonTest::kRigAtlas);
    write("outer.json", layoutNesting({"left.json", "right.json", "left.json"}));  // left twice: one task
    write("left.json", layoutNesting({"leaf.json"}));
    write("right.json", layoutOf({skeletonNode("rig.json")}));
    write("leaf.json", layoutNesting({}));
    write("alone.json", layoutNesting({}));
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    int outerToken = 0;
    int aloneToken = 0;
    std::vector<std::string> called;
    auto callback = [&](const std::string& file, void* userData) {
        EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
        EXPECT_EQ(userData, file == "outer.json" ? static_cast<void*>(&outerToken) : &aloneToken);
        called.push_back(file);
    };
    preload->asyncPreload("outer.json", &outerToken, callback);
    preload->asyncPreload("alone.json", &aloneToken, callback);
    EXPECT_EQ(m_starts, 2);  // announced inside the calls
    EXPECT_EQ(preload->getTaskCount(), 2);
    EXPECT_EQ(m_completes, 0);
    ASSERT_TRUE(finish());
    // outer, left, right, leaf and alone; the nested ones carry no user data.
    EXPECT_EQ(m_starts, 5);
    EXPECT_EQ(m_completes, 5);
    EXPECT_EQ(m_completesOffMain, 0);
    EXPECT_EQ(m_completesWithoutStart, 0);
    EXPECT_EQ(m_open[&outerToken], 0);
    EXPECT_EQ(m_open[nullptr], 0);
    std::sort(called.begin(), called.end());
    EXPECT_EQ(called, (std::vector<std::string>{"alone.json", "outer.json"}));
    EXPECT_NE(GXSkeletonDataCache::getInstance()->getSkeletonData("rig.json"), nullptr) << "the nested skeleton";
    frames(10);
    EXPECT_EQ(m_completes, 5) << "nothing completes twice";
}

struct BadCase {
    const char* label;
    const char* file;   // requested; a skeleton when the atlas is given
    const char* atlas;
    int tasks;          // starts and completes it gives
    std::vector<const char*> logLines;  // a fragment of each line it logs, in order
};

TEST_F(PreloadTest, BadInputStillCompletesEveryTaskAndLogsWhatIsWrong) {
    write("corrupt.json", "{\"Content\": ");
    write("self.json", layoutNesting({"self.json"}));
    write("ping.json", layoutNesting({"pong.json"}));
    write("pong.json", layoutNesting({"ping.json"}));
    write("rig.json", SkeletonTest::kRigJson);
    write("lost.atlas", std::string("\nlost.png\nsize: 32, 32\n"));  // neither a file nor registered
    write("rig.atlas", SkeletonTest::kRigAtlas);
    write("broken.json", "{\"bones\": [");
    write("dressed.json", layoutOf({skeletonNode("nowhere/rig.json")}));  // its atlas is missing
    const BadCase kCases[] = {
        {"a missing layout", "absent.json", "", 1, {"absent.json"}},
        {"a corrupt layout", "corrupt.json", "", 1, {"corrupt.json"}},
        {"a layout nesting itself", "self.json", "", 1, {"layout nests itself, preloaded once: self.json"}},
        {"two layouts nesting each other", "ping.json", "", 2, {"layout nests itself, preloaded once: ping.json"}},
        {"an atlas naming a missing page", "rig.json", "lost.atlas", 1, {"missing page lost.png of lost.atlas"}},
        // The reader's line, then the skeleton cache's own two.
        {"a skeleton that does not parse", "broken.json", "rig.atlas", 1,
         {"broken.json: parse error", "create spine read skeleton data file error",
          "create spine data failed: broken.json, rig.atlas"}},
        {"a layout whose skeleton has no atlas", "dressed.json", "", 1, {"nowhere/rig.atlas"}},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.label);
        resetCounts();
        LogCapture log;
        if (*c.atlas) {
            GXLayerJsonPreload::getInstance()->asyncPreloadSpine(c.file, c.atlas, nullptr, nullptr);
        } else {
            GXLayerJsonPreload::getInstance()->asyncPreload(c.file, nullptr, nullptr);
        }
        ASSERT_TRUE(finish());
        frames(10);
        EXPECT_EQ(m_starts, c.tasks);
        EXPECT_EQ(m_completes, c.tasks);
        ASSERT_EQ(log.lines().size(), c.logLines.size()) << (log.lines().empty() ? "" : log.lines().front());
        for (size_t i = 0; i < c.logLines.size(); ++i)
            EXPECT_NE(log.lines()[i].find(c.logLines[i]), std::string::npos) << log.lines()[i];
        EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonDataCount(), 0u);
    }
}

TEST_F(PreloadTest, ASkeletonRequestCompletesOnlyOnceItsDataIsCached) {
    std::string json = write("rig.json", SkeletonTest::kRigJson);
    std::string atlas = write("rig.atlas", SkeletonTest::kRigAtlas);
    bool cachedAtCallback = false;
    int completesAtCallback = -1;
    LogCapture log;
    GXLayerJsonPreload::getInstance()->asyncPreloadSpine(json, atlas, nullptr, [&](const std::string& file, void*) {
        cachedAtCallback = GXSkeletonDataCache::getInstance()->getSkeletonData(file) != nullptr;
        completesAtCallback = m_completes;
    });
    EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonData(json), nullptr);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(cachedAtCallback);
    EXPECT_EQ(completesAtCallback, 0) << "the callback runs before the complete notification";
    EXPECT_EQ(m_completes, 1);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// Many requests from the main thread, some from inside completion callbacks, while both workers
// parse and put skeletons into the cache.
TEST_F(PreloadTest, ManyRequestsWhileBothWorkersRunAllComplete) {
    constexpr int kLayouts = 8;
    constexpr int kRounds = 25;
    // l_i names the skeleton rig_i and nests l_(i+1): a request of l_i is kLayouts - i tasks.
    for (int i = 0; i < kLayouts; ++i) {
        const std::string n = std::to_string(i);
        write("rig" + n + ".json", SkeletonTest::kRigJson);
        write("rig" + n + ".atlas", SkeletonTest::kRigAtlas);
        std::vector<std::string> children{skeletonNode("rig" + n + ".json")};
        if (i + 1 < kLayouts) children.push_back(nestedNode("l" + std::to_string(i + 1) + ".json"));
        write("l" + n + ".json", layoutOf(children));
    }
    auto tasksOf = [](const std::string& file) { return kLayouts - std::stoi(file.substr(1)); };
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    int expected = 0;
    int callbacks = 0;
    auto again = [&](const std::string& file, void*) {  // every third completion asks once more
        if (++callbacks % 3 != 0) return;
        preload->asyncPreload(file, nullptr, nullptr);
        expected += tasksOf(file);
    };
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kLayouts; ++i) {
            std::string file = "l" + std::to_string(i) + ".json";
            preload->asyncPreload(file, nullptr, again);
            expected += tasksOf(file);
        }
        GXSkeletonDataCache::getInstance()->addSkeletonDataAsync("rig0.json", "rig0.atlas", nullptr, nullptr);
        ++expected;
        frame();
    }
    ASSERT_TRUE(finish());
    EXPECT_EQ(callbacks, kLayouts * kRounds);
    EXPECT_EQ(m_starts, expected);
    EXPECT_EQ(m_completes, m_starts);
    EXPECT_EQ(m_completesOffMain, 0);
    EXPECT_EQ(m_completesWithoutStart, 0);
    EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonDataCount(), static_cast<size_t>(kLayouts));
}

}  // namespace

namespace {

// The process may end while both workers are busy and requests are still queued: the exit joins
// the workers without working through the queue, and nothing hangs or is reported.
TEST(GXLayerJsonPreloadExitTest, TheProcessEndsWhileTheWorkersAreBusy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string layout = std::string(ZARVELLE_SOURCE_DIR) + "/assets/game/json/p004_model_001.json";
    EXPECT_EXIT(
        {
            eng::FileUtils::getInstance();
            GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
            for (int i = 0; i < 500; ++i) preload->asyncPreload(layout, nullptr, nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
