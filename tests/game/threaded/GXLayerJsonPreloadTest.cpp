#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualClockFixture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/SkeletonRig.h"

namespace {

using testing_support::LogCapture;
using testing_support::SkeletonTest;

// A current-format layout whose root nests the layouts `nested`.
std::string layoutNesting(const std::vector<std::string>& nested) {
    std::string children;
    for (const std::string& file : nested) {
        if (!children.empty()) children += ",";
        children += "{\"ctype\": \"ProjectNodeObjectData\", \"Name\": \"n\", \"FileData\": {\"Path\": \"" + file + "\"}}";
    }
    return "{\"Content\": {\"Content\": {\"ObjectData\": {\"ctype\": \"LayerObjectData\", \"Name\": \"root\","
           " \"Children\": [" + children + "]}}}}";
}

// Layouts without pictures (no GL here), counting the preloader's notifications as the loading
// screen does. Frames run on the manual clock while the workers work in real time.
class PreloadTest : public testing_support::ManualClockTest {
protected:
    void SetUp() override {
        ManualClockTest::SetUp();
        m_searchPaths = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->addSearchPath(m_files.path(), true);
        eng::EventDispatcher* events = m_director->getEventDispatcher();
        m_mainThread = std::this_thread::get_id();
        m_listeners.push_back(events->addCustomEventListener(GXLayerJsonPreload::kStartNotification,
                                                             [this](eng::EventCustom*) { ++m_starts; }));
        m_listeners.push_back(events->addCustomEventListener(
            GXLayerJsonPreload::kCompleteNotification, [this](eng::EventCustom* event) {
                ++m_completes;
                m_completeUserData.push_back(event->getUserData());
                if (std::this_thread::get_id() != m_mainThread) ++m_completesOffMain;
            }));
    }
    void TearDown() override {
        for (eng::EventListenerCustom* listener : m_listeners) m_director->getEventDispatcher()->removeEventListener(listener);
        GXSkeletonDataCache::destroyInstance();
        eng::FileUtils::getInstance()->setSearchPaths(m_searchPaths);
        ManualClockTest::TearDown();
    }

    // Runs frames until every requested task has completed (bounded); false when some has not.
    bool finish() {
        for (int i = 0; i < 20000; ++i) {
            if (m_starts == m_completes && GXLayerJsonPreload::getInstance()->getTaskCount() == 0) return true;
            frame();
        }
        return false;
    }

    std::string write(const std::string& name, const std::string& text) {
        m_files.write(name, text);
        return name;
    }

    testing_support::ScratchDir m_files;
    std::vector<std::string> m_searchPaths;
    std::vector<eng::EventListenerCustom*> m_listeners;
    std::thread::id m_mainThread;
    int m_starts = 0;
    int m_completes = 0;
    int m_completesOffMain = 0;
    std::vector<void*> m_completeUserData;
};

TEST_F(PreloadTest, NestedLayoutsAreTasksOfTheirOwnWithMatchingNotifications) {
    write("outer.json", layoutNesting({"left.json", "right.json", "left.json"}));
    write("left.json", layoutNesting({"leaf.json"}));
    write("right.json", layoutNesting({}));
    write("leaf.json", layoutNesting({}));
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    int token = 0;
    std::vector<std::string> called;
    preload->asyncPreload("outer.json", &token, [&](const std::string& file, void* userData) {
        EXPECT_EQ(std::this_thread::get_id(), m_mainThread);
        EXPECT_EQ(userData, &token);
        called.push_back(file);
    });
    EXPECT_EQ(m_starts, 1);  // announced inside the call
    EXPECT_EQ(preload->getTaskCount(), 1);
    ASSERT_TRUE(finish());
    // outer, left, right and leaf: a layout nested twice in one file is one task.
    EXPECT_EQ(m_starts, 4);
    EXPECT_EQ(m_completes, 4);
    EXPECT_EQ(m_completesOffMain, 0);
    EXPECT_EQ(called, std::vector<std::string>{"outer.json"});
    EXPECT_EQ(std::count(m_completeUserData.begin(), m_completeUserData.end(), &token), 1);
}

struct BadCase {
    const char* label;
    const char* file;   // requested; a skeleton when the atlas is given
    const char* atlas;
    int tasks;          // starts and completes it gives
    const char* logLine;
    size_t logLines;
};

TEST_F(PreloadTest, BadInputStillCompletesEveryTaskWithOneLogLineEach) {
    write("corrupt.json", "{\"Content\": ");
    write("self.json", layoutNesting({"self.json"}));
    write("ping.json", layoutNesting({"pong.json"}));
    write("pong.json", layoutNesting({"ping.json"}));
    write("rig.json", SkeletonTest::kRigJson);
    write("rig.atlas", SkeletonTest::kRigAtlas);  // its page, page.png, is not there
    write("broken.json", "{\"bones\": [");
    write("broken.atlas", "rig\nsize: 2, 2\n");  // no page: a page name follows an empty line
    const BadCase kCases[] = {
        {"a missing layout", "absent.json", "", 1, "absent.json", 1},
        {"a corrupt layout", "corrupt.json", "", 1, "corrupt.json", 1},
        {"a layout nesting itself", "self.json", "", 1, "nests itself", 1},
        {"two layouts nesting each other", "ping.json", "", 2, "nests itself", 1},
        {"an atlas naming a missing page", "rig.json", "rig.atlas", 1, "missing page", 1},
        {"a skeleton that does not parse", "broken.json", "broken.atlas", 1, "broken.json", 1},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.label);
        m_starts = m_completes = 0;
        LogCapture log;
        if (*c.atlas) {
            GXLayerJsonPreload::getInstance()->asyncPreloadSpine(c.file, c.atlas, nullptr, nullptr);
        } else {
            GXLayerJsonPreload::getInstance()->asyncPreload(c.file, nullptr, nullptr);
        }
        ASSERT_TRUE(finish());
        EXPECT_EQ(m_starts, c.tasks);
        EXPECT_EQ(m_completes, c.tasks);
        EXPECT_EQ(log.count(c.logLine), 1u);
        EXPECT_EQ(log.lines().size(), c.logLines) << (log.lines().empty() ? "" : log.lines().back());
    }
}

TEST_F(PreloadTest, ASkeletonRequestCompletesOnlyOnceItsDataIsCached) {
    std::string json = write("rig.json", SkeletonTest::kRigJson);
    std::string atlas = write("rig.atlas", std::string(SkeletonTest::kRigAtlas).substr(1));  // no page line counted
    bool cachedAtCallback = false;
    LogCapture log;
    GXLayerJsonPreload::getInstance()->asyncPreloadSpine(json, atlas, nullptr, [&](const std::string& file, void*) {
        cachedAtCallback = GXSkeletonDataCache::getInstance()->getSkeletonData(file) != nullptr;
    });
    EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonData(json), nullptr);
    ASSERT_TRUE(finish());
    EXPECT_TRUE(cachedAtCallback);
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
        write("rig" + std::to_string(i) + ".json", SkeletonTest::kRigJson);
        write("rig" + std::to_string(i) + ".atlas", std::string(SkeletonTest::kRigAtlas).substr(1));
        std::string skeleton = "{\"ctype\": \"QNSpineObjectData\", \"Name\": \"s\", \"JsonFile\": {\"Path\": \"rig" +
                               std::to_string(i) + ".json\"}}";
        std::string nested = i + 1 < kLayouts ? ", {\"ctype\": \"ProjectNodeObjectData\", \"FileData\": {\"Path\": \"l" +
                                                    std::to_string(i + 1) + ".json\"}}"
                                              : "";
        write("l" + std::to_string(i) + ".json",
              "{\"Content\": {\"Content\": {\"ObjectData\": {\"ctype\": \"LayerObjectData\", \"Children\": [" + skeleton +
                  nested + "]}}}}");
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
        frame();
    }
    ASSERT_TRUE(finish());
    EXPECT_EQ(callbacks, kLayouts * kRounds);
    EXPECT_EQ(m_starts, expected);
    EXPECT_EQ(m_completes, m_starts);
    EXPECT_EQ(m_completesOffMain, 0);
    EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonDataCount(), static_cast<size_t>(kLayouts));
}

}  // namespace
