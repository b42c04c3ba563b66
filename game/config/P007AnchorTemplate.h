#pragma once

#include <memory>
#include <string>

#include "game/config/ConfigDataTemplateXml.h"

// The placeable cake pieces ("configXml/P007AnchorTemplate.xml"), keyed "candle:002": the
// picture of the placed piece and its anchor point.
class P007AnchorTemplate : public ConfigDataTemplateXml<P007AnchorTemplate> {
public:
    std::string Key;
    std::string File;
    float AnchorX = 0.0f;
    float AnchorY = 0.0f;

    static std::string xmlFile() { return "configXml/P007AnchorTemplate.xml"; }
    static std::unique_ptr<P007AnchorTemplate> fromRow(const XmlTableAttributes& row);
};
