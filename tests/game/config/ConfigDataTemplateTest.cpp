/*
 * Tests the template base that loads a table of records on first lookup and keeps it until the
 * language name changes. GroupRecord, filled from code and counting its loads, shows when loading
 * happens and where a group ends, while most of the XML types read small files written by the test
 * itself. Tem hands out a pointer to one record and Lis a reference to a shared list. Both belong
 * to the table class, so neither may be held across a reload, and the list not even across the
 * next Lis.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/config/CommonTemplate.h"
#include "game/config/MessageTemplate.h"
#include "game/config/P005GoodsTemplate.h"
#include "game/config/P007AnchorTemplate.h"
#include "game/config/P007PosTemplate.h"
#include "tests/game/config/ConfigTestFixture.h"
#include "tests/support/LogCapture.h"

using testing_support::LogCapture;

namespace {

// A compiled-in table whose loads are counted; its keys probe the group boundaries.
class GroupRecord : public ConfigDataTemplate<GroupRecord> {
public:
    std::string Key;
    std::string Value;

    // Being static, the count would run on from test to test; the fixture's SetUp puts it back to
    // 0.
    static inline int s_loads = 0;
    // The base class calls this when a table is needed for a new language name. Storing that name
    // in each Value lets a test see which load a record came from.
    static void loadRecords() {
        ++s_loads;
        const std::string language = ConfigLanguageSetting::instance()->getCurLanguageName();
        // The keys are out of order and Common:close comes twice. Commons:x shares its first
        // letters with the Common group without belonging to it, and the bare Common has no colon
        // at all.
        for (const char* key : {"Commons:x", "Common:close", "Common", "Common:button", "Other:a", "Common:close"}) {
            auto record = std::make_unique<GroupRecord>();
            record->Key = key;
            record->Value = language;
            // Ownership passes to the table here, so record must not be used afterwards.
            addRecord(std::move(record));
        }
    }
};

// Keeps the order of the list, so a comparison of keys checks the sorting as well as the content.
std::vector<std::string> keysOf(const std::vector<GroupRecord*>& records) {
    std::vector<std::string> keys;
    for (const GroupRecord* r : records) keys.push_back(r->Key);
    return keys;
}

class ConfigDataTemplateTest : public ConfigTestFixture {
protected:
    void SetUp() override {
        ConfigTestFixture::SetUp();
        GroupRecord::s_loads = 0;
    }
    // Each of these classes holds its own static table; one left out would carry its records over
    // into the next test.
    void unloadTables() override {
        GroupRecord::unload();
        CommonTemplate::unload();
        MessageTemplate::unload();
        P005GoodsTemplate::unload();
        P007AnchorTemplate::unload();
        P007PosTemplate::unload();
    }
    // The two message:reset rows differ in text, so picking the wrong duplicate would show. The
    // Chinese file leaves out message:gohome, so falling back to the other file would show too.
    void writeMessages() {
        writeTable("MessageTemplate.xml",
                   "<row Key=\"message:reset\" Text=\"Start again?\"/>\n"
                   "<row Key=\"message:gohome\" Text=\"Go home?\"/>\n"
                   "<row Key=\"message:reset\" Text=\"later duplicate\"/>\n");
        writeTable("MessageTemplate_Chinese.xml", "<row Key=\"message:reset\" Text=\"重新开始吗？\"/>\n");
    }
};

TEST_F(ConfigDataTemplateTest, TemFindsExactKeysAndFirstDuplicateWins) {
    writeMessages();
    MessageTemplate* reset = MessageTemplate::Tem("message:reset");
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->Key, "message:reset");
    EXPECT_EQ(reset->Text, "Start again?");
    ASSERT_NE(MessageTemplate::Tem("message:gohome"), nullptr);
    // Near misses: another case, a bare prefix, the group name alone, nothing, and a trailing
    // space. None of them is folded, trimmed or completed into a match.
    for (const char* missing : {"message:Reset", "message:", "message", "", "message:reset "}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(MessageTemplate::Tem(missing), nullptr);
    }
    // Failed lookups neither reload nor disturb the records handed out.
    EXPECT_EQ(MessageTemplate::Tem("message:reset"), reset);
}

TEST_F(ConfigDataTemplateTest, LanguageChangeReloadsFromTheLanguagesFile) {
    writeMessages();
    EXPECT_EQ(MessageTemplate::Tem("message:reset")->Text, "Start again?");
    // Records from before the change belong to the old table, so the lines below look them up
    // again instead of keeping a pointer.
    setLanguage(LanguageType::Chinese);
    EXPECT_EQ(MessageTemplate::Tem("message:reset")->Text, "重新开始吗？");
    EXPECT_EQ(MessageTemplate::Tem("message:gohome"), nullptr);  // not in the Chinese file
    // Dutch is named "Default", so it reads the non-Chinese file again.
    setLanguage(LanguageType::Dutch);
    EXPECT_EQ(MessageTemplate::Tem("message:reset")->Text, "Start again?");
}

TEST_F(ConfigDataTemplateTest, TablesLoadOncePerLanguageName) {
    GroupRecord::Tem("Common");
    // Lis uses the table that Tem has just loaded, so the count stays at 1.
    GroupRecord::Lis("Common");
    EXPECT_EQ(GroupRecord::s_loads, 1);
    setLanguage(LanguageType::English);  // same name: nothing to do
    GroupRecord::Tem("Common");
    EXPECT_EQ(GroupRecord::s_loads, 1);
    setLanguage(LanguageType::German);
    EXPECT_EQ(GroupRecord::Tem("Common:button")->Value, "German");
    EXPECT_EQ(GroupRecord::s_loads, 2);
    // Dutch and an unnamed value share the name "Default": one load between them.
    setLanguage(LanguageType::Dutch);
    GroupRecord::Tem("Common");
    // 42 matches no named language and falls under "Default", already loaded for Dutch. The loads
    // are English, German and Default, three in all.
    setLanguage(static_cast<LanguageType>(42));
    EXPECT_EQ(GroupRecord::Tem("Common")->Value, "Default");
    EXPECT_EQ(GroupRecord::s_loads, 3);
}

TEST_F(ConfigDataTemplateTest, LisListsAWholeGroupAndNothingElse) {
    // The bare key Common belongs to its own group, the duplicate Common:close appears once, and
    // the list comes in key order rather than in the order of loading.
    const std::vector<std::string> common = {"Common", "Common:button", "Common:close"};
    struct Case {
        const char* group;
        std::vector<std::string> keys;
    };
    // "Common" and "Common:" ask for the same group. "Com" and "Common:b" are only the beginnings
    // of keys and find nothing, so a group has to match right up to the colon.
    const Case cases[] = {
        {"Common", common},  {"Common:", common}, {"Com", {}},   {"Commons", {"Commons:x"}},
        {"Other:", {"Other:a"}}, {"Missing", {}}, {"Common:b", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(keysOf(GroupRecord::Lis(c.group)), c.keys);
    }
}

TEST_F(ConfigDataTemplateTest, LisRefillsTheSameBuffer) {
    // Held by reference on purpose: a copy would not show what the second call does to the list.
    std::vector<GroupRecord*>& first = GroupRecord::Lis("Common");
    EXPECT_EQ(first.size(), 3u);
    std::vector<GroupRecord*>& second = GroupRecord::Lis("Other");
    EXPECT_EQ(&first, &second);
    // The first result now holds the second group, so a caller that needs a list beyond the next
    // Lis has to copy it.
    EXPECT_EQ(keysOf(first), std::vector<std::string>{"Other:a"});
}

TEST_F(ConfigDataTemplateTest, RowWithoutKeyIsSkippedAndLogged) {
    // The first two rows lack a usable Key and account for the two log lines counted below. The
    // row for cake002 stays, since only Key is required; its unreadable numbers become 0.
    writeTable("P007PosTemplate.xml",
               "<row PosX=\"10\" PosY=\"20\"/>\n"
               "<row Key=\"\" PosX=\"1\"/>\n"
               "<row Key=\"cake001\" PosX=\"681.5\" PosY=\"-12\"/>\n"
               "<row Key=\"cake002\" PosX=\"\" PosY=\"abc\"/>\n");
    // Set up before the first lookup, because that is when the rows are read and the messages are
    // written.
    LogCapture log;
    P007PosTemplate* cake = P007PosTemplate::Tem("cake001");
    ASSERT_NE(cake, nullptr);
    EXPECT_FLOAT_EQ(cake->PosX, 681.5f);
    EXPECT_FLOAT_EQ(cake->PosY, -12.0f);
    EXPECT_FLOAT_EQ(P007PosTemplate::Tem("cake002")->PosX, 0.0f);
    EXPECT_FLOAT_EQ(P007PosTemplate::Tem("cake002")->PosY, 0.0f);
    EXPECT_EQ(P007PosTemplate::Tem(""), nullptr);
    EXPECT_EQ(log.count("row without Key skipped"), 2u);
}

TEST_F(ConfigDataTemplateTest, MissingOrMalformedFileGivesAnEmptyTable) {
    // No file has been written for this table, so the load finds nothing and the lookup gives
    // null.
    EXPECT_EQ(P005GoodsTemplate::Tem("001"), nullptr);
    // The row tag is never closed, which breaks the XML. The text goes in whole through m_dir, as
    // writeTable is given only the rows.
    m_dir.write("configXml/P007AnchorTemplate.xml", "<XML_TABLE><row Key=\"candle:001\"</XML_TABLE>");
    LogCapture log;
    EXPECT_EQ(P007AnchorTemplate::Tem("candle:001"), nullptr);
    EXPECT_TRUE(log.contains("malformed XML"));
}

TEST_F(ConfigDataTemplateTest, RecordsReadTheirNamedAttributes) {
    writeTable("P005GoodsTemplate.xml", "<row Key=\"007\" ValueKey=\"umbrella\" Scene=\"school:outing\"/>\n");
    writeTable("P007AnchorTemplate.xml",
               "<row Key=\"candle:002\" File=\"game/p007/candle/002.png\" AnchorX=\"0.5\" AnchorY=\"0.1\"/>\n");
    // Keys are compared as text, so the leading zeros belong to the key.
    P005GoodsTemplate* goods = P005GoodsTemplate::Tem("007");
    ASSERT_NE(goods, nullptr);
    EXPECT_EQ(goods->ValueKey, "umbrella");
    EXPECT_EQ(goods->Scene, "school:outing");
    P007AnchorTemplate* candle = P007AnchorTemplate::Tem("candle:002");
    ASSERT_NE(candle, nullptr);
    EXPECT_EQ(candle->File, "game/p007/candle/002.png");
    EXPECT_FLOAT_EQ(candle->AnchorX, 0.5f);
    EXPECT_FLOAT_EQ(candle->AnchorY, 0.1f);
}

TEST_F(ConfigDataTemplateTest, ConvertTofloatReadsTheLeadingNumber) {
    // Only the number at the front counts: "2.5px" gives 2.5, and "-1e2" is read with its exponent
    // as -100. Text with no number in front gives 0, so the result cannot tell a bad value from a
    // real 0.
    EXPECT_EQ(P007PosTemplate::convertTofloat(""), 0.0f);
    EXPECT_FLOAT_EQ(P007PosTemplate::convertTofloat("2.5px"), 2.5f);
    EXPECT_FLOAT_EQ(P007PosTemplate::convertTofloat("-1e2"), -100.0f);
    EXPECT_EQ(P007PosTemplate::convertTofloat("x"), 0.0f);
}

TEST_F(ConfigDataTemplateTest, CommonSettingsHaveBothVariantsWithTheSameShape) {
    // The checks below pick values by their position in this list, 3 for EMAIL_FEEDBACK and 4 for
    // EMAIL_SHARE, so the order matters.
    const char* keys[] = {"Google:THIS_APP_ID", "Google:THIS_APP_STORE_URL", "Google:THIS_APP_STORE_URL_LONG",
                          "Google:EMAIL_FEEDBACK", "Google:EMAIL_SHARE", "Google:SHARE_APP_ID",
                          "Google:SOCIAL_PAGE_URL", "Google:SOCIAL_PAGE_URL_CN"};
    std::vector<std::string> english;
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        SCOPED_TRACE(ConfigLanguageSetting::languageName(language));
        setLanguage(language);
        // Each listed key is also looked up below, so an equal count means that the group holds no
        // others.
        EXPECT_EQ(CommonTemplate::Lis("Google").size(), std::size(keys));
        std::vector<std::string> values;
        for (const char* key : keys) {
            CommonTemplate* record = CommonTemplate::Tem(key);
            ASSERT_NE(record, nullptr) << key;
            EXPECT_FALSE(record->Value.empty()) << key;
            values.push_back(record->Value);
        }
        const std::string& feedback = values[3];
        EXPECT_NE(feedback.find('|'), std::string::npos);
        EXPECT_EQ(feedback.substr(feedback.size() - 2), " V");
        const std::string& share = values[4];
        // Three bars, one of them at each end, leave exactly two fields between them, as in
        // "|a|b|".
        EXPECT_EQ(std::count(share.begin(), share.end(), '|'), 3);
        EXPECT_EQ(share.front(), '|');
        EXPECT_EQ(share.back(), '|');
        // The two searches agree when there is one %s and also when there is none, so the next
        // check rules out none. The count of percent signs then rules out any further placeholder.
        EXPECT_EQ(share.find("%s"), share.rfind("%s"));
        EXPECT_NE(share.find("%s"), std::string::npos);
        EXPECT_EQ(std::count(share.begin(), share.end(), '%'), 1);
        // The first pass fills this list and the second compares with it, so English must come
        // first in the loop.
        if (english.empty()) {
            english = values;
        } else {
            EXPECT_EQ(values[0], english[0]);  // identifiers and addresses are shared
            EXPECT_EQ(values[2], english[2]);
            EXPECT_NE(values[4], english[4]);  // texts are translated
        }
    }
}

}  // namespace
