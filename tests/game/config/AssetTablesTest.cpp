/*
 * Checks the shipped message, goods, position and anchor tables for what the screens need from
 * them: questions in two languages, enough goods for each story, a place for each cake shape and
 * usable pieces. The tables, the language setting, the preferences and the file access are shared
 * by the whole process. SetUp therefore puts them in a known state, with preferences in a scratch
 * file, and TearDown drops them again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "game/config/MessageTemplate.h"
#include "game/config/P005GoodsTemplate.h"
#include "game/config/P007AnchorTemplate.h"
#include "game/config/P007PosTemplate.h"
#include "tests/support/ScratchDir.h"

namespace {

// The tables the game ships, read from assets/ exactly as the game reads them.
class AssetTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Destroyed before the path changes, so that the next instance is created with the scratch
        // file.
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath(m_prefs.file("prefs.xml"));
        eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
        // Released so that the setting is built anew; no test then depends on the language an
        // earlier one left behind.
        ConfigLanguageSetting::release();
        ConfigLanguageSetting::instance()->setCurLanguage(LanguageType::English);
    }
    void TearDown() override {
        // The tables go first, before the language setting and the file access they were loaded
        // through.
        MessageTemplate::unload();
        P005GoodsTemplate::unload();
        P007AnchorTemplate::unload();
        P007PosTemplate::unload();
        ConfigLanguageSetting::release();
        eng::UserDefault::destroyInstance();
        eng::UserDefault::setFilePath("");
        eng::FileUtils::destroyInstance();
    }

    // Members are destroyed only after TearDown has run, so the folder lasts until the preferences
    // have moved away from it.
    testing_support::ScratchDir m_prefs;
};

TEST_F(AssetTablesTest, BothLanguagesAskBothQuestions) {
    std::string english[2];
    const char* keys[] = {"message:reset", "message:gohome"};
    // English has to come first, since its texts are what the Chinese pass is compared with.
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        ConfigLanguageSetting::instance()->setCurLanguage(language);
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(std::string(keys[i]) + " in " + ConfigLanguageSetting::languageName(language));
            // Changing the language reloads the table, so the record is fetched anew in each pass
            // and only a copy of its text is kept.
            MessageTemplate* message = MessageTemplate::Tem(keys[i]);
            ASSERT_NE(message, nullptr);
            EXPECT_FALSE(message->Text.empty());
            if (language == LanguageType::English) {
                english[i] = message->Text;
            } else {
                EXPECT_NE(message->Text, english[i]);  // really translated
            }
        }
    }
}

TEST_F(AssetTablesTest, EveryStoryCanFillTheTenThingsToFind) {
    for (const char* story : {"school", "party", "outing"}) {
        SCOPED_TRACE(story);
        int matches = 0;
        for (int n = 1; n <= 18; ++n) {
            char key[16];
            // Keys are padded to three digits, 001 to 018. All 18 rows must exist, though only ten
            // have to match.
            snprintf(key, sizeof key, "%03d", n);
            P005GoodsTemplate* goods = P005GoodsTemplate::Tem(key);
            ASSERT_NE(goods, nullptr) << key;
            EXPECT_FALSE(goods->ValueKey.empty()) << key;
            // Scene can name several stories joined by colons, such as "school:outing", so one
            // item may count for more than one story.
            if (goods->Scene.find(story) != std::string::npos) ++matches;
        }
        EXPECT_GE(matches, 10);
    }
}

TEST_F(AssetTablesTest, CakeShapesAndPiecesHavePlacesAndAnchors) {
    for (int shape = 1; shape <= 10; ++shape) {
        char key[16];
        snprintf(key, sizeof key, "cake%03d", shape);
        P007PosTemplate* board = P007PosTemplate::Tem(key);
        ASSERT_NE(board, nullptr) << key;
        // A number that is empty or unreadable becomes 0, so the strict comparison catches that as
        // well.
        EXPECT_GT(board->PosX, 0.0f) << key;
        EXPECT_GT(board->PosY, 0.0f) << key;
    }
    // A sample of two keys from each group, not a check of every piece.
    for (const char* key : {"candle:001", "candle:008", "accessories:001", "accessories:012"}) {
        SCOPED_TRACE(key);
        P007AnchorTemplate* piece = P007AnchorTemplate::Tem(key);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(piece->File)) << piece->File;
        EXPECT_GE(piece->AnchorX, 0.0f);
        EXPECT_LE(piece->AnchorX, 1.0f);
        EXPECT_GE(piece->AnchorY, 0.0f);
        EXPECT_LE(piece->AnchorY, 1.0f);
    }
}

}  // namespace
