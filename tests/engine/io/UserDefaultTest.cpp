/*
 * Tests UserDefault, a singleton store of typed preferences, through its file on disk: values are
 * set, flushed and read again by a new instance. The file path and the before-rename hook are set
 * through static calls, so the fixture points the path at a temporary folder before each test and
 * resets both afterwards. Besides plain round trips, the tests cover what can go wrong around a
 * save: a stored file that does not read, a missing folder, and a stop between writing the
 * temporary file and renaming it over the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::FileUtils;
using eng::UserDefault;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// Preferences kept in a fresh temporary file; reload() reads them back as a new launch would.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        // Set before the first getInstance(), so the new instance loads this test's file and not
        // the default one.
        UserDefault::setFilePath(path);
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        // An empty path means the default file in the writable folder. The hook is cleared as
        // well, since one left in place would make flushes in the next test fail.
        UserDefault::setFilePath("");
        UserDefault::setBeforeRenameHook(nullptr);
        // FileUtils goes too, because a test may have given it a writable path inside its own
        // temporary folder.
        FileUtils::destroyInstance();
    }

    // Destroying the instance throws away whatever was not flushed, so the new one knows only what
    // is on disk. Pointers from earlier calls are dead afterwards, which is why tests that go on
    // using prefs assign the result to it.
    UserDefault* reload() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    ScratchDir dir;
    // Must stay declared after dir: members are initialised in declaration order, and this one
    // calls dir.file().
    const std::string path = dir.file("prefs.xml");
};

// Carries the path from stopBeforeRename(), a free function without access to the fixture, to the
// test that checks it.
std::string s_stoppedTempPath;

// Sorted because a directory iterator promises no order; the names come without their folder.
std::vector<std::string> filesIn(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Called once the temporary file is written and before it is renamed. Returning false makes
// flush() give up there, which leaves the disk as a crash at that moment would.
bool stopBeforeRename(const std::string& tempPath) {
    s_stoppedTempPath = tempPath;
    return false;
}

}  // namespace

TEST_F(UserDefaultTest, EveryTypeSurvivesAFlushAndReload) {
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_EQ(prefs->getFilePath(), path);
    prefs->setBoolForKey("isFirstRunAfterInstall", false);
    prefs->setBoolForKey("youmaobing", true);
    prefs->setIntegerForKey("LanguageType", 1);
    prefs->setIntegerForKey("lowest", INT_MIN);
    prefs->setFloatForKey("volume", 0.1f);
    prefs->setDoubleForKey("third", 1.0 / 3.0);
    prefs->setStringForKey("name", "<Zoë & \"Mia\">");
    prefs->setStringForKey("blank", "");
    prefs->setIntegerForKey("deleted", 5);
    // Removed before the flush, so the key must not reach the file; after the reload its lookup
    // gives the default, -7.
    prefs->deleteValueForKey("deleted");
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"prefs.xml"}) << "no temporary file is left";

    prefs = reload();
    EXPECT_FALSE(prefs->getBoolForKey("isFirstRunAfterInstall", true));
    EXPECT_TRUE(prefs->getBoolForKey("youmaobing", false));
    EXPECT_EQ(prefs->getIntegerForKey("LanguageType", 0), 1);
    EXPECT_EQ(prefs->getIntegerForKey("lowest"), INT_MIN);
    // Compared exactly: the file has to hold enough digits for 0.1f, and for 1/3 below, to come
    // back as the same value.
    EXPECT_EQ(prefs->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(prefs->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(prefs->getStringForKey("name"), "<Zoë & \"Mia\">");
    // A stored empty string counts as present, so the default must not take its place.
    EXPECT_EQ(prefs->getStringForKey("blank", "default"), "");

    // Absent keys give the defaults; stored values convert between types.
    EXPECT_EQ(prefs->getIntegerForKey("deleted", -7), -7);
    EXPECT_TRUE(prefs->getBoolForKey("missing", true));
    EXPECT_EQ(prefs->getDoubleForKey("missing", 2.5), 2.5);
    EXPECT_EQ(prefs->getStringForKey("missing", "x"), "x");
    // A stored true reads as 1, and the stored integer 1 reads as the text "1".
    EXPECT_EQ(prefs->getIntegerForKey("youmaobing"), 1);
    EXPECT_EQ(prefs->getStringForKey("LanguageType"), "1");
}

TEST_F(UserDefaultTest, DefaultFileIsInTheWritableFolder) {
    // Comes before the store is created, because the default file path is built from the writable
    // folder.
    FileUtils::getInstance()->setWritablePath(dir.file("writable"));
    UserDefault::setFilePath("");
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_EQ(prefs->getFilePath(), dir.file("writable/UserDefault.xml"));
    prefs->setIntegerForKey("n", 3);
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(reload()->getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultTest, MissingFileIsEmptyAndSilent) {
    // Having no file is the normal state of a first start, so it must not log the way a corrupt
    // file does.
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), -1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UserDefaultTest, CorruptFileReadsAsEmptyWithOneLogLineAndIsKeptBesideTheNextSave) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setIntegerForKey("LanguageType", 1);
    prefs->setStringForKey("name", "a long enough value to cut in half");
    ASSERT_TRUE(prefs->flush());
    // Taken from a real save, so the truncated case is half of a genuine store.
    const std::string good = ScratchDir::read(path);

    // The explicit length 8 keeps the binary case whole; without it the string would end at its
    // leading NUL and be empty. The last case is well-formed XML but still unreadable, since the
    // store needs a <dict> as its root.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not xml", "LanguageType=1\n"},
        {"binary", std::string("\0\xff\x01<dict", 8)},
        {"array root", "<plist><array><integer>1</integer></array></plist>"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        // Clears the copy kept in the previous round. Otherwise this round's copy would go to
        // .unreadable.2 and the comparison below would read the older contents.
        std::filesystem::remove(path + ".unreadable");
        dir.write("prefs.xml", contents);
        LogCapture log;
        prefs = reload();
        EXPECT_EQ(prefs->getIntegerForKey("LanguageType", -1), -1);
        EXPECT_EQ(prefs->getStringForKey("name", "none"), "none");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("UserDefault: " + path + ": unreadable preferences"), std::string::npos)
            << log.lines()[0];

        prefs->setIntegerForKey("LanguageType", 2);
        // This save must first keep the old bytes under the .unreadable name and only then replace
        // the store.
        ASSERT_TRUE(prefs->flush());
        EXPECT_EQ(ScratchDir::read(path + ".unreadable"), contents) << "the old file is kept as it was";
        EXPECT_EQ(reload()->getIntegerForKey("LanguageType", -1), 2);
    }
}

// Each save over a file that did not read keeps its own copy; a file with nothing in it has
// nothing to keep.
TEST_F(UserDefaultTest, EveryUnreadableFileGetsItsOwnCopyAndAnEmptyOneNone) {
    // In the second round .unreadable is already taken, so the copy goes to .unreadable.2 and the
    // first one stays as it was.
    for (const char* contents : {"<dict>one", "<dict>two"}) {
        dir.write("prefs.xml", contents);
        UserDefault* prefs = reload();
        prefs->setBoolForKey("saved", true);
        ASSERT_TRUE(prefs->flush());
        ASSERT_TRUE(prefs->flush()) << "a second save keeps nothing more";
    }
    EXPECT_EQ(ScratchDir::read(path + ".unreadable"), "<dict>one");
    EXPECT_EQ(ScratchDir::read(path + ".unreadable.2"), "<dict>two");

    // An empty file holds nothing worth keeping, so the listing below must show no third copy.
    dir.write("prefs.xml", "");
    UserDefault* prefs = reload();
    prefs->setBoolForKey("saved", true);
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"prefs.xml", "prefs.xml.unreadable", "prefs.xml.unreadable.2"}));
}

// A stored file must never be saved over when no copy of it can be kept.
TEST_F(UserDefaultTest, NoSaveOverAnUnreadableFileThatCannotBeKept) {
    dir.write("prefs.xml", "<dict>unreadable");
    std::filesystem::create_directory(path + ".unreadable");  // names that cannot be written
    // Together with the line above, directories now occupy a hundred names, .unreadable and
    // .unreadable.2 to .unreadable.100, so no copy can be written there. If the store ever tries
    // higher numbers, this loop has to cover them too.
    for (int n = 2; n <= 100; ++n) std::filesystem::create_directory(path + ".unreadable." + std::to_string(n));
    UserDefault* prefs = reload();
    prefs->setBoolForKey("saved", true);
    LogCapture log;
    // Refusing to save is the right outcome here: a rename would destroy the only copy of the old
    // contents.
    EXPECT_FALSE(prefs->flush());
    EXPECT_EQ(log.count("cannot keep the unreadable " + path), 1u);
    EXPECT_EQ(ScratchDir::read(path), "<dict>unreadable");
}

// Texts come back exactly as they were stored, also those an XML reader would change or drop.
TEST_F(UserDefaultTest, TextsReadBackExactly) {
    // Escaping markup is not enough for these. An XML reader turns "\r\n" into "\n", and XML 1.0
    // does not allow characters such as \x01 at all, so the store has to encode them in some other
    // way.
    const std::pair<const char*, std::string> cases[] = {
        {"one space", " "},
        {"whitespace only", " \t\n  "},
        {"carriage return", "\r"},
        {"windows line ends", "first\r\nsecond\r\n"},
        {"spaces around", "  name  "},
        {"line breaks around", "\n\nname\n"},
        {"control characters", std::string("\x01\x02\x1b[0m\x1f\x7f")},
        {"markup", "<b>&amp;</b> ]]> &#13;"},
        {"quotes", "\"Mia's\""},
        {"non-Latin", "语言 🎀 ü"},
    };
    UserDefault* prefs = UserDefault::getInstance();
    for (const auto& [name, text] : cases) {
        prefs->setStringForKey(name, text);
        // Each text is used as a key as well, so keys need the same treatment as values. The "key
        // " prefix keeps them apart from the case names.
        prefs->setStringForKey(std::string("key ") + text, name);
    }
    ASSERT_TRUE(prefs->flush());
    LogCapture log;
    prefs = reload();
    EXPECT_TRUE(log.lines().empty());
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(prefs->getStringForKey(name, "missing"), text);
        EXPECT_EQ(prefs->getStringForKey(std::string("key ") + text, "missing"), name) << "as a key";
    }
}

// Reals read as integers: beyond the range they give its nearest end, never undefined behaviour.
TEST_F(UserDefaultTest, StoredRealsReadAsIntegersAreClamped) {
    // 2147483648 is INT_MAX + 1, the first whole number that no longer fits. Inside the range the
    // fraction is cut toward zero: -2.5 gives -2 and 7.9 gives 7.
    const struct {
        const char* stored;
        int asInteger;
    } cases[] = {
        {"1e30", INT_MAX}, {"-1e30", INT_MIN}, {"2147483648", INT_MAX}, {"-2.5", -2}, {"7.9", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Written by hand, so the stored type is a <real> regardless of what the setters would
        // write.
        dir.write("prefs.xml", std::string("<plist><dict><key>LanguageType</key><real>") + c.stored +
                                   "</real></dict></plist>");
        EXPECT_EQ(reload()->getIntegerForKey("LanguageType"), c.asInteger);
    }
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameLeavesTheOldFileIntact) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setIntegerForKey("level", 1);
    prefs->setStringForKey("name", "old");
    ASSERT_TRUE(prefs->flush());
    // The exact bytes of the first save, which the interrupted one must leave alone.
    const std::string before = ScratchDir::read(path);

    prefs->setIntegerForKey("level", 2);
    prefs->setStringForKey("name", "new");
    UserDefault::setBeforeRenameHook(stopBeforeRename);
    LogCapture log;
    // The stop is reported as a failed flush. Level 2 and "new" now exist in memory and in the
    // temporary file, but not in the store.
    EXPECT_FALSE(prefs->flush());
    EXPECT_EQ(log.count("stopped before the rename"), 1u);

    // The new document was fully written beside the store, but the store itself is untouched.
    EXPECT_EQ(s_stoppedTempPath.rfind(path + ".tmp.", 0), 0u) << s_stoppedTempPath;
    EXPECT_NE(ScratchDir::read(s_stoppedTempPath).find("<string>new</string>"), std::string::npos);
    EXPECT_EQ(ScratchDir::read(path), before);

    UserDefault::setBeforeRenameHook(nullptr);
    // The hook is already gone, and the reload drops the values in memory, so what comes back is
    // the first save.
    prefs = reload();
    EXPECT_EQ(prefs->getIntegerForKey("level"), 1);
    EXPECT_EQ(prefs->getStringForKey("name"), "old");

    // The next flush replaces the leftover temporary file and commits.
    prefs->setIntegerForKey("level", 3);
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(s_stoppedTempPath));
    EXPECT_EQ(reload()->getIntegerForKey("level"), 3);
}

TEST_F(UserDefaultTest, FlushIntoAMissingFolderFailsWithALogLine) {
    // The folder gone/ is never created, and flush() does not create it either. The write of the
    // temporary file is what fails, before any rename.
    UserDefault::setFilePath(dir.file("gone/prefs.xml"));
    UserDefault* prefs = reload();
    prefs->setBoolForKey("b", true);
    LogCapture log;
    EXPECT_FALSE(prefs->flush());
    // The expected text stops after ".tmp." because the rest of the temporary name is not fixed by
    // this test.
    EXPECT_EQ(log.count("cannot write " + dir.file("gone/prefs.xml.tmp.")), 1u);
}
