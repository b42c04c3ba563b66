#pragma once

#include <memory>
#include <string>

#include "game/config/ConfigDataTemplateXml.h"

// The texts of the game's questions ("message:reset", "message:gohome"), from
// "configXml/MessageTemplate_Chinese.xml" in Chinese and "configXml/MessageTemplate.xml" otherwise.
class MessageTemplate : public ConfigDataTemplateXml<MessageTemplate> {
public:
    std::string Key;
    std::string Text;

    static std::string xmlFile();
    static std::unique_ptr<MessageTemplate> fromRow(const XmlTableAttributes& row);
};
