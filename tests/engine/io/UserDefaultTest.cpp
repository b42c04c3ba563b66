#include <gtest/gtest.h>

#include <climits>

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
        UserDefault::setFilePath(path);
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setFilePath("");
        UserDefault::setBeforeRenameHook(nullptr);
        FileUtils::destroyInstance();
    }

    UserDefault* reload() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    ScratchDir dir;
    const std::string path = dir.file("prefs.xml");
};

std::string s_stoppedTempPath;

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
    prefs->deleteValueForKey("deleted");
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path + ".tmp"));

    prefs = reload();
    EXPECT_FALSE(prefs->getBoolForKey("isFirstRunAfterInstall", true));
    EXPECT_TRUE(prefs->getBoolForKey("youmaobing", false));
    EXPECT_EQ(prefs->getIntegerForKey("LanguageType", 0), 1);
    EXPECT_EQ(prefs->getIntegerForKey("lowest"), INT_MIN);
    EXPECT_EQ(prefs->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(prefs->getDoubleForKey("third"), 1.0 / 3.0);
    EXPECT_EQ(prefs->getStringForKey("name"), "<Zoë & \"Mia\">");
    EXPECT_EQ(prefs->getStringForKey("blank", "default"), "");

    // Absent keys give the defaults; stored values convert between types.
    EXPECT_EQ(prefs->getIntegerForKey("deleted", -7), -7);
    EXPECT_TRUE(prefs->getBoolForKey("missing", true));
    EXPECT_EQ(prefs->getDoubleForKey("missing", 2.5), 2.5);
    EXPECT_EQ(prefs->getStringForKey("missing", "x"), "x");
    EXPECT_EQ(prefs->getIntegerForKey("youmaobing"), 1);
    EXPECT_EQ(prefs->getStringForKey("LanguageType"), "1");
}

TEST_F(UserDefaultTest, DefaultFileIsInTheWritableFolder) {
    FileUtils::getInstance()->setWritablePath(dir.file("writable"));
    UserDefault::setFilePath("");
    UserDefault* prefs = UserDefault::getInstance();
    EXPECT_EQ(prefs->getFilePath(), dir.file("writable/UserDefault.xml"));
    prefs->setIntegerForKey("n", 3);
    ASSERT_TRUE(prefs->flush());
    EXPECT_EQ(reload()->getIntegerForKey("n"), 3);
}

TEST_F(UserDefaultTest, MissingFileIsEmptyAndSilent) {
    LogCapture log;
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), -1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(UserDefaultTest, CorruptFileReadsAsEmptyWithOneLogLineAndIsReplacedOnFlush) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setIntegerForKey("LanguageType", 1);
    prefs->setStringForKey("name", "a long enough value to cut in half");
    ASSERT_TRUE(prefs->flush());
    const std::string good = ScratchDir::read(path);

    const std::pair<const char*, std::string> cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not xml", "LanguageType=1\n"},
        {"binary", std::string("\0\xff\x01<dict", 8)},
        {"array root", "<plist><array><integer>1</integer></array></plist>"},
        {"bad number", "<plist><dict><key>LanguageType</key><integer>one</integer></dict></plist>"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        dir.write("prefs.xml", contents);
        LogCapture log;
        prefs = reload();
        EXPECT_EQ(prefs->getIntegerForKey("LanguageType", -1), -1);
        EXPECT_EQ(prefs->getStringForKey("name", "none"), "none");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("UserDefault: " + path + ": unreadable preferences"), std::string::npos)
            << log.lines()[0];

        prefs->setIntegerForKey("LanguageType", 2);
        ASSERT_TRUE(prefs->flush());
        EXPECT_EQ(reload()->getIntegerForKey("LanguageType", -1), 2);
    }
}

TEST_F(UserDefaultTest, CrashBetweenWriteAndRenameLeavesTheOldFileIntact) {
    UserDefault* prefs = UserDefault::getInstance();
    prefs->setIntegerForKey("level", 1);
    prefs->setStringForKey("name", "old");
    ASSERT_TRUE(prefs->flush());
    const std::string before = ScratchDir::read(path);

    prefs->setIntegerForKey("level", 2);
    prefs->setStringForKey("name", "new");
    UserDefault::setBeforeRenameHook(stopBeforeRename);
    LogCapture log;
    EXPECT_FALSE(prefs->flush());
    EXPECT_EQ(log.count("stopped before the rename"), 1u);

    // The new document was fully written beside the store, but the store itself is untouched.
    EXPECT_EQ(s_stoppedTempPath, path + ".tmp");
    EXPECT_NE(ScratchDir::read(s_stoppedTempPath).find("<string>new</string>"), std::string::npos);
    EXPECT_EQ(ScratchDir::read(path), before);

    UserDefault::setBeforeRenameHook(nullptr);
    prefs = reload();
    EXPECT_EQ(prefs->getIntegerForKey("level"), 1);
    EXPECT_EQ(prefs->getStringForKey("name"), "old");

    // The next flush replaces the leftover temporary file and commits.
    prefs->setIntegerForKey("level", 3);
    ASSERT_TRUE(prefs->flush());
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path + ".tmp"));
    EXPECT_EQ(reload()->getIntegerForKey("level"), 3);
}

TEST_F(UserDefaultTest, FlushIntoAMissingFolderFailsWithALogLine) {
    UserDefault::setFilePath(dir.file("gone/prefs.xml"));
    UserDefault* prefs = reload();
    prefs->setBoolForKey("b", true);
    LogCapture log;
    EXPECT_FALSE(prefs->flush());
    EXPECT_EQ(log.count("cannot write " + dir.file("gone/prefs.xml.tmp")), 1u);
}
