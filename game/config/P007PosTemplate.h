#pragma once

#include <memory>
#include <string>

#include "game/config/ConfigDataTemplateXml.h"

// Where the cake board goes for each cake shape ("configXml/P007PosTemplate.xml"), keyed "cake003".
class P007PosTemplate : public ConfigDataTemplateXml<P007PosTemplate> {
public:
    std::string Key;
    float PosX = 0.0f;
    float PosY = 0.0f;

    static std::string xmlFile() { return "configXml/P007PosTemplate.xml"; }
    static std::unique_ptr<P007PosTemplate> fromRow(const XmlTableAttributes& row);
};
