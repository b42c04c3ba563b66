/*
 * Builds a small folder tree in a scratch directory and checks how RepoLocator climbs from a
 * starting folder through its parents to find a relative path. It also checks the folders reported
 * for the running program.
 */
#include "host/RepoLocator.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

TEST(RepoLocatorTest, FindsTheNearestParentThatHasThePath) {
    testing_support::ScratchDir scratch;
    fs::path root = fs::path(scratch.path()) / "repo_locator";
    fs::create_directories(root / "build/release/host");
    fs::create_directories(root / "assets");
    // A second assets folder, nearer to the executable than the one in the root, shows that the
    // nearest match wins.
    fs::create_directories(root / "build/assets");
    fs::create_directories(root / "host/tours");
    std::ofstream(root / "host/tours/default.tour") << "wait 1\n";
    fs::create_directories(root / "elsewhere");

    std::string exe = (root / "build/release/host").string();
    EXPECT_EQ(host::RepoLocator::find("assets", {exe}), (root / "build/assets").string());
    EXPECT_EQ(host::RepoLocator::find("host/tours/default.tour", {exe}), (root / "host/tours/default.tour").string());
    // Folders are tried in the order given, each with all its parents; empty ones are skipped.
    EXPECT_EQ(host::RepoLocator::find("assets", {"", (root / "elsewhere").string(), exe}), (root / "assets").string());
    // The search may climb beyond the scratch folder, so this path must not exist in any folder
    // above it either. Finding nothing gives an empty string.
    EXPECT_EQ(host::RepoLocator::find("no/such/file.txt", {exe, (root / "elsewhere").string()}), "");
}

TEST(RepoLocatorTest, KnowsWhereTheTestRuns) {
    EXPECT_TRUE(fs::exists(fs::path(host::RepoLocator::executableFolder()) / "host_app_tests"));
    EXPECT_EQ(host::RepoLocator::workingFolder(), fs::current_path().string());
}

}  // namespace
