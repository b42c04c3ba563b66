#pragma once

#include <string>

// The gift being wrapped: the name of the chosen part of each layer, empty until chosen.
struct MGiftInfo {
    std::string box;
    std::string gift;
    std::string wrapping;
    std::string lid;
    std::string bowknot;
};
