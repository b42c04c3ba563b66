/*
 * Checks the registry that maps a scene number to its PLoader, and the conversion between scene
 * numbers and names in both directions. A record enters the registry when it is constructed and
 * leaves it when it is destroyed, so the tests control registration through scope alone.
 */
#include "game/app/PLoader.h"

#include <gtest/gtest.h>

#include "game/app/CommonGameNames.h"

// The scene registry and the scene names.

namespace {

// The test compares only the addresses of these functions, to tell which registration was kept.
eng::Node* firstScene(void*) { return nullptr; }
eng::Node* secondScene(void*) { return nullptr; }
void preload() {}

TEST(PLoaderTest, TheFirstRegistrationOfANumberIsKept) {
    EXPECT_EQ(PLoader::getLoader(kGameGiftPackage), nullptr);
    {
        PLoader first(kGameGiftPackage, &firstScene, &preload);
        // The number is already taken, so this record is not entered; the lookup still finds the
        // first one with both its functions.
        PLoader second(kGameGiftPackage, &secondScene, nullptr);
        PLoader* found = PLoader::getLoader(kGameGiftPackage);
        ASSERT_EQ(found, &first);
        EXPECT_EQ(found->getGameNumber(), kGameGiftPackage);
        EXPECT_EQ(found->getCreateSceneSelector(), &firstScene);
        EXPECT_EQ(found->getAsyncLoadSceneSelector(), &preload);
    }
    EXPECT_EQ(PLoader::getLoader(kGameGiftPackage), nullptr) << "a test's record goes with it";
    EXPECT_NE(PLoader::getLoader(kGameTestMenu), nullptr) << "the test menu registers itself";
    EXPECT_EQ(PLoader::getLoader(static_cast<GameNumber>(-5)), nullptr);
}

TEST(PLoaderTest, GameNamesAndTheirFallbacks) {
    struct Case {
        int number;
        const char* name;
    };
    // Numbers without a name of their own become "P" and at least three digits, so 13 gives "P013"
    // and 0 gives "P000".
    const Case cases[] = {
        {1, "P001Spa"},       {4, "P004DressUp"}, {7, "P007CakeDesign"}, {10, "P010Show"},
        {11, "P011Welcome"},  {12, "P012FreeMode"}, {13, "P013"},        {0, "P000"},
        {100, "P100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Common::getGameName(static_cast<GameNumber>(c.number)), c.name);
    }
    EXPECT_EQ(Common::s_gameNamesMap.size(), 12u) << "scenes 1-12 have names of their own";
}

TEST(PLoaderTest, GameNumbersByNameFallBackToTheDigitsAfterTheFirstCharacter) {
    struct Case {
        const char* name;
        int number;
    };
    // The first character is skipped whatever it is, and reading stops at the first non-digit:
    // "x42y" gives 42, while "Welcome" has no digit in second place and gives 0.
    const Case cases[] = {
        {"P010Show", 10}, {"P011Welcome", 11}, {"P001Spa", 1}, {"P013", 13}, {"P004", 4},
        {"P007Cake", 7},  // not a name of the table: the digits after the "P"
        {"Welcome", 0},   {"P", 0}, {"", 0}, {"x42y", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Common::getGameNumber(c.name), c.number);
    }
}

}  // namespace
