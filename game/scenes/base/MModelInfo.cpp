/*
 * Finds a model's text fields by part name. The two tables are read with one shared index, so
 * their order must match: "hair" is entry 1 in both.
 */
#include "game/scenes/base/MModelInfo.h"

#include <iterator>

namespace {

// The nine parts a mini-game may set, in record order.
constexpr std::string MModelInfo::*kItemParts[] = {
    &MModelInfo::eye,   &MModelInfo::hair,     &MModelInfo::dress,   &MModelInfo::shoes,     &MModelInfo::tiare,
    &MModelInfo::necklace, &MModelInfo::earings, &MModelInfo::stockings, &MModelInfo::prop,
};
constexpr const char* kItemPartNames[] = {"eye",      "hair",    "dress",     "shoes", "tiare",
                                          "necklace", "earings", "stockings", "prop"};

}  // namespace

const std::string* MModelInfo::part(const std::string& partName) const {
    if (partName == "name") return &name;
    if (partName == "skin") return &skin;
    // The cast lets this const method reuse itemPart's lookup; the caller still gets a pointer to
    // const.
    return const_cast<MModelInfo*>(this)->itemPart(partName);
}

std::string* MModelInfo::itemPart(const std::string& partName) {
    for (size_t i = 0; i < std::size(kItemPartNames); ++i) {
        if (partName == kItemPartNames[i]) return &(this->*kItemParts[i]);
    }
    return nullptr;
}
