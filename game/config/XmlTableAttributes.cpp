#include "game/config/XmlTableAttributes.h"

#include <cstdlib>

bool XmlTableAttributes::addAttribute(const std::string& name, const std::string& value) {
    return m_attributes.emplace(name, value).second;
}

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::string() : it->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    return std::atoi(convertToString(name).c_str());
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    return static_cast<float>(std::strtod(convertToString(name).c_str(), nullptr));
}

bool XmlTableAttributes::convertToBool(const std::string& name) const {
    return convertToInt(name) != 0 || convertToString(name) == "true";
}
