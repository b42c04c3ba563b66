/*
 * Turns one XML row into an anchor record, reading the coordinates as floats; a missing or empty
 * coordinate becomes 0.
 */
#include "game/config/P007AnchorTemplate.h"

std::unique_ptr<P007AnchorTemplate> P007AnchorTemplate::fromRow(const XmlTableAttributes& row) {
    auto record = std::make_unique<P007AnchorTemplate>();
    record->Key = row.convertToString("Key");
    record->File = row.convertToString("File");
    record->AnchorX = convertTofloat(row.convertToString("AnchorX"));
    record->AnchorY = convertTofloat(row.convertToString("AnchorY"));
    return record;
}
