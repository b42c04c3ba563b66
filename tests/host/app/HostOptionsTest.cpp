/*
 * Passes argument lists to HostOptions::parse and checks the fields it fills in or the error text
 * it returns. Parsing gives true and sets the options, or gives false and explains itself in the
 * error string. The tests cover the defaults, accepted values and a table of refused ones, whose
 * messages are compared word for word.
 */
#include "host/HostOptions.h"

#include <gtest/gtest.h>

namespace {

using host::HostOptions;

TEST(HostOptionsTest, DefaultsWithoutArguments) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.width, 1363);
    EXPECT_EQ(options.height, 768);
    EXPECT_EQ(options.scriptPath, "");
    EXPECT_EQ(options.outDir, "out");
    EXPECT_FALSE(options.help);
    EXPECT_FALSE(options.showcase);
    EXPECT_EQ(options.scene, "");
    EXPECT_FALSE(options.ignoreQuit);
    // The threshold is held in milliseconds, so by default a frame has to take a full second to
    // count as slow.
    EXPECT_EQ(options.slowFrameMs, 1000.0);
}

TEST(HostOptionsTest, ReadsTheStartSceneAndTheShowcaseSwitch) {
    HostOptions options;
    std::string error;
    ASSERT_TRUE(HostOptions::parse({"--scene", "4", "--showcase"}, options, error)) << error;
    EXPECT_EQ(options.scene, "4");
    EXPECT_TRUE(options.showcase);
    // A menu start is given by word, a scene by number; both are kept as text in the same field.
    ASSERT_TRUE(HostOptions::parse({"--scene", "menu"}, options, error)) << error;
    EXPECT_EQ(options.scene, "menu");
}

TEST(HostOptionsTest, ReadsEveryOption) {
    HostOptions options;
    std::string error;
    // The options are given in a different order from the fields, and switches without a value
    // stand between options that take one. This shows that a switch does not swallow the argument
    // after it.
    ASSERT_TRUE(HostOptions::parse({"--size", "640x360", "--headless", "--out", "shots/a", "--script", "t.tour",
                                    "--ignore-quit", "--slow-frame-ms", "250"},
                                   options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.ignoreQuit);
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 360);
    EXPECT_EQ(options.scriptPath, "t.tour");
    EXPECT_EQ(options.outDir, "shots/a");
    EXPECT_EQ(options.slowFrameMs, 250.0);
    // Zero is a valid threshold, unlike a negative one, which the table of bad arguments refuses.
    ASSERT_TRUE(HostOptions::parse({"--slow-frame-ms", "0"}, options, error)) << error;
    EXPECT_EQ(options.slowFrameMs, 0.0) << "logs none";

    HostOptions help;
    // Asking for help is a successful parse, so a caller has to look at the help flag itself and
    // cannot rely on the return value.
    ASSERT_TRUE(HostOptions::parse({"--help"}, help, error));
    EXPECT_TRUE(help.help);
}

TEST(HostOptionsTest, RejectsBadArguments) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // An empty value is treated like a missing one. A size needs exactly two numbers from 1 to
    // 8192, so "0x360" fails for its zero width and "9000x100" for being too wide. A scene number
    // of four digits is refused, and milliseconds must be whole, so "2.5" fails.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"headless"}, "unknown option \"headless\""},
        {{"--script"}, "--script needs a value"},
        {{"--out", ""}, "--out needs a value"},
        {{"--size", "640"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"640\""},
        {{"--size", "0x360"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"0x360\""},
        {{"--size", "640x-1"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"640x-1\""},
        {{"--size", "9000x100"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"9000x100\""},
        {{"--size", "64x36x2"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"64x36x2\""},
        {{"--size", "x360"}, "--size wants WIDTHxHEIGHT between 1 and 8192, not \"x360\""},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "spa"}, "--scene wants a scene number or \"menu\", not \"spa\""},
        {{"--scene", "-1"}, "--scene wants a scene number or \"menu\", not \"-1\""},
        {{"--scene", "1234"}, "--scene wants a scene number or \"menu\", not \"1234\""},
        {{"--slow-frame-ms"}, "--slow-frame-ms needs a value"},
        {{"--slow-frame-ms", "-5"}, "--slow-frame-ms wants a number of milliseconds, not \"-5\""},
        {{"--slow-frame-ms", "2.5"}, "--slow-frame-ms wants a number of milliseconds, not \"2.5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        HostOptions options;
        std::string error;
        EXPECT_FALSE(HostOptions::parse(c.args, options, error));
        // The message quotes the offending text, so changing the wording in the parser means
        // changing this table too.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
