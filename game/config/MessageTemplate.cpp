/*
 * Picks the message file by language and turns its rows into records; xmlFile() is asked again on
 * each load, so a language change switches files.
 */
#include "game/config/MessageTemplate.h"

std::string MessageTemplate::xmlFile() {
    return ConfigLanguageSetting::instance()->getCurLanguageName() == "Chinese"
               ? "configXml/MessageTemplate_Chinese.xml"
               : "configXml/MessageTemplate.xml";
}

std::unique_ptr<MessageTemplate> MessageTemplate::fromRow(const XmlTableAttributes& row) {
    auto record = std::make_unique<MessageTemplate>();
    record->Key = row.convertToString("Key");
    record->Text = row.convertToString("Text");
    return record;
}
