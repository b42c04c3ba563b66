#pragma once

#include <memory>
#include <string>

#include "game/config/ConfigDataTemplateXml.h"

// The things the clean-up scene can ask for ("configXml/P005GoodsTemplate.xml"): the goods id
// ("001"…), the object's node name, and the story keys it belongs to, joined by ":".
class P005GoodsTemplate : public ConfigDataTemplateXml<P005GoodsTemplate> {
public:
    std::string Key;
    std::string ValueKey;
    std::string Scene;

    static std::string xmlFile() { return "configXml/P005GoodsTemplate.xml"; }
    static std::unique_ptr<P005GoodsTemplate> fromRow(const XmlTableAttributes& row);
};
