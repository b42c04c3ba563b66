/*
 * Checks how TextLayout decodes UTF-8 and breaks text into lines, from tables of inputs and
 * expected results, without a font or any drawing. Widths come from tenEach, so a maxWidth of 30
 * holds three characters, while 0 sets no limit.
 */
#include "engine/nodes/TextLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::TextLayout;

// Every character advances 10 points, so widths are easy to reason about.
float tenEach(char32_t) { return 10.0f; }

std::vector<std::u32string> wrapTexts(const std::u32string& text, float maxWidth) {
    std::vector<std::u32string> out;
    for (const auto& line : TextLayout::wrap(text, maxWidth, tenEach)) out.push_back(line.text);
    return out;
}

TEST(TextLayoutTest, DecodesUtf8AndSkipsBadBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string expected;
    };
    // A broken sequence loses just its own bytes: in E4 "ab" the lead byte is dropped and the a,
    // which is no continuation byte, is kept. The literals are split because a hex escape would
    // take a following a or b as another digit.
    const Case cases[] = {
        {"ascii", "Hi", U"Hi"},
        {"two-byte", "\xC3\xA9", U"\u00E9"},
        {"cjk three-byte", "\xE4\xBD\xA0\xE5\xA5\xBD", U"\u4F60\u597D"},
        {"four-byte", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80" "b", U"ab"},
        {"cut sequence at the end", "a\xE4\xBD", U"a"},
        {"bad continuation", "\xE4" "ab", U"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextLayout::decodeUtf8(c.bytes), c.expected);
    }
}

TEST(TextLayoutTest, WrapsByWordsCjkByCharacterAndLongWordsByLetter) {
    struct Case {
        const char* name;
        std::u32string text;
        float maxWidth;
        std::vector<std::u32string> expected;
    };
    // At 75, "one two" needs 70 and fits, but adding " three" would need 130, so that word moves
    // down whole. A line exactly as wide as the limit still fits.
    const Case cases[] = {
        {"no width keeps one line", U"one two three", 0.0f, {U"one two three"}},
        {"newlines always break", U"ab\ncd", 0.0f, {U"ab", U"cd"}},
        {"empty lines kept", U"a\n\nb", 0.0f, {U"a", U"", U"b"}},
        {"words move whole to the next line", U"one two three", 75.0f, {U"one two", U"three"}},
        {"spaces at the break are dropped", U"ab    cd", 30.0f, {U"ab", U"cd"}},
        {"a word fits exactly", U"abc def", 30.0f, {U"abc", U"def"}},
        {"a word wider than the line breaks by letter", U"abcdefg", 30.0f, {U"abc", U"def", U"g"}},
        {"cjk breaks between any two characters", U"\u4F60\u597D\u4E16\u754C", 20.0f, {U"\u4F60\u597D", U"\u4E16\u754C"}},
        {"cjk then latin", U"\u4F60\u597Dab", 30.0f, {U"\u4F60\u597D", U"ab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(wrapTexts(c.text, c.maxWidth), c.expected);
    }
}

TEST(TextLayoutTest, LineWidthsLeaveOutTrailingSpaces) {
    // The two spaces before the newline do not count: the width is 20, not 40.
    auto lines = TextLayout::wrap(U"ab  \ncde", 0.0f, tenEach);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FLOAT_EQ(lines[0].width, 20.0f);
    EXPECT_FLOAT_EQ(lines[1].width, 30.0f);
}

}  // namespace
