/*
 * Runs eng::FileUtils against real files in temporary directories: resolving names through search
 * paths, caching the answers, reading and writing, handling directories, and finding the writable
 * folder. The fixture rebuilds the singleton around its tests, so search paths and cached
 * resolutions set by one do not reach the next. A typical test writes files through ScratchDir,
 * asks for them by relative name and compares the answer with root.file(). Where a call is
 * expected to fail, a LogCapture opened beforehand counts the lines it logs.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/io/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchDir.h"

using eng::FileUtils;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// A fresh FileUtils whose resource root is a new temporary directory.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops whatever instance is left from before, so the new one starts without its paths or
        // cache. The pointer must be fetched after this call, or it would refer to the destroyed
        // object.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(root.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // As a member it is destroyed after TearDown() has run, so it outlives the FileUtils that uses
    // it as root.
    ScratchDir root;
    // Not owned here: TearDown() ends its life through destroyInstance().
    FileUtils* files = nullptr;
};

using testing_support::ScopedEnv;

}  // namespace

TEST_F(FileUtilsTest, SearchPathsResolveInOrderAndReresolveWhenChanged) {
    ScratchDir elsewhere;
    // Four files share one name and differ in content, so the text read back tells which folder
    // won.
    root.write("a.txt", "root");
    root.write("zh-cn/a.txt", "zh");
    root.write("common/a.txt", "common");
    elsewhere.write("a.txt", "absolute");

    struct Case {
        std::vector<std::string> paths;
        std::string expected;
    };
    const Case cases[] = {
        {{}, "root"},
        {{"common"}, "common"},  // the trailing "/" is optional
        {{"zh-cn/", "common/"}, "zh"},
        {{"common/", "zh-cn/"}, "common"},
        {{"missing/", "zh-cn/"}, "zh"},
        {{elsewhere.path(), "zh-cn/"}, "absolute"},
        {{"nothing-here/"}, "root"},  // the root is always searched last
    };
    // Each case asks for the same name right after the previous one: a stale cache would show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Replaces the whole list and must drop earlier answers with it: between the third and
        // fourth case only the order changes, and the same name has to go from "zh" to "common".
        files->setSearchPaths(c.paths);
        EXPECT_EQ(files->getStringFromFile("a.txt"), c.expected);
    }

    files->setSearchPaths({"common/"});
    files->addSearchPath("zh-cn/", true);  // a language folder goes in front
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"zh-cn/", "common/"}));
    EXPECT_EQ(files->getStringFromFile("a.txt"), "zh");
    // Without the flag the path is appended, so zh-cn/ is still searched first and a.txt resolves
    // as before.
    files->addSearchPath("elsewhere-not-used/");
    EXPECT_EQ(files->getSearchPaths().back(), "elsewhere-not-used/");
    EXPECT_EQ(files->fullPathForFilename("a.txt"), root.file("zh-cn/a.txt"));
}

TEST_F(FileUtilsTest, ResolutionIsCachedUntilSearchPathsOrRootChange) {
    root.write("b.txt", "root");
    files->setSearchPaths({"zh-cn/"});
    // This lookup finds nothing in zh-cn/ and falls back to the root. It also fills the cache,
    // which the next steps depend on.
    ASSERT_EQ(files->fullPathForFilename("b.txt"), root.file("b.txt"));

    // A file appearing in a folder searched earlier is not seen: the answer is cached.
    root.write("zh-cn/b.txt", "zh");
    EXPECT_EQ(files->fullPathForFilename("b.txt"), root.file("b.txt"));
    // Forgets the answers but keeps the search paths, so the next lookup tries zh-cn/ again and
    // finds the new file.
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("b.txt"), root.file("zh-cn/b.txt"));

    root.write("common/b.txt", "common");
    // b.txt has just been cached as zh-cn/b.txt; adding a path must drop that answer too, or
    // common/ would be ignored.
    files->addSearchPath("common/", true);
    EXPECT_EQ(files->fullPathForFilename("b.txt"), root.file("common/b.txt"));

    // Misses are not cached: a file written later (saved data) is found at once.
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    root.write("late.txt", "late");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), root.file("late.txt"));

    ScratchDir otherRoot;
    otherRoot.write("common/b.txt", "other root");
    // Relative search paths follow the root: common/ now means the folder in otherRoot. The list
    // itself survives the change, since otherRoot has b.txt only below common/ and a search of the
    // bare root would miss it.
    files->setDefaultResourceRootPath(otherRoot.path());
    EXPECT_EQ(files->getStringFromFile("b.txt"), "other root");
}

// Four threads look up 50 names in 20 rounds each while the main thread keeps changing the list.
// Both candidate files exist throughout, so a lookup may fall before or after a change, but it
// must return one of the two complete paths. An empty or mixed answer counts as wrong.
TEST_F(FileUtilsTest, WorkersResolveWhileTheMainThreadChangesSearchPaths) {
    const int kNames = 50;
    for (int i = 0; i < kNames; ++i) {
        root.write("f" + std::to_string(i), "root");
        root.write("zh-cn/f" + std::to_string(i), "zh");
    }
    // Atomic because the workers share it; the expectation itself is checked once, after they have
    // finished.
    std::atomic<int> wrong{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < kNames; ++i) {
                    std::string name = "f" + std::to_string(i);
                    std::string path = files->fullPathForFilename(name);
                    if (path != root.file(name) && path != root.file("zh-cn/" + name)) ++wrong;
                }
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        // Each round makes two changes, so the list alternates between {"zh-cn/"} and empty, and
        // either answer can be the current one.
        files->addSearchPath("zh-cn/", true);
        files->setSearchPaths({});
    }
    // The workers hold references to locals and use the fixture's FileUtils, so they must end
    // before this body returns and TearDown() destroys it.
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(wrong.load(), 0);
}

// Names read from files may go down into folders, never up or to the root.
TEST(FileUtilsPaths, ContainedRelativePathsHaveNoParentPartAndNoRoot) {
    // Only a whole component equal to ".." is refused: "..a.png" and "a..b/c" pass, while "a/.."
    // and "a//../b" do not. "a/../b.png" is refused too, although it would end up inside the
    // folder.
    const std::pair<const char*, bool> cases[] = {
        {"a.png", true},   {"pages/a.png", true}, {"./a.png", true},      {"..a.png", true},
        {"a..b/c", true},  {"", false},           {"/etc/a.png", false},  {"..", false},
        {"../a.png", false}, {"a/../b.png", false}, {"a/..", false},      {"a//../b", false},
    };
    for (const auto& [path, contained] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileUtils::isContainedRelativePath(path), contained);
    }
}

TEST_F(FileUtilsTest, MissingFilesGiveEmptyResultsAndOneLogLine) {
    LogCapture log;
    EXPECT_EQ(files->fullPathForFilename("nope.png"), "");
    EXPECT_TRUE(files->getDataFromFile("nope.png").empty());
    EXPECT_EQ(files->getStringFromFile("nope.png"), "");
    EXPECT_TRUE(files->getValueMapFromFile("nope.png").empty());
    // One line for each of the four calls: a reader that reported both the failed lookup and the
    // failed read would break this count.
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_EQ(log.count("nope.png"), 4u);

    log.clear();
    EXPECT_FALSE(files->isFileExist("nope.png"));  // probing is silent
    // -1 means missing, as distinct from 0 for an empty file. This is silent as well, because the
    // count below leaves room for the empty name alone.
    EXPECT_EQ(files->getFileSize("nope.png"), -1);
    EXPECT_EQ(files->fullPathForFilename("/no/such/file"), "/no/such/file");  // absolute: as given
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_EQ(log.lines().size(), 1u);  // only the empty name
}

TEST_F(FileUtilsTest, ReadsAndWritesBinaryDataWhole) {
    std::vector<uint8_t> bytes;
    for (int round = 0; round < 3; ++round) {
        // Three runs of all 256 byte values and a final zero make 769 bytes. Zeros at the start,
        // inside and at the end expose code that stops at a NUL or trims one.
        for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b));
    }
    bytes.push_back(0);
    ASSERT_TRUE(files->writeDataToFile(bytes, root.file("blob.bin")));

    EXPECT_EQ(files->getDataFromFile("blob.bin"), bytes);
    EXPECT_EQ(files->getFileSize("blob.bin"), static_cast<long>(bytes.size()));
    // The string must be built by length: the first byte is zero, so reading up to a terminator
    // would give an empty text.
    std::string text = files->getStringFromFile("blob.bin");
    EXPECT_EQ(std::vector<uint8_t>(text.begin(), text.end()), bytes);

    // An empty file is a valid result: no data, size 0 and, unlike a missing file, no log line.
    ASSERT_TRUE(files->writeStringToFile("", root.file("empty.bin")));
    LogCapture log;
    EXPECT_TRUE(files->getDataFromFile("empty.bin").empty());
    EXPECT_EQ(files->getFileSize("empty.bin"), 0);
    EXPECT_TRUE(log.lines().empty());

    // Writing does not create the parent folder; it fails with one line that names the path.
    EXPECT_FALSE(files->writeStringToFile("x", root.file("no-such-dir/file.txt")));
    EXPECT_EQ(log.count("no-such-dir/file.txt"), 1u);
}

TEST_F(FileUtilsTest, ManagesDirectoriesAndFiles) {
    ASSERT_TRUE(files->createDirectory(root.file("a/b/c")));
    EXPECT_TRUE(files->isDirectoryExist(root.file("a/b/c")));
    EXPECT_TRUE(files->isDirectoryExist("a/b"));  // searched like files
    EXPECT_FALSE(files->isFileExist("a/b"));      // a directory is not a file
    ASSERT_TRUE(files->writeStringToFile("x", root.file("a/b/x.txt")));
    ASSERT_TRUE(files->writeStringToFile("z", root.file("a/b/.hidden")));

    // Entries come back as full paths in name order, hidden ones included, with a "/" after
    // directories. The dot sorts before letters, so .hidden leads.
    EXPECT_EQ(
        files->listFiles("a/b"),
        (std::vector<std::string>{root.file("a/b/.hidden"), root.file("a/b/c/"), root.file("a/b/x.txt")}));

    // Puts x.txt into the cache, so the rename has a stale answer to drop.
    ASSERT_EQ(files->fullPathForFilename("a/b/x.txt"), root.file("a/b/x.txt"));
    ASSERT_TRUE(files->renameFile(root.file("a/b/x.txt"), root.file("a/b/y.txt")));
    EXPECT_FALSE(files->isFileExist("a/b/x.txt"));  // the cached resolution was dropped
    EXPECT_EQ(files->getStringFromFile("a/b/y.txt"), "x");
    ASSERT_TRUE(files->removeFile(root.file("a/b/y.txt")));
    EXPECT_FALSE(files->isFileExist("a/b/y.txt"));

    // The folder is not empty: a/b still holds c/ and .hidden, so the whole tree has to go.
    ASSERT_TRUE(files->removeDirectory(root.file("a")));
    EXPECT_FALSE(files->isDirectoryExist("a"));

    LogCapture log;
    // With the tree gone, each of these four calls fails and logs one line, listFiles() included,
    // though its empty list alone would look like an empty folder.
    EXPECT_FALSE(files->removeDirectory(root.file("a")));
    EXPECT_FALSE(files->removeFile(root.file("a/b/y.txt")));
    EXPECT_FALSE(files->renameFile(root.file("none"), root.file("other")));
    EXPECT_TRUE(files->listFiles("a").empty());
    EXPECT_EQ(log.lines().size(), 4u);
}

TEST(FileUtilsExtension, IsTheLowerCasedSuffixOfTheLastComponent) {
    // The dot is looked for in the last component, so the one in "folder.d/readme" does not count,
    // and the last dot wins: "archive.tar.gz" gives ".gz". A name ending in a dot gives ".", so a
    // non-empty result need not contain letters.
    const std::pair<const char*, const char*> cases[] = {
        {"pictures/Girl.PNG", ".png"},
        {"archive.tar.gz", ".gz"},
        {"folder.d/readme", ""},
        {"noextension", ""},
        {"", ""},
        {"trailing.", "."},
    };
    for (const auto& [path, extension] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileUtils::getFileExtension(path), extension);
    }
}

// The environment is read at the time of the call: XDG_DATA_HOME first, then .local/share below
// HOME. Both blocks ask the same instance, so an answer remembered from the first would fail the
// second.
TEST_F(FileUtilsTest, WritablePathLivesUnderTheUserDataFolderAndIsCreated) {
    {
        ScopedEnv dataHome("XDG_DATA_HOME", root.file("data").c_str());
        EXPECT_EQ(files->getWritablePath(), root.file("data/zarvelle/"));
        EXPECT_TRUE(files->isDirectoryExist(root.file("data/zarvelle")));
    }
    {
        ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", root.path().c_str());
        EXPECT_EQ(files->getWritablePath(), root.file(".local/share/zarvelle/"));
    }
    // An explicit path takes the place of the environment lookup; it gains the trailing "/" and
    // the folder is created.
    files->setWritablePath(root.file("custom"));
    EXPECT_EQ(files->getWritablePath(), root.file("custom/"));
    EXPECT_TRUE(files->isDirectoryExist(root.file("custom")));
}
