/*
 * Checks the reading of XML tables in two layers: the text attributes of one row with their
 * conversions to numbers and booleans, and the parsing of a whole document into rows sorted by
 * key. The row tests build their attributes by hand, while the table tests write files into the
 * fixture's scratch folder and parse them from there. Log capture confirms that clamped numbers,
 * unreadable documents and a repeated parse are reported.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/config/XmlTable.h"
#include "tests/game/config/ConfigTestFixture.h"
#include "tests/support/LogCapture.h"

using testing_support::LogCapture;

namespace {

using XmlTableTest = ConfigTestFixture;

// The keys come out in the table's own iteration order, so comparing them with a list checks the
// sorting as well as the contents.
std::vector<std::string> rowKeys(const XmlTable& table) {
    std::vector<std::string> keys;
    for (const auto& row : table.queryAttributes()) keys.push_back(row.first);
    return keys;
}

TEST(XmlTableAttributesTest, ConvertersFollowTheLeadingNumberRules) {
    struct Case {
        const char* value;
        int asInt;
        float asFloat;
        bool asBool;
    };
    // Conversion stops at the first character that does not fit: "-3.25e1x" is -3 as an integer,
    // which ends at the point, but -32.5 as a float, which takes the exponent. A boolean is true
    // for a nonzero integer part or for exactly "true", so "0.9" and "TRUE" are both false.
    const Case cases[] = {
        {"1", 1, 1.0f, true},        {"-1", -1, -1.0f, true},    {"2", 2, 2.0f, true},
        {"5", 5, 5.0f, true},        {"true", 0, 0.0f, true},    {"TRUE", 0, 0.0f, false},
        {"True", 0, 0.0f, false},    {"false", 0, 0.0f, false},  {"yes", 0, 0.0f, false},
        {"0", 0, 0.0f, false},       {"0.9", 0, 0.9f, false},    {"", 0, 0.0f, false},
        {"12abc", 12, 12.0f, true},  {" 7", 7, 7.0f, true},      {"-3.25e1x", -3, -32.5f, true},
        {"abc12", 0, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        XmlTableAttributes row;
        row.addAttribute("v", c.value);
        EXPECT_EQ(row.convertToString("v"), c.value);
        EXPECT_EQ(row.convertToInt("v"), c.asInt);
        EXPECT_FLOAT_EQ(row.convertToFloat("v"), c.asFloat);
        EXPECT_EQ(row.convertToBool("v"), c.asBool);
    }
}

TEST(XmlTableAttributesTest, IntegersBeyondTheRangeReadAsItsNearestEndWithOneLogLine) {
    struct Case {
        const char* value;
        int asInt;
        bool logged;
    };
    // The two ends of the int range are valid and stay silent; one step beyond either end is
    // clamped and logged.
    const Case cases[] = {
        {"2147483647", INT_MAX, false},
        {"-2147483648", INT_MIN, false},
        {"2147483648", INT_MAX, true},
        {"-2147483649", INT_MIN, true},
        {"4294967296", INT_MAX, true},  // 2^32 must not wrap to 0
        {"99999999999999999999999", INT_MAX, true},
        {"-99999999999999999999999x", INT_MIN, true},
        {" +12345678901", INT_MAX, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("value \"") + c.value + "\"");
        XmlTableAttributes row;
        row.addAttribute("Count", c.value);
        // The capture lives for one pass of the loop, so each value is counted on its own.
        LogCapture log;
        EXPECT_EQ(row.convertToInt("Count"), c.asInt);
        EXPECT_EQ(log.count("D/GXUtils: convertToInt: Count \""), c.logged ? 1u : 0u);
        // The clamped value is still nonzero. If 2^32 wrapped to 0, this would read false. The
        // call comes after the count above, so a line logged here cannot disturb it.
        EXPECT_TRUE(row.convertToBool("Count"));
    }
}

TEST(XmlTableAttributesTest, MissingAttributeReadsAsEmptyAndZero) {
    XmlTableAttributes row;
    row.addAttribute("Key", "a");
    EXPECT_EQ(row.convertToString("Text"), "");
    EXPECT_EQ(row.convertToInt("Text"), 0);
    EXPECT_EQ(row.convertToFloat("Text"), 0.0f);
    EXPECT_FALSE(row.convertToBool("Text"));
}

TEST(XmlTableAttributesTest, RepeatedNameKeepsTheFirstValue) {
    XmlTableAttributes row;
    EXPECT_TRUE(row.addAttribute("Text", "first"));
    EXPECT_FALSE(row.addAttribute("Text", "second"));
    EXPECT_EQ(row.convertToString("Text"), "first");
}

TEST_F(XmlTableTest, RowsAreKeyedByTheirFirstAttributeInAscendingOrder) {
    writeTable("t.xml",
               "  <row Key=\"b:2\" Text=\"two\"/>\n"
               "  <anything Key=\"a:1\" Text=\"one &amp; only\"/>\n"
               "  <row Text=\"keyed by text\" Key=\"c:3\"/>\n");
    XmlTable table;
    ASSERT_TRUE(table.parse("configXml/t.xml"));
    // The key is the value of whichever attribute is written first, not of the one called Key, and
    // the element's name plays no part. The third row is therefore found under its text.
    EXPECT_EQ(rowKeys(table), (std::vector<std::string>{"a:1", "b:2", "keyed by text"}));
    const XmlTableAttributes* row = table.queryAttribute("a:1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->convertToString("Text"), "one & only");
    EXPECT_EQ(table.queryAttribute("keyed by text")->convertToString("Key"), "c:3");
    // The value of Key in the third row is ordinary data, so looking it up finds nothing.
    EXPECT_EQ(table.queryAttribute("c:3"), nullptr);
}

TEST_F(XmlTableTest, FirstRowOfAKeyWinsAndEmptyRowsAreSkipped) {
    // The second "k" row must not replace the first, and a row without attributes has no key to be
    // stored under.
    writeTable("t.xml",
               "  <row Key=\"k\" Text=\"first\"/>\n"
               "  <row/>\n"
               "  <row Key=\"k\" Text=\"second\"/>\n"
               "  <row Key=\"spaces\" Text=\"  two  words  \"/>\n");
    XmlTable table;
    ASSERT_TRUE(table.parse("configXml/t.xml"));
    EXPECT_EQ(rowKeys(table), (std::vector<std::string>{"k", "spaces"}));
    EXPECT_EQ(table.queryAttribute("k")->convertToString("Text"), "first");
    EXPECT_EQ(table.queryAttribute("spaces")->convertToString("Text"), "  two  words  ");
}

TEST_F(XmlTableTest, UnreadableDocumentsLeaveTheTableEmpty) {
    struct Case {
        const char* name;
        const char* contents;  // null: no file at all
        const char* logged;    // fragment of the one line logged, "" when the file is absent
    };
    const Case cases[] = {
        {"missing file", nullptr, ""},
        {"empty file", "", ""},
        {"malformed", "<XML_TABLE><row Key=\"a\" Text=\"b\"></XML_TABLE>", "malformed XML"},
        {"unclosed attribute", "<XML_TABLE><row Key=\"a/></XML_TABLE>", "malformed XML"},
        {"other root", "<TABLE><row Key=\"a\"/></TABLE>", "no XML_TABLE element"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string file = std::string("configXml/") + c.name + ".xml";
        if (c.contents) m_dir.write(file, c.contents);
        LogCapture log;
        XmlTable table;
        EXPECT_FALSE(table.parse(file));
        EXPECT_TRUE(table.queryAttributes().empty());
        // "a" is the key used in the broken documents, so a row kept from a parse that failed
        // halfway would show up here.
        EXPECT_EQ(table.queryAttribute("a"), nullptr);
        // For the missing and the empty file the log is left unchecked.
        if (*c.logged) {
            EXPECT_EQ(log.count(c.logged), 1u);
        }
    }
}

TEST_F(XmlTableTest, ASecondParseIsRefusedAndKeepsTheFirstRows) {
    writeTable("one.xml", "<row Key=\"one\"/>\n");
    writeTable("two.xml", "<row Key=\"two\"/>\n");
    XmlTable table;
    ASSERT_TRUE(table.parse("configXml/one.xml"));
    LogCapture log;
    // The second file is valid, so the refusal is due to the earlier parse alone.
    EXPECT_FALSE(table.parse("configXml/two.xml"));
    EXPECT_TRUE(log.contains("already parsed"));
    EXPECT_EQ(rowKeys(table), std::vector<std::string>{"one"});
}

}  // namespace
