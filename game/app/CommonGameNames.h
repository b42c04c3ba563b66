#pragma once

#include <map>
#include <string>

#include "game/app/GameNumber.h"

// The names of the game's scenes.
namespace Common {

// Number -> name of scenes 1-12, filled by the first getGameName or getGameNumber.
extern std::map<GameNumber, std::string> s_gameNamesMap;

// "P011Welcome" for 11; for a number without a name, "P" and the number in three digits ("P013").
std::string getGameName(GameNumber number);

// The first number whose name is `name`; otherwise the decimal number after the first character
// ("P013" gives 13), 0 when none follows.
GameNumber getGameNumber(const std::string& name);

}  // namespace Common
