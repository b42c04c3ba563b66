#pragma once

#include <string>

#include "game/config/ConfigDataTemplate.h"

// Deployment settings compiled into the program (group "Google"): identifiers, store pages and
// the mail texts. The Chinese variant is loaded when the current language is Chinese.
class CommonTemplate : public ConfigDataTemplate<CommonTemplate> {
public:
    std::string Key;
    std::string Value;

    static void loadRecords();
};
