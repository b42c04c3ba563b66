/*
 * Pins down the contents of the sound table: a sample of rows in full, the settings that hold
 * across its 104 rows, and which keys exist. Tem fetches one record by its exact key and Lis a
 * whole group, both from a table that loads on first use and is dropped through unloadTables. The
 * expectations repeat table data, so adding a row or changing a checked value means changing them
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/SoundTemplate.h"
#include "tests/game/config/ConfigTestFixture.h"

namespace {

class SoundTemplateTest : public ConfigTestFixture {
protected:
    // Each record class keeps a table of its own, so the test class has to say which ones to drop.
    void unloadTables() override { SoundTemplate::unload(); }
};

// HomePage and Homepage are two groups, not a slip: matching respects case, and the row count
// below needs both.
const char* const kGroups[] = {"Common", "BGM",      "HomePage", "Homepage",   "Spa",         "Hair",  "MakeUp",
                               "DressUp", "ClearUp", "Sandwich", "CakeDesign", "GiftPackage", "Story", "Show",
                               "FreeMode"};

// Both ends are included: files(1, 2) gives "sound/choose_001.mp3:sound/choose_002.mp3". The colon
// goes only between names, as a leading one would split into an empty piece.
std::string files(int first, int last) {
    std::string joined;
    for (int n = first; n <= last; ++n) {
        // A name with a three-digit number takes 20 characters and a terminator, so it fits.
        char name[32];
        snprintf(name, sizeof name, "sound/choose_%03d.mp3", n);
        joined += (joined.empty() ? "" : ":") + std::string(name);
    }
    return joined;
}

TEST_F(SoundTemplateTest, RowsCarryTheirFilesLoopAndExclusiveKeys) {
    // Keys contain colons themselves, so this list is joined with commas, unlike the file lists.
    const std::string show = "Show:show_001,Show:show_002,Show:show_003,Show:show_004";
    struct Case {
        const char* key;
        std::string files;
        bool loop;
        std::string exclusive;
    };
    // Key and file names need not agree: button02 plays button.mp3, and spa_002 borrows a file
    // named after the Hair group. A row that lists its own key as exclusive cannot overlap itself.
    const Case cases[] = {
        {"Common:button", "sound/button.mp3", false, ""},
        {"Common:button02", "sound/button.mp3", false, ""},
        {"Common:choose_001~005", files(1, 5), false, "Common:choose_001~005"},
        {"Common:choose_006~013", files(6, 13), false, "Common:choose_006~013"},
        {"Common:choose_019~021", files(19, 21), false, "Common:choose_019~021"},
        {"BGM:homePage", "sound/BGM01.mp3", true, ""},
        {"BGM:show003", "sound/BGM01.mp3", true, ""},
        {"HomePage:001", "sound/Common_welcome.mp3", false, ""},
        {"Homepage:002", "sound/Homepage_002.mp3", false, ""},
        {"Spa:spa_002", "sound/hair_003.mp3", true, ""},
        {"Spa:spa_008", "sound/p001_001.mp3:sound/p001_002.mp3", false, ""},
        {"Hair:hair_006", "sound/hair_006.mp3", true, ""},
        {"MakeUp:makeup_006", files(6, 13), false, "MakeUp:makeup_006"},
        {"ClearUp:clearUp_007", files(19, 21), false, "ClearUp:clearUp_007"},
        {"CakeDesign:cakeDesign_005", files(14, 18), false, "CakeDesign:cakeDesign_005"},
        {"GiftPackage:giftPackage_008", files(14, 18), false, "GiftPackage:giftPackage_008"},
        {"Show:show_001", "sound/girl001_01.mp3:sound/girl001_02.mp3", false, show},
        {"Show:show_004", "sound/girl004_001.mp3:sound/girl004_002.mp3", false, show},
        {"FreeMode:freeMode_001", "sound/freeMode_001.mp3", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        SoundTemplate* record = SoundTemplate::Tem(c.key);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Key, c.key);
        EXPECT_EQ(record->Files, c.files);
        EXPECT_EQ(record->Loop, c.loop);
        EXPECT_EQ(record->Exclusive, c.exclusive);
    }
}

TEST_F(SoundTemplateTest, EveryRowChoosesWithoutRepetitionAtOnceAndAtFullVolume) {
    size_t rows = 0;
    for (const char* group : kGroups) {
        for (SoundTemplate* record : SoundTemplate::Lis(group)) {
            SCOPED_TRACE(record->Key);
            ++rows;
            EXPECT_EQ(record->Mode, "NoRepetitionRandom");
            EXPECT_EQ(record->Duration, 0.0f);
            EXPECT_EQ(record->Delay, 0.0f);
            EXPECT_EQ(record->Volume, 1.0f);
            // Besides the whole BGM group, four effects loop. The group is made a std::string so
            // that == compares the text and not two pointers.
            EXPECT_EQ(record->Loop, std::string(group) == "BGM" || record->Key == "Spa:spa_002" ||
                                        record->Key == "Hair:hair_003" || record->Key == "Hair:hair_004" ||
                                        record->Key == "Hair:hair_006");
        }
    }
    // A group that came back empty would skip the checks above without failing; the total brings
    // that to light.
    EXPECT_EQ(rows, 104u);  // the groups above hold the whole table
}

TEST_F(SoundTemplateTest, KeysAreExactAndCaseSensitive) {
    // HomePage has 001 and Homepage has 002, and the swapped pairs do not exist. Common:choose_001
    // is absent because its row is keyed by the range, Common:choose_001~005.
    for (const char* absent : {"Homepage:001", "HomePage:002", "common:button", "CakeDesign:cakeDesign_003",
                               "GiftPackage:giftPackage_005", "Common:choose_001", "BGM:", "Common"}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(SoundTemplate::Tem(absent), nullptr);
    }
    EXPECT_EQ(SoundTemplate::Lis("Common").size(), 18u);
    EXPECT_EQ(SoundTemplate::Lis("HomePage").size(), 1u);
    EXPECT_EQ(SoundTemplate::Lis("BGM").size(), 14u);
}

}  // namespace
