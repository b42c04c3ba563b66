#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <string_view>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::FileUtils;
using eng::JsonDocument;
using eng::JsonValue;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

const char kLayout[] = R"({
  "Name": "first", "name": "second",
  "ObjectData": {"Size": {"X": 1363.5, "Y": 768}, "Children": [{"Name": "frame"}, {"Name": "model"}]},
  "VisibleForFrame": false, "Tag": -1
})";

}  // namespace

TEST(JsonDocument, FindsMembersIgnoringCaseAndTheFirstMatchWins) {
    JsonDocument doc;
    ASSERT_TRUE(doc.parse(kLayout));
    JsonValue root = doc.root();

    EXPECT_STREQ(root.getString("name"), "first");
    EXPECT_STREQ(root.getItem("NAME").getName(), "Name");
    EXPECT_EQ(root.getChild("objectdata").getChild("SIZE").getFloat("x"), 1363.5f);
    EXPECT_EQ(root.getChild("ObjectData").getChild("children").size(), 2u);
    EXPECT_EQ(root.getInt("tag", 0), -1);

    // Missing members and lookups through non-objects give invalid views and defaults.
    EXPECT_FALSE(root.getItem("Nam").isValid());
    EXPECT_FALSE(root.getItem("").isValid());
    EXPECT_FALSE(root.getChild("Name").isValid());  // a string is no child
    EXPECT_FALSE(root.getItem("Tag").getItem("x").isValid());
    EXPECT_EQ(root.getChild("Missing").getChild("Deeper").getInt("X", 42), 42);
    EXPECT_STREQ(root.getChild("Missing").getString("Path", "fallback"), "fallback");
    EXPECT_EQ(root.getChild("Missing").size(), 0u);
}

// Only ASCII letters fold; the neighbours of the letters in the code table and bytes past ASCII
// differ from their 0x20-apart partners like any other byte.
TEST(JsonDocument, FoldsOnlyAsciiLettersWhenMatchingNames) {
    JsonDocument doc;
    ASSERT_TRUE(doc.parse("{\"@[_\": 1, \"az\": 2, \"\xC3\xA9\": 3, \"ScaleX\": 4, \"scaley\": 5, "
                          "\"RotationSkewX\": 6, \"BackColorAlpha\": 7}"));
    struct Case {
        const char* name;
        int expected;  // 0: no member matches
    };
    const Case cases[] = {
        {"@[_", 1}, {"`{\x7F", 0}, {"`[_", 0}, {"@{_", 0}, {"AZ", 2}, {"aZ", 2}, {"a\x1A", 0},
        {"\xC3\xA9", 3}, {"\xE3\x89", 0}, {"\xC3\x89", 0}, {"SCALEX", 4}, {"ScaleY", 5}, {"ScaleZ", 0},
        // Longer names, compared a word at a time: a difference in the first word, in the last
        // (which overlaps the one before it) and in case alone anywhere.
        {"RotationSkewX", 6}, {"rotationskewx", 6}, {"RotationSkeWX", 6}, {"RotationSkewY", 0}, {"QotationSkewX", 0},
        {"RotationSkewx", 6}, {"BackColorAlpha", 7}, {"BACKCOLORALPHA", 7}, {"BackColorAlphb", 0}, {"BackCol0rAlpha", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(doc.root().getInt(c.name, 0), c.expected);
    }
}

// getItems finds all the names in one walk over the members; whatever it finds or misses must
// be exactly what getItem gives, name by name: the first match wins, a member may answer several
// names, and names of 63 bytes and longer share one length class but still differ by length.
TEST(JsonDocument, GetItemsFindsWhatGetItemFinds) {
    JsonDocument doc;
    const std::string longName(70, 'q');
    const std::string name63(63, 'r');
    ASSERT_TRUE(doc.parse("{\"Name\": 1, \"name\": 2, \"Position\": 3, \"\": 4, \"@b\": 5, \"" + longName +
                          "\": 6, \"ScaleX\": 7, \"" + name63 + "\": 8}"));
    const std::string longOther(71, 'q');
    const std::string name64(64, 'r');
    static constexpr size_t kCount = 16;
    const std::array<std::string_view, kCount> names = {
        "NAME", "Position", "position", "Rotation", "", "`b", "@B", longName, longOther, "scalex", "ScaleY", "Tag",
        "name", "Tag", name64, name63};
    const std::array<JsonValue, kCount> found = doc.root().getItems(names);
    for (size_t i = 0; i < kCount; ++i) {
        SCOPED_TRACE(std::string(names[i]));
        JsonValue expected = doc.root().getItem(names[i]);
        EXPECT_EQ(found[i].isValid(), expected.isValid());
        EXPECT_EQ(found[i].asInt(0), expected.asInt(0));
    }
    EXPECT_EQ(found[0].asInt(), 1);  // the first match wins here too
    EXPECT_EQ(found[12].asInt(), 1);
    EXPECT_FALSE(JsonValue().getItems(names)[0].isValid());
    EXPECT_FALSE(doc.root().getItem("Name").getItems(names)[0].isValid());  // a number has no members
}

TEST(JsonDocument, IndexesMembersAndElementsInDocumentOrder) {
    JsonDocument doc;
    ASSERT_TRUE(doc.parse(R"({"b": 1, "a": [10, "x", null], "c": {}})"));
    JsonValue root = doc.root();
    ASSERT_EQ(root.size(), 3u);
    const char* names[] = {"b", "a", "c"};
    for (size_t i = 0; i < 3; ++i) EXPECT_STREQ(root.getItemAt(i).getName(), names[i]);
    EXPECT_FALSE(root.getItemAt(3).isValid());

    JsonValue list = root.getItemAt(1);
    ASSERT_TRUE(list.isArray());
    EXPECT_EQ(list.getItemAt(0).asInt(), 10);
    EXPECT_STREQ(list.getItemAt(1).asString(), "x");
    EXPECT_STREQ(list.getItemAt(1).getName(), "");  // array elements have no name
    EXPECT_TRUE(list.getItemAt(2).isValid());
    EXPECT_TRUE(list.getItemAt(2).isNull());
    EXPECT_FALSE(list.getItemAt(3).isValid());
    EXPECT_FALSE(list.getItemAt(static_cast<size_t>(-1)).isValid());
    EXPECT_FALSE(root.getItemAt(0).getItemAt(0).isValid());  // a number has no items
    EXPECT_FALSE(JsonValue().getItemAt(0).isValid());
}

TEST(JsonDocument, TypedReadersConvertOrFallBackToTheDefault) {
    struct Case {
        const char* json;  // the member "v", or null for a missing member
        int asInt;
        float asFloat;
        const char* asString;
        bool asBool;
    };
    // Defaults: -1, -1.5f, "def", true.
    const Case cases[] = {
        {"12", 12, 12.0f, "def", false},
        {"12.9", 12, 12.9f, "def", false},
        {"-12.9", -12, -12.9f, "def", false},
        {"\"12\"", 12, 12.0f, "12", false},
        {"\" 2.5 \"", 2, 2.5f, " 2.5 ", false},
        {"\"12abc\"", -1, -1.5f, "12abc", false},
        {"\"inf\"", -1, -1.5f, "inf", false},
        {"\"0x10\"", -1, -1.5f, "0x10", false},
        {"\"\"", -1, -1.5f, "", false},
        {"\"true\"", -1, -1.5f, "true", false},
        {"true", -1, -1.5f, "def", true},
        {"false", -1, -1.5f, "def", false},
        {"null", -1, -1.5f, "def", false},
        {"[1]", -1, -1.5f, "def", false},
        {"{\"v\": 1}", -1, -1.5f, "def", false},
        {"3e9", -1, 3e9f, "def", false},     // beyond int
        {"1e300", -1, -1.5f, "def", false},  // beyond float
        {"-2147483648", INT_MIN, -2147483648.0f, "def", false},
        {nullptr, -1, -1.5f, "def", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json ? c.json : "missing");
        JsonDocument doc;
        ASSERT_TRUE(doc.parse(c.json ? std::string("{\"v\": ") + c.json + "}" : "{\"w\": 1}"));
        JsonValue root = doc.root();
        EXPECT_EQ(root.getInt("V", -1), c.asInt);
        EXPECT_FLOAT_EQ(root.getFloat("v", -1.5f), c.asFloat);
        EXPECT_STREQ(root.getString("v", "def"), c.asString);
        EXPECT_EQ(root.getBool("v", true), c.asBool);
    }
}

TEST(JsonDocument, BadTextLeavesAnInvalidDocumentAndLogsTheOffset) {
    struct Case {
        std::string text;
        size_t offset;
    };
    const Case cases[] = {
        {"", 0},
        {"{", 1},
        {"{\"a\" 1}", 5},
        {"{\"a\": 1,}", 8},
        {"[1, 2", 5},
        {"{\"a\": \"unterminated", 19},
        {"{\"a\":1} x", 8},
        {"nul", 3},            // where the literal stops matching
        {"\xEF\xBB\xBF{", 4},  // offsets count the byte-order mark
        {std::string(100000, '['), 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        LogCapture log;
        JsonDocument doc;
        EXPECT_FALSE(doc.parse(c.text, "case.json"));
        EXPECT_FALSE(doc.isValid());
        EXPECT_FALSE(doc.root().isValid());
        EXPECT_EQ(doc.root().getInt("a", 9), 9);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("JsonDocument: case.json: parse error at offset " +
                                      std::to_string(c.offset) + ":"),
                  std::string::npos)
            << log.lines()[0];
    }
}

// The text must be UTF-8 and exactly one document: a NUL ends nothing early.
TEST(JsonDocument, RefusesInvalidUtf8AndAnythingAfterTheDocument) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        size_t offset;
    };
    const Case cases[] = {
        {"a stray continuation byte", "[\"\x80\"]", 2},
        {"a byte never used", "[\"a\xFF\"]", 3},
        {"an overlong slash", "[\"\xC0\xAF\"]", 2},
        {"an encoded surrogate", "[\"\xED\xA0\x80\"]", 2},
        {"beyond U+10FFFF", "[\"\xF4\x90\x80\x80\"]", 2},
        {"a sequence cut short", "[\"\xE2\x82\"]", 2},
        {"invalid bytes in a member name", "{\"\xFE\": 1}", 2},
        {"a NUL and garbage after the document", "{\"a\": 1}\0garbage"s, 8},
        {"a NUL after the document", "[1]\0"s, 3},
        {"a NUL inside a string", "[\"a\0b\"]"s, 3},
        {"a second document", "[1] [2]", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        JsonDocument doc;
        EXPECT_FALSE(doc.parse(c.text, "case.json"));
        EXPECT_FALSE(doc.root().isValid());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("case.json: parse error at offset " + std::to_string(c.offset) + ":"),
                  std::string::npos)
            << log.lines()[0];
    }
    JsonDocument doc;
    ASSERT_TRUE(doc.parse("[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x82\", \"\\u00e9\"]"));
    EXPECT_STREQ(doc.root().getItemAt(0).asString(), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\x82");
    EXPECT_STREQ(doc.root().getItemAt(1).asString(), "\xC3\xA9");
}

TEST(JsonDocument, AcceptsAByteOrderMarkAndDeepNesting) {
    JsonDocument doc;
    EXPECT_TRUE(doc.parse("\xEF\xBB\xBF{\"a\": 1}"));
    EXPECT_EQ(doc.root().getInt("a"), 1);

    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_TRUE(doc.parse(deep));
    EXPECT_EQ(doc.root().getItemAt(0).getItemAt(0).size(), 1u);

    // Objects deep enough to need the second reader, with escapes the first one has already
    // decoded in place when it gives up; in ASCII alone and with other UTF-8 text.
    for (const char* last : {"end", "\xC3\xA9nd"}) {
        for (int depth : {255, 256, 257, 3000}) {
            SCOPED_TRACE(std::string(last) + " " + std::to_string(depth));
            std::string nested;
            for (int i = 0; i < depth; ++i) nested += "{\"K\\u0041\": \"a\\nb\", \"In\": ";
            nested += "\"" + std::string(last) + "\\t\"" + std::string(depth, '}');
            ASSERT_TRUE(doc.parse(nested));
            JsonValue level = doc.root();
            for (int i = 1; i < depth; ++i) level = level.getChild("in");
            EXPECT_STREQ(level.getString("kA"), "a\nb");
            EXPECT_EQ(std::string(level.getString("IN")), std::string(last) + "\t");
        }
    }

    // A document reused for a failed parse forgets the old one.
    LogCapture log;
    EXPECT_FALSE(doc.parse("{"));
    EXPECT_FALSE(doc.root().getItemAt(0).isValid());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Texts short enough to fit inside a string object itself included: the document moves, the
// characters its views point at stay where they are.
TEST(JsonDocument, ViewsPointIntoTheDocumentAndSurviveAMove) {
    for (const char* text : {R"({"Path": "game/json/p001_01.json"})", R"({"Path":"a"})"}) {
        SCOPED_TRACE(text);
        JsonDocument second;
        const char* path = nullptr;
        {
            JsonDocument first;
            ASSERT_TRUE(first.parse(text));
            path = first.root().getString("path");
            second = std::move(first);
        }
        EXPECT_EQ(second.root().getString("PATH"), path);  // the same characters, not a copy
        EXPECT_STREQ(path, JsonDocument(std::move(second)).root().getString("Path"));
    }
}

TEST(JsonDocument, ParsesFilesFoundThroughTheSearchPaths) {
    ScratchDir dir;
    dir.write("zh-cn/game/json/p001.json", R"({"Name": "localised"})");
    dir.write("game/json/p001.json", R"({"Name": "default"})");
    FileUtils::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.path());
    files->addSearchPath("zh-cn/", true);

    JsonDocument doc;
    ASSERT_TRUE(doc.parseFile("game/json/p001.json"));
    EXPECT_STREQ(doc.root().getString("name"), "localised");

    // A file nested too deeply for the first reader is read again for the second.
    std::string nested;
    for (int i = 0; i < 300; ++i) nested += "{\"K\": \"a\\nb\", \"In\": ";
    dir.write("game/json/deep.json", nested + "1" + std::string(300, '}'));
    ASSERT_TRUE(doc.parseFile("game/json/deep.json"));
    JsonValue level = doc.root();
    for (int i = 1; i < 300; ++i) level = level.getChild("In");
    EXPECT_STREQ(level.getString("K"), "a\nb");
    EXPECT_EQ(level.getInt("In"), 1);

    LogCapture log;
    EXPECT_FALSE(doc.parseFile("game/json/missing.json"));
    EXPECT_FALSE(doc.root().isValid());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("game/json/missing.json"), 1u);
    FileUtils::destroyInstance();
}
