/*
 * Checks how script text becomes steps, or one error, without running anything. A ScriptGrammar
 * lists the commands with their argument kinds, a ScriptParser built from it splits the text into
 * lines, and the result holds either the steps with their line numbers or a message naming the bad
 * line. Most cases sit in tables, so a new command or limit is covered by adding rows for both the
 * accepted and the refused form.
 */
#include "host/ScriptParser.h"

#include <gtest/gtest.h>

namespace {

using host::ScriptGrammar;
using host::ScriptParser;

ScriptParser standardParser() { return ScriptParser(ScriptGrammar::standard()); }

// One accepted line and what it parses to. Numbers come first and at most one text follows, so a
// row cannot describe a text before a number; a null text means there is none.
struct ValidCase {
    const char* line;
    const char* command;
    std::vector<double> numbers;  // the numeric arguments, in order
    const char* text;             // the text of the last argument, when it has one
};

TEST(ScriptParserTest, ParsesEveryCommandWithItsArguments) {
    // Several rows sit on the limits, which are inclusive: 0 and 3600 seconds, -100000 and 100000
    // for a point, 0 and 100000 for a pinch distance. The last rows fix the blanks: tabs and a
    // trailing carriage return separate like spaces, while a text loses its outer blanks but keeps
    // the double space inside.
    const ValidCase cases[] = {
        {"wait 0.5", "wait", {0.5}, nullptr},
        {"wait 0", "wait", {0.0}, nullptr},
        {"wait 3600", "wait", {3600.0}, nullptr},
        {"tap -100000 100000", "tap", {-100000.0, 100000.0}, nullptr},
        {"pinch 0 0 0 100000 0", "pinch", {0, 0, 0, 100000, 0}, nullptr},
        {"tap 100 200.5", "tap", {100.0, 200.5}, nullptr},
        {"tap -3 1e2", "tap", {-3.0, 100.0}, nullptr},
        {"drag 10 20 300 400 1.5", "drag", {10, 20, 300, 400, 1.5}, nullptr},
        {"pinch 681 384 100 300 0.75", "pinch", {681, 384, 100, 300, 0.75}, nullptr},
        {"key back", "key", {}, "back"},
        {"key menu", "key", {}, "menu"},
        {"background 31", "background", {31.0}, nullptr},
        {"shot intro", "shot", {}, "intro"},
        {"shot intro.png", "shot", {}, "intro.png"},
        {"answer yes", "answer", {}, "yes"},
        {"answer  Yes, please  do ", "answer", {}, "Yes, please  do"},
        {"log the cake is ready", "log", {}, "the cake is ready"},
        {"\t  tap\t1   2  \r", "tap", {1.0, 2.0}, nullptr},
    };
    for (const ValidCase& c : cases) {
        SCOPED_TRACE(c.line);
        host::ScriptParseResult result = standardParser().parse(c.line);
        ASSERT_TRUE(result.ok()) << result.error;
        ASSERT_EQ(result.steps.size(), 1u);
        const host::ScriptStep& step = result.steps[0];
        EXPECT_EQ(step.command, c.command);
        EXPECT_EQ(step.line, 1);
        size_t textArgs = c.text ? 1 : 0;
        ASSERT_EQ(step.args.size(), c.numbers.size() + textArgs);
        // seconds() reads any numeric argument as a double, coordinates included, so one accessor
        // serves all the rows.
        for (size_t i = 0; i < c.numbers.size(); ++i) EXPECT_DOUBLE_EQ(step.seconds(i), c.numbers[i]) << "argument " << i;
        if (c.text) {
            EXPECT_EQ(step.text(step.args.size() - 1), c.text);
        }
    }
}

TEST(ScriptParserTest, SkipsCommentsAndBlankLinesButCountsThem) {
    host::ScriptParseResult result = standardParser().parse(
        "# the tour\n"
        "\n"
        "wait 1\n"
        "   # indented comment\n"
        "\r\n"
        "tap 1 2\r\n"
        "log # is text here\n");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.steps.size(), 3u);
    EXPECT_EQ(result.steps[0].line, 3);
    EXPECT_EQ(result.steps[1].line, 6);
    EXPECT_EQ(result.steps[1].number(1), 2.0f);
    EXPECT_EQ(result.steps[2].line, 7);
    EXPECT_EQ(result.steps[2].text(0), "# is text here");
}

TEST(ScriptParserTest, EmptyScriptHasNoSteps) {
    for (const char* text : {"", "\n\n", "# only a comment"}) {
        SCOPED_TRACE(text);
        host::ScriptParseResult result = standardParser().parse(text);
        EXPECT_TRUE(result.ok());
        EXPECT_TRUE(result.steps.empty());
    }
}

struct ErrorCase {
    // A std::string and not a C string, because some scripts hold a NUL, which would end a C
    // string early.
    std::string script;
    const char* error;
};

TEST(ScriptParserTest, ReportsTheFirstBadLineWithItsNumber) {
    // A number too large for a double is refused like a word: 1e999 is "not a number", as are nan
    // and inf, while 1e300 is a valid double and fails on its range. Seconds and pinch distances
    // have a separate message for negative values; coordinates may be negative. Control characters
    // in a name are shown as hex escapes, so the NUL and the bell stay readable in the message.
    const ErrorCase cases[] = {
        {"jump 1", "script:1: unknown command \"jump\""},
        {"wait 1\n\nTap 1 2", "script:3: unknown command \"Tap\""},
        {"wait", "script:1: wait: expected 1 argument (wait seconds), got 0"},
        {"wait 1 2", "script:1: wait: expected 1 argument (wait seconds), got 2"},
        {"tap 1", "script:1: tap: expected 2 arguments (tap x y), got 1"},
        {"drag 1 2 3 4", "script:1: drag: expected 5 arguments (drag x1 y1 x2 y2 seconds), got 4"},
        {"wait -0.5", "script:1: wait: seconds must not be negative: -0.5"},
        {"wait soon", "script:1: wait: seconds is not a number: \"soon\""},
        {"tap 1 2px", "script:1: tap: y is not a number: \"2px\""},
        {"tap nan 2", "script:1: tap: x is not a number: \"nan\""},
        {"tap 1 inf", "script:1: tap: y is not a number: \"inf\""},
        {"pinch 1 2 -1 3 1", "script:1: pinch: d1 must not be negative: -1"},
        {"drag 1 2 3 4 -1", "script:1: drag: seconds must not be negative: -1"},
        {"background -2", "script:1: background: seconds must not be negative: -2"},
        {"key home", "script:1: key: key must be one of back|menu, not \"home\""},
        {"key", "script:1: key: expected 1 argument (key back|menu), got 0"},
        {"shot a/b", "script:1: shot: name is not a file name: \"a/b\""},
        {"shot ..", "script:1: shot: name is not a file name: \"..\""},
        {"shot a b", "script:1: shot: expected 1 argument (shot name), got 2"},
        {"answer", "script:1: answer: expected a text (answer text), got 0"},
        {"log   ", "script:1: log: expected a text (log text), got 0"},
        // Numbers beyond what a step can mean: hours of waiting, points far off any screen.
        {"wait 30000000", "script:1: wait: seconds must be from 0 to 3600: 30000000"},
        {"wait 1e9", "script:1: wait: seconds must be from 0 to 3600: 1e9"},
        {"background 3600.5", "script:1: background: seconds must be from 0 to 3600: 3600.5"},
        {"drag 1 2 3 4 1e300", "script:1: drag: seconds must be from 0 to 3600: 1e300"},
        {"tap 1e300 2", "script:1: tap: x must be from -100000 to 100000: 1e300"},
        {"tap 1 -100001", "script:1: tap: y must be from -100000 to 100000: -100001"},
        {"drag 0 0 1e6 0 1", "script:1: drag: x2 must be from -100000 to 100000: 1e6"},
        {"pinch 1 2 3 1e7 1", "script:1: pinch: d2 must be from 0 to 100000: 1e7"},
        {"pinch 1e999 2 3 4 1", "script:1: pinch: cx is not a number: \"1e999\""},
        {"wait 1\nshot a" + std::string(1, '\0') + "b", "script:2: shot: name is not a file name: \"a\\x00b\""},
        {"shot bell\a", "script:1: shot: name is not a file name: \"bell\\x07\""},
        {"log one" + std::string(1, '\0') + "two", "script:1: log: text holds a NUL"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        host::ScriptParseResult result = standardParser().parse(c.script);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, c.error);
        // Steps parsed before the bad line are dropped too: in the case with "wait 1" above a bad
        // shot, the valid wait must not be left for a caller to run.
        EXPECT_TRUE(result.steps.empty());
    }
}

TEST(ScriptParserTest, AddedCommandsParseLikeBuiltIns) {
    // Adding to this copy leaves the standard grammar used by the other tests as it was. A Word
    // takes one word, while a Text takes the rest of the line, so "hello  there" stays one
    // argument with both spaces.
    ScriptGrammar grammar = ScriptGrammar::standard();
    grammar.add({"expect-scene", {{host::ScriptArgKind::Word, "scene", {}}}});
    grammar.add({"say", {{host::ScriptArgKind::Number, "volume", {}}, {host::ScriptArgKind::Text, "text", {}}}});
    grammar.add({"wait", {}});  // replaces the built-in
    ScriptParser parser(grammar);

    host::ScriptParseResult result = parser.parse("expect-scene P004\nsay 0.5 hello  there\nwait");
    ASSERT_TRUE(result.ok()) << result.error;
    ASSERT_EQ(result.steps.size(), 3u);
    EXPECT_EQ(result.steps[0].text(0), "P004");
    EXPECT_DOUBLE_EQ(result.steps[1].seconds(0), 0.5);
    EXPECT_EQ(result.steps[1].text(1), "hello  there");
    EXPECT_TRUE(result.steps[2].args.empty());

    // The usage in brackets is built from the added argument names. A text is named apart from the
    // counted arguments, yet "got" counts what was found, here the volume alone. The replaced wait
    // now refuses the number that the built-in one needed.
    EXPECT_EQ(parser.parse("say 0.5").error, "script:1: say: expected 1 argument and a text (say volume text), got 1");
    EXPECT_EQ(parser.parse("wait 1").error, "script:1: wait: expected 0 arguments (wait), got 1");
}

}  // namespace
