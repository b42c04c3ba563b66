/*
 * Holds the game's sound table as constant rows and turns each row into a SoundTemplate record.
 * The base template's InitData() calls loadRecords() on the first lookup and again after a
 * language change; the records then go through addRecord() into the shared map that Tem() and
 * Lis() read. Only the key, files, loop flag and exclusive list vary by row, while the mode and
 * the three numbers come from shared constants. The sounds are the same in each language, yet a
 * reload still replaces the records, so pointers taken earlier must not be kept across a language
 * change.
 */
#include "game/audio/SoundTemplate.h"

#include <memory>

namespace {

// The part of a record that differs between sounds. Rows are filled by position, so the field
// order must match the table below; key and files have the same type, and swapping them would
// still compile. The text fields must not be null, because loadRecords() assigns them to
// std::string; "" stands for no value.
struct Row {
    // Must be unique in the table, since addRecord() keeps the first record of a key and drops
    // later ones. The "~" has no meaning to the lookup: Tem("Common:choose_001~005") finds its
    // row, but Tem("Common:choose_001") returns null.
    const char* key;
    // Paths joined by ":", so a path can't contain one itself. Long lists are split over adjacent
    // literals that the compiler joins without a separator, so each piece but the last must end in
    // ":"; without it "sound/choose_004.mp3" and "sound/choose_005.mp3" would fuse into one path.
    // Several keys may name the same file, as "BGM:spa" and "BGM:hair" do.
    const char* files;
    // True for the BGM rows and for a few effects, such as "Hair:hair_004". It belongs to the key
    // and not to the file.
    bool loop;
    // Keys that block this sound while one of them is sounding, joined by ",". A row that lists
    // its own key, such as "Spa:spa_009", does not overlap itself. The four Show rows each list
    // all four Show keys, so a request for "Show:show_002" does not start while "Show:show_001"
    // sounds. Blocking goes by key and not by file: "Spa:spa_009" has the same files as
    // "Common:choose_001~005" but does not list it. When a key is renamed, the lists that name it
    // must change too.
    const char* exclusive;
};

// Every row plays with the same rule, at once, to its end and at full volume.
constexpr const char* kMode = "NoRepetitionRandom";
// Zero sets no time limit. A positive value here would also cut off the looping BGM rows, because
// the constant goes into each record; a limit for one sound needs its own field in Row.
constexpr float kDuration = 0.0f;
// Zero means no wait after the request; like the duration, a change here delays the whole table.
constexpr float kDelay = 0.0f;
// The top of the 0..1 range, so a sound can only be made quieter from here.
constexpr float kVolume = 1.0f;

// Keys are case-sensitive: "HomePage:001" and "Homepage:002" are both meant.
constexpr Row kRows[] = {
    {"Common:button", "sound/button.mp3", false, ""},
    {"Common:button02", "sound/button.mp3", false, ""},
    {"Common:button03", "sound/button03.mp3", false, ""},
    {"Common:camera", "sound/camera.mp3", false, ""},
    {"Common:close", "sound/close.mp3", false, ""},
    {"Common:popup", "sound/popup.mp3", false, ""},
    {"Common:choose_022", "sound/choose_022.mp3", false, ""},
    {"Common:choose_023", "sound/Common_choose_023.mp3", false, ""},
    {"Common:choose_024", "sound/Common_choose_024.mp3", false, ""},
    {"Common:choose_025", "sound/Common_choose_025.mp3", false, ""},
    {"Common:choose_026", "sound/Common_choose_026.mp3", false, ""},
    {"Common:choose_027", "sound/Common_choose_027.mp3", false, ""},
    {"Common:choose_028", "sound/Common_choose_028.mp3", false, ""},
    {"Common:choose_001~005",
     "sound/choose_001.mp3:sound/choose_002.mp3:sound/choose_003.mp3:sound/choose_004.mp3:"
     "sound/choose_005.mp3",
     false, "Common:choose_001~005"},
    {"Common:choose_006~013",
     "sound/choose_006.mp3:sound/choose_007.mp3:sound/choose_008.mp3:sound/choose_009.mp3:"
     "sound/choose_010.mp3:sound/choose_011.mp3:sound/choose_012.mp3:sound/choose_013.mp3",
     false, "Common:choose_006~013"},
    {"Common:choose_014~018",
     "sound/choose_014.mp3:sound/choose_015.mp3:sound/choose_016.mp3:sound/choose_017.mp3:"
     "sound/choose_018.mp3",
     false, "Common:choose_014~018"},
    {"Common:choose_019~021",
     "sound/choose_019.mp3:sound/choose_020.mp3:sound/choose_021.mp3",
     false, "Common:choose_019~021"},
    {"Common:ui", "sound/Common_ui.mp3", false, ""},
    {"BGM:homePage", "sound/BGM01.mp3", true, ""},
    {"BGM:map", "sound/BGM03.mp3", true, ""},
    {"BGM:story", "sound/BGM06.mp3", true, ""},
    {"BGM:spa", "sound/BGM02.mp3", true, ""},
    {"BGM:hair", "sound/BGM02.mp3", true, ""},
    {"BGM:makeUp", "sound/BGM02.mp3", true, ""},
    {"BGM:dressUp", "sound/BGM02.mp3", true, ""},
    {"BGM:clearUp", "sound/BGM03.mp3", true, ""},
    {"BGM:sandwich", "sound/BGM04.mp3", true, ""},
    {"BGM:cakeDesign", "sound/BGM04.mp3", true, ""},
    {"BGM:giftPackage", "sound/BGM04.mp3", true, ""},
    {"BGM:show001", "sound/BGM05.mp3", true, ""},
    {"BGM:show002", "sound/BGM06.mp3", true, ""},
    {"BGM:show003", "sound/BGM01.mp3", true, ""},
    {"HomePage:001", "sound/Common_welcome.mp3", false, ""},
    {"Homepage:002", "sound/Homepage_002.mp3", false, ""},
    {"Spa:spa_001", "sound/hair_001.mp3", false, ""},
    {"Spa:spa_002", "sound/hair_003.mp3", true, ""},
    {"Spa:spa_003", "sound/spa_003.mp3", false, ""},
    {"Spa:spa_004", "sound/spa_004.mp3", false, ""},
    {"Spa:spa_005", "sound/spa_003.mp3", false, ""},
    {"Spa:spa_006", "sound/spa_003.mp3", false, ""},
    {"Spa:spa_007", "sound/Common_choose_024.mp3", false, ""},
    {"Spa:spa_008", "sound/p001_001.mp3:sound/p001_002.mp3", false, ""},
    {"Spa:spa_009",
     "sound/choose_001.mp3:sound/choose_002.mp3:sound/choose_003.mp3:sound/choose_004.mp3:"
     "sound/choose_005.mp3",
     false, "Spa:spa_009"},
    {"Spa:spa_010", "sound/spa_010.mp3", false, ""},
    {"Hair:hair_001", "sound/hair_001.mp3", false, ""},
    {"Hair:hair_002", "sound/hair_001.mp3", false, ""},
    {"Hair:hair_003", "sound/hair_003.mp3", true, ""},
    {"Hair:hair_004", "sound/hair_004.mp3", true, ""},
    {"Hair:hair_005", "sound/hair_005.mp3", false, ""},
    {"Hair:hair_006", "sound/hair_006.mp3", true, ""},
    {"Hair:hair_007", "sound/Common_ui.mp3", false, ""},
    {"Hair:hair_008", "sound/choose_022.mp3", false, ""},
    {"Hair:hair_009", "sound/p002_001.mp3:sound/p002_002.mp3", false, ""},
    {"Hair:hair_010",
     "sound/choose_001.mp3:sound/choose_002.mp3:sound/choose_003.mp3:sound/choose_004.mp3:"
     "sound/choose_005.mp3",
     false, "Hair:hair_010"},
    {"MakeUp:makeup_001", "sound/makeup_001.mp3", false, ""},
    {"MakeUp:makeup_002", "sound/makeup_002.mp3", false, ""},
    {"MakeUp:makeup_003", "sound/Common_ui.mp3", false, ""},
    {"MakeUp:makeup_004", "sound/choose_022.mp3", false, ""},
    {"MakeUp:makeup_005", "sound/p003_001.mp3:sound/p003_002.mp3", false, ""},
    {"MakeUp:makeup_006",
     "sound/choose_006.mp3:sound/choose_007.mp3:sound/choose_008.mp3:sound/choose_009.mp3:"
     "sound/choose_010.mp3:sound/choose_011.mp3:sound/choose_012.mp3:sound/choose_013.mp3",
     false, "MakeUp:makeup_006"},
    {"DressUp:dressUp_001", "sound/spa_010.mp3", false, ""},
    {"DressUp:dressUp_002", "sound/p004_001.mp3:sound/p004_002.mp3", false, ""},
    {"DressUp:dressUp_003",
     "sound/choose_006.mp3:sound/choose_007.mp3:sound/choose_008.mp3:sound/choose_009.mp3:"
     "sound/choose_010.mp3:sound/choose_011.mp3:sound/choose_012.mp3:sound/choose_013.mp3",
     false, "DressUp:dressUp_003"},
    {"DressUp:dressUp_004", "sound/dressUp_004.mp3", false, ""},
    {"DressUp:dressUp_005", "sound/dressUp_005.mp3", false, ""},
    {"ClearUp:clearUp_001", "sound/clearUp_001.mp3", false, ""},
    {"ClearUp:clearUp_002", "sound/clearUp_002.mp3", false, ""},
    {"ClearUp:clearUp_003", "sound/clearUp_003.mp3", false, ""},
    {"ClearUp:clearUp_004", "sound/clearUp_004.mp3", false, ""},
    {"ClearUp:clearUp_005", "sound/p005_001.mp3", false, ""},
    {"ClearUp:clearUp_006", "sound/p005_002.mp3", false, ""},
    {"ClearUp:clearUp_007",
     "sound/choose_019.mp3:sound/choose_020.mp3:sound/choose_021.mp3",
     false, "ClearUp:clearUp_007"},
    {"Sandwich:sandwich_001", "sound/Common_ui.mp3", false, ""},
    {"Sandwich:sandwich_002", "sound/sandwich_002.mp3", false, ""},
    {"Sandwich:sandwich_003", "sound/sandwich_003.mp3", false, ""},
    {"Sandwich:sandwich_004", "sound/Common_choose_023.mp3", false, ""},
    {"Sandwich:sandwich_005", "sound/p006_001.mp3:sound/p006_002.mp3", false, ""},
    {"Sandwich:sandwich_006",
     "sound/choose_014.mp3:sound/choose_015.mp3:sound/choose_016.mp3:sound/choose_017.mp3:"
     "sound/choose_018.mp3",
     false, "Sandwich:sandwich_006"},
    {"Sandwich:sandwich_007", "sound/sandwich_007.mp3", false, ""},
    {"CakeDesign:cakeDesign_001", "sound/Common_choose_023.mp3", false, ""},
    {"CakeDesign:cakeDesign_002", "sound/cakeDesign_002.mp3", false, ""},
    {"CakeDesign:cakeDesign_004", "sound/Common_ui.mp3", false, ""},
    {"CakeDesign:cakeDesign_007", "sound/p007_001.mp3:sound/p007_002.mp3", false, ""},
    {"CakeDesign:cakeDesign_005",
     "sound/choose_014.mp3:sound/choose_015.mp3:sound/choose_016.mp3:sound/choose_017.mp3:"
     "sound/choose_018.mp3",
     false, "CakeDesign:cakeDesign_005"},
    {"CakeDesign:cakeDesign_006", "sound/sandwich_007.mp3", false, ""},
    {"GiftPackage:giftPackage_001", "sound/giftPackage_001.mp3", false, ""},
    {"GiftPackage:giftPackage_002", "sound/Common_choose_023.mp3", false, ""},
    {"GiftPackage:giftPackage_003", "sound/cakeDesign_002.mp3", false, ""},
    {"GiftPackage:giftPackage_004", "sound/giftPackage_004.mp3", false, ""},
    {"GiftPackage:giftPackage_006", "sound/Common_ui.mp3", false, ""},
    {"GiftPackage:giftPackage_007", "sound/p008_001.mp3:sound/p008_002.mp3", false, ""},
    {"GiftPackage:giftPackage_008",
     "sound/choose_014.mp3:sound/choose_015.mp3:sound/choose_016.mp3:sound/choose_017.mp3:"
     "sound/choose_018.mp3",
     false, "GiftPackage:giftPackage_008"},
    {"GiftPackage:giftPackage_009", "sound/sandwich_007.mp3", false, ""},
    {"GiftPackage:giftPackage_010", "sound/giftPackage_010.mp3", false, ""},
    {"Story:story_001", "sound/story_001.mp3", false, ""},
    {"Story:story_002", "sound/story_002.mp3", false, ""},
    {"Story:story_003", "sound/story_003.mp3", false, ""},
    {"Story:story_004", "sound/story_004.mp3", false, ""},
    {"Story:story_005", "sound/story_005.mp3", false, ""},
    {"Show:show_001",
     "sound/girl001_01.mp3:sound/girl001_02.mp3",
     false, "Show:show_001,Show:show_002,Show:show_003,Show:show_004"},
    {"Show:show_002",
     "sound/girl002_001.mp3:sound/girl002_002.mp3",
     false, "Show:show_001,Show:show_002,Show:show_003,Show:show_004"},
    {"Show:show_003",
     "sound/girl003_001.mp3:sound/girl003_002.mp3",
     false, "Show:show_001,Show:show_002,Show:show_003,Show:show_004"},
    {"Show:show_004",
     "sound/girl004_001.mp3:sound/girl004_002.mp3",
     false, "Show:show_001,Show:show_002,Show:show_003,Show:show_004"},
    {"FreeMode:freeMode_001", "sound/freeMode_001.mp3", false, ""},
};

}  // namespace

// Builds one record per row and hands it to the table. It does not clear the table or mark it as
// loaded; InitData() does both before calling it, so code that wants a sound should go through
// Tem() or Lis(). Because the loaded mark is already set, a lookup made from inside this loop
// would see a half-filled table and not start a second load.
void SoundTemplate::loadRecords() {
    // Row order matters only between equal keys, where the first wins. The map sorts by key, so
    // Lis("CakeDesign") gives cakeDesign_005 before cakeDesign_007 although the rows stand the
    // other way round.
    for (const Row& row : kRows) {
        auto record = std::make_unique<SoundTemplate>();
        record->Key = row.key;
        record->Files = row.files;
        record->Mode = kMode;
        record->Duration = kDuration;
        record->Delay = kDelay;
        record->Loop = row.loop;
        record->Exclusive = row.exclusive;
        record->Volume = kVolume;
        // The table takes ownership here and record is null afterwards, so the fields, above all
        // Key, must be set before this call.
        addRecord(std::move(record));
    }
}
