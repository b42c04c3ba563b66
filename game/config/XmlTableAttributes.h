#pragma once

#include <map>
#include <string>

// One row of an XML table: its attributes by name, with typed readers that never fail.
class XmlTableAttributes {
public:
    // Adds an attribute; a name already present keeps its first value. False when it was present.
    bool addAttribute(const std::string& name, const std::string& value);
    const std::map<std::string, std::string>& attributes() const { return m_attributes; }

    std::string convertToString(const std::string& name) const;  // "" when absent
    // The leading decimal integer, 0 when absent; one beyond the int range gives the nearest end
    // of the range and one log line.
    int convertToInt(const std::string& name) const;
    float convertToFloat(const std::string& name) const;          // leading number, 0 when absent
    // True for a non-zero leading integer ("1", "-1", "2") or exactly "true"; false otherwise.
    bool convertToBool(const std::string& name) const;

private:
    std::map<std::string, std::string> m_attributes;
};
