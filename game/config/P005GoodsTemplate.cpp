/*
 * Copies one XML row into a goods record; a missing attribute becomes an empty string, and
 * loadRecords() has already skipped rows without Key.
 */
#include "game/config/P005GoodsTemplate.h"

std::unique_ptr<P005GoodsTemplate> P005GoodsTemplate::fromRow(const XmlTableAttributes& row) {
    auto record = std::make_unique<P005GoodsTemplate>();
    record->Key = row.convertToString("Key");
    record->ValueKey = row.convertToString("ValueKey");
    record->Scene = row.convertToString("Scene");
    return record;
}
