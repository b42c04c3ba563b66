/*
 * Translates between scene numbers and names through one shared map, filled on first use by either
 * lookup. Numbers outside the map get a generated name that the reverse lookup can parse again.
 */
#include "game/app/CommonGameNames.h"

#include <cstdlib>

#include "game/platform/GXUtils.h"

namespace Common {

std::map<GameNumber, std::string> s_gameNamesMap;

namespace {

void fillGameNames() {
    // A map that already has entries is left alone, so entries put in before the first lookup
    // would keep the table from being filled.
    if (!s_gameNamesMap.empty()) return;
    s_gameNamesMap = {
        {kGameSpa, "P001Spa"},          {kGameHair, "P002Hair"},
        {kGameMakeUp, "P003MakeUp"},    {kGameDressUp, "P004DressUp"},
        {kGameClearUp, "P005ClearUp"},  {kGameSandwich, "P006Sandwich"},
        {kGameCakeDesign, "P007CakeDesign"}, {kGameGiftPackage, "P008GiftPackage"},
        {kGameStory, "P009Story"},      {kGameShow, "P010Show"},
        {kGameWelcome, "P011Welcome"},  {kGameFreeMode, "P012FreeMode"},
    };
}

}  // namespace

std::string getGameName(GameNumber number) {
    fillGameNames();
    auto it = s_gameNamesMap.find(number);
    if (it != s_gameNamesMap.end()) return it->second;
    return GXUtils::stringAddInt("P", number, 3);
}

GameNumber getGameNumber(const std::string& name) {
    fillGameNames();
    for (const auto& [number, gameName] : s_gameNamesMap) {
        if (gameName == name) return number;
    }
    // The empty check comes first because skipping one character of an empty string would read
    // past its end. atoi gives 0, which is kGameNone, when no digits follow.
    return name.empty() ? kGameNone : static_cast<GameNumber>(std::atoi(name.c_str() + 1));
}

}  // namespace Common
