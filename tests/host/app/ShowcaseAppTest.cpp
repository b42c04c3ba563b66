#include "host/ShowcaseApp.h"

#include <gtest/gtest.h>

namespace {

// A script that opens a showcase page runs the showcase; any other runs the game.
TEST(ShowcaseAppTest, IsWantedByAScriptThatOpensAShowcasePage) {
    struct Case {
        const char* script;
        bool wanted;
    };
    const Case cases[] = {
        {"showcase shelf\nwait 1\n", true},
        {"# the shelf\nlog tour: the shelf showcase\n  showcase layout\nshot a\n", true},
        {"wait 1\nshot a\n", false},
        {"log the showcase\nsound Common:button\n", false},  // the word, but not the command
        {"# showcase shelf\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(host::ShowcaseApp::isWantedBy(c.script), c.wanted);
    }
}

}  // namespace
