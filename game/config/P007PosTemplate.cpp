/*
 * Turns one XML row into a position record; a missing or empty PosX or PosY becomes 0.
 */
#include "game/config/P007PosTemplate.h"

std::unique_ptr<P007PosTemplate> P007PosTemplate::fromRow(const XmlTableAttributes& row) {
    auto record = std::make_unique<P007PosTemplate>();
    record->Key = row.convertToString("Key");
    record->PosX = convertTofloat(row.convertToString("PosX"));
    record->PosY = convertTofloat(row.convertToString("PosY"));
    return record;
}
