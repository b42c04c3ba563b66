/*
 * Checks the text helpers of GXUtils, which build numbered file names, take lists, positions and
 * colours out of strings, replace parts of them and cut up paths. They need neither engine nor
 * clock, so these are plain tests without a fixture, most of them tables of input and expected
 * result. The tables dwell on the edges: empty text, missing parts, wrong separators and numbers
 * wider than their padding.
 */
#include <gtest/gtest.h>

#include "game/platform/GXUtils.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(GXUtilsStringsTest, FileNamesGetZeroPaddedNumbers) {
    // The width is a minimum: 1234 at width 3 keeps its four digits, and width 0 pads nothing. A
    // minus sign takes up one place, so -4 at width 3 becomes "-04". Without a suffix argument the
    // file names end in ".png".
    const struct {
        std::string got;
        const char* expected;
    } cases[] = {
        {GXUtils::createFileName("game/json/model_halfLength", 1, 3, ".json"), "game/json/model_halfLength001.json"},
        {GXUtils::createFileName("p", 7, 2), "p07.png"},
        {GXUtils::createFileName("p", 1234, 3, ""), "p1234"},
        {GXUtils::createFileName("p", 5, 0, ".x"), "p5.x"},
        {GXUtils::createFileName("p", 3, 2, "%s%n.png"), "p03%s%n.png"},  // a suffix is text, not a format
        {GXUtils::createFileNameSuffix("hair", 2, 13, 2), "hair02-13.png"},
        {GXUtils::stringAddInt("P", 13, 3), "P013"},
        {GXUtils::stringAddInt("model", 1, 3), "model001"},
        {GXUtils::stringAddInt("n", -4, 3), "n-04"},
        {GXUtils::stringAddInt("w", 9, 40), "w0000000000000000000000000000000000000009"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(GXUtilsStringsTest, FileListsCountFromTheFirstNumber) {
    // The numbers are the count, the first number and the digits: three names from 9 on, padded to
    // three places. A count of 0, as below, gives an empty list.
    std::vector<std::string> list = GXUtils::createFileList("frames/f", 3, 9, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"frames/f009.png", "frames/f010.png", "frames/f011.png"}));
    GXUtils::deleteFileList(list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(GXUtils::createFileList("f", 0, 1, 3).empty());
}

TEST(GXUtilsStringsTest, SplitJoinsRunsOfDelimitersAndDropsTheEmptyEnd) {
    // Each character of the delimiter text separates by itself, and a run of them counts as one. A
    // leading run yields one empty piece but a trailing run yields none, so ",,," gives a single
    // empty string.
    const struct {
        const char* text;
        const char* delimiters;
        std::vector<std::string> pieces;
    } cases[] = {
        {",a,,b,c,", ",", {"", "a", "b", "c"}},
        {"a b\tc", " \t", {"a", "b", "c"}},
        {"abc", ",", {"abc"}},
        {"", ",", {}},
        {",,,", ",", {""}},
        {"a|b;c", "|;", {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The entry already present shows that split appends to the list and does not clear it.
        std::vector<std::string> out{"kept"};
        GXUtils::split(c.text, c.delimiters, out);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(out, expected);
    }
}

TEST(GXUtilsStringsTest, IntegerListsAreAppended) {
    std::vector<int> out{9};
    GXUtils::parseIntString("1,22,-3", out);
    EXPECT_EQ(out, (std::vector<int>{9, 1, 22, -3}));
    // Empty text adds no number, not even a 0, so the four entries stay as they are.
    GXUtils::parseIntString("", out);
    EXPECT_EQ(out.size(), 4u);
}

TEST(GXUtilsStringsTest, PositionsAreReadFromBraces) {
    // The comma decides. With it, a missing number reads as 0; without it, both outputs keep the
    // value they had. The start value -1 tells the two cases apart.
    const struct {
        const char* text;
        float x, y;
    } cases[] = {
        {"{12.5,-3}", 12.5f, -3.0f},
        {"{ 1 , 2 }", 1.0f, 2.0f},
        {"{7,}", 7.0f, 0.0f},
        {"{,}", 0.0f, 0.0f},
        {"{5}", -1.0f, -1.0f},  // no comma: unchanged
        {"", -1.0f, -1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        float x = -1.0f, y = -1.0f;
        GXUtils::parsePositionCString(c.text, x, y);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
    }
    float x = -1.0f, y = -1.0f;
    GXUtils::parsePositionCString(nullptr, x, y);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(GXUtils::parsePositionString("{3,4}"), eng::Vec2(3, 4));
}

TEST(GXUtilsStringsTest, ColoursAreThreeNumbersSeparatedByBars) {
    EXPECT_EQ(GXUtils::parseColorString("255|0|0"), eng::Color3B(255, 0, 0));
    EXPECT_EQ(GXUtils::parseColorString("12|34|56"), eng::Color3B(12, 34, 56));
    // A wrong separator or a missing number gives black, so a caller cannot tell a malformed text
    // from one that names black.
    EXPECT_EQ(GXUtils::parseColorString("255,0,0"), eng::Color3B::BLACK);
    EXPECT_EQ(GXUtils::parseColorString("255|0"), eng::Color3B::BLACK);
    EXPECT_EQ(GXUtils::parseColorString(""), eng::Color3B::BLACK);
}

TEST(GXUtilsStringsTest, ReplaceChangesTheFirstOccurrence) {
    std::string text = "a-b-c";
    EXPECT_TRUE(GXUtils::replace(text, "-", "+"));
    EXPECT_EQ(text, "a+b-c");
    EXPECT_FALSE(GXUtils::replace(text, "x", "y"));
    // An empty search text counts as not found and leaves the string alone.
    EXPECT_FALSE(GXUtils::replace(text, "", "y"));
    EXPECT_EQ(text, "a+b-c");

    // Starts as true, so the check below proves that the call itself writes false.
    bool found = true;
    EXPECT_EQ(GXUtils::replace("abc", "z", "y", &found), "abc");
    EXPECT_FALSE(found);
}

TEST(GXUtilsStringsTest, ReplaceAllRepeatsFromTheStart) {
    // Searching again from the start is what shortens "---": it becomes "--" and then "-". A
    // single pass forward would leave "a-b--c".
    EXPECT_EQ(GXUtils::replaceAll("a--b---c", "--", "-"), "a-b-c");  // new pairs formed are replaced too
    EXPECT_EQ(GXUtils::replaceAll("x.y.z", ".", "/"), "x/y/z");
    EXPECT_EQ(GXUtils::replaceAll("abc", "", "y"), "abc");

    testing_support::LogCapture log;  // a replacement holding the text would repeat forever
    EXPECT_EQ(GXUtils::replaceAll("a.b", ".", ".."), "a..b");
    EXPECT_TRUE(log.contains("D/GXUtils: replaceAll: "));
}

TEST(GXUtilsStringsTest, PrefixesAndSuffixes) {
    EXPECT_TRUE(GXUtils::startWith("button1", "button"));
    EXPECT_TRUE(GXUtils::startWith("x", ""));
    EXPECT_FALSE(GXUtils::startWith("but", "button"));
    EXPECT_TRUE(GXUtils::endWith("a.png", ".png"));
    // The suffix is longer than the text here: a start position of 3 - 4 would be negative, so the
    // lengths have to be compared first.
    EXPECT_FALSE(GXUtils::endWith("png", ".png"));
    EXPECT_TRUE(GXUtils::equals("a", "a"));
    EXPECT_FALSE(GXUtils::equals("a", "A"));
}

TEST(GXUtilsStringsTest, PathsSplitAtTheLastSlash) {
    // The number is -1 unless the path has a slash and a dot after it, so even "file.png" gives
    // -1. Otherwise the leading digits are read as decimal, "012" as 12, and a name without
    // leading digits gives 0.
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        int number;
    } cases[] = {
        {"game/pic/012.png", "game/pic/", "012.png", 12},
        {"game/pic/p012.png", "game/pic/", "p012.png", 0},  // leading digits only
        {"a/7b.png", "a/", "7b.png", 7},
        {"file.png", "", "file.png", -1},
        {"a/noext", "a/", "noext", -1},
        {"a.b/c", "a.b/", "c", -1},
        {"dir/", "dir/", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(GXUtils::getFilePath(c.path), c.folder);
        EXPECT_EQ(GXUtils::getFileName(c.path), c.name);
        EXPECT_EQ(GXUtils::getFileNameNo(c.path), c.number);
    }
}

}  // namespace
