#pragma once

// The game's scenes, 1 = P001 … 13 = P013, and the developers' test menu beyond them.
enum GameNumber : int {
    kGameNone = 0,
    kGameSpa = 1,           // P001
    kGameHair = 2,          // P002
    kGameMakeUp = 3,        // P003
    kGameDressUp = 4,       // P004
    kGameClearUp = 5,       // P005
    kGameSandwich = 6,      // P006
    kGameCakeDesign = 7,    // P007
    kGameGiftPackage = 8,   // P008
    kGameStory = 9,         // P009
    kGameShow = 10,         // P010
    kGameWelcome = 11,      // P011, the home scene
    kGameFreeMode = 12,     // P012
    kGameModeSelect = 13,   // P013
    kGameTestMenu = 100,    // the developers' menu of every scene
};

constexpr GameNumber kFirstGameNumber = kGameSpa;
constexpr GameNumber kLastGameNumber = kGameModeSelect;
