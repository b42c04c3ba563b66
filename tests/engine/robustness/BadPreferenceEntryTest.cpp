/*
 * Writes a preferences plist with four good entries and one broken piece, once for each kind of
 * damage, and checks what UserDefault returns, logs and saves. UserDefault is a singleton, so the
 * test destroys it whenever the next getInstance has to read the file again: once to load the
 * damaged text and once to load what flush wrote.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

namespace robustness {

namespace {

using eng::UserDefault;
using testing_support::LogCapture;
using testing_support::ScratchDir;

// A player's preferences with one entry that cannot be read put in among the good ones.
std::string preferencesWith(const std::string& badEntry) {
    // The broken piece stands between good entries. A reader that stopped there would lose
    // isFirstRunAfterInstall and name, and one that lost its key and value pairing would return
    // them wrong.
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>\n"
           "<key>LanguageType</key><integer>3</integer>\n"
           "<key>isBGMusicMute</key><true/>\n" +
           badEntry +
           "\n<key>isFirstRunAfterInstall</key><false/>\n"
           "<key>name</key><string>Mia</string>\n"
           "</dict></plist>\n";
}

class BadPreferenceEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        UserDefault::destroyInstance();
        UserDefault::setFilePath(m_path);
    }
    void TearDown() override {
        // Members are destroyed after TearDown, so the singleton lets go of the path while m_dir
        // still exists.
        UserDefault::destroyInstance();
        UserDefault::setFilePath("");
        eng::FileUtils::destroyInstance();
    }

    ScratchDir m_dir;
    // Built from m_dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    const std::string m_path = m_dir.file("prefs.xml");
};

// The entries that read are kept, the bad one is left out with one log line, and the first save
// keeps the file as it was beside the new one.
TEST_F(BadPreferenceEntryTest, TheOtherEntriesSurviveAndTheFileIsKeptBeforeTheNextSave) {
    const struct {
        const char* name;
        const char* entry;
        const char* reason;
    } cases[] = {
        {"integer out of range", "<key>level</key><integer>99999999999</integer>", "out of range"},
        {"integer that is no number", "<key>level</key><integer>one</integer>", "is not a number"},
        {"real that is not finite", "<key>volume</key><real>1e999</real>", "not a finite number"},
        {"unknown element", "<key>colour</key><colour>red</colour>", "unexpected element <colour>"},
        {"key without value", "<key>level</key>", "has no value"},
        {"value without key", "<string>stray</string>", "where a <key> belongs"},
        {"bad value deep inside", "<key>scores</key><array><integer>1</integer><date/><real>x</real></array>",
         "not a finite number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string contents = preferencesWith(c.entry);
        m_dir.write("prefs.xml", contents);
        // Removes the copy made by the previous case, so the check below can be met only by this
        // case's flush.
        std::remove((m_path + ".unreadable").c_str());
        UserDefault::destroyInstance();
        LogCapture log;
        UserDefault* prefs = UserDefault::getInstance();
        EXPECT_EQ(prefs->getIntegerForKey("LanguageType"), 3);
        EXPECT_TRUE(prefs->getBoolForKey("isBGMusicMute"));
        // The default is true here, so false can come only from the stored entry.
        EXPECT_FALSE(prefs->getBoolForKey("isFirstRunAfterInstall", true));
        EXPECT_EQ(prefs->getStringForKey("name"), "Mia");
        // Getting -1 back shows that the bad value is dropped; 99999999999 is not clamped to an
        // int.
        EXPECT_EQ(prefs->getIntegerForKey("level", -1), -1);
        EXPECT_EQ(prefs->getStringForKey("scores", "none"), "none");
        // ASSERT, since the next checks index the first line.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("kept 4 entries, left out 1 that did not read"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];

        prefs->setBoolForKey("isEffectMute", true);
        ASSERT_TRUE(prefs->flush());
        EXPECT_EQ(ScratchDir::read(m_path + ".unreadable"), contents);
        UserDefault::destroyInstance();
        LogCapture reloaded;
        prefs = UserDefault::getInstance();
        EXPECT_TRUE(reloaded.lines().empty()) << "the saved file reads whole";
        EXPECT_EQ(prefs->getIntegerForKey("LanguageType"), 3);
        EXPECT_TRUE(prefs->getBoolForKey("isEffectMute"));
    }
}

}  // namespace

}  // namespace robustness
