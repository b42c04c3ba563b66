/*
 * Stores one row's attributes as text and converts them on request; the conversions build on
 * convertToString(), so a missing attribute reads as "", 0 or false.
 */
#include "game/config/XmlTableAttributes.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "game/platform/GXLog.h"

// Returns false for a name already present and keeps its first value.
bool XmlTableAttributes::addAttribute(const std::string& name, const std::string& value) {
    return m_attributes.emplace(name, value).second;
}

std::string XmlTableAttributes::convertToString(const std::string& name) const {
    auto it = m_attributes.find(name);
    return it == m_attributes.end() ? std::string() : it->second;
}

int XmlTableAttributes::convertToInt(const std::string& name) const {
    const std::string value = convertToString(name);
    // strtoll() sets errno on overflow but does not clear it, so an old ERANGE would spoil the
    // test below.
    errno = 0;
    const long long number = std::strtoll(value.c_str(), nullptr, 10);
    if (errno != ERANGE && number >= INT_MIN && number <= INT_MAX) return static_cast<int>(number);
    const int nearest = number < 0 ? INT_MIN : INT_MAX;
    gxLog("convertToInt", name + " \"" + value + "\" is beyond the integer range; read as " + std::to_string(nearest));
    return nearest;
}

float XmlTableAttributes::convertToFloat(const std::string& name) const {
    return static_cast<float>(std::strtod(convertToString(name).c_str(), nullptr));
}

// "2" and "true" are true; "True" is false, since the text must match exactly.
bool XmlTableAttributes::convertToBool(const std::string& name) const {
    return convertToInt(name) != 0 || convertToString(name) == "true";
}
