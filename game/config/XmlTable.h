#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/config/XmlTableAttributes.h"

// A table read from an XML file whose root element is "XML_TABLE": every child element of the
// root is one row, its attributes are the row's fields and the value of its first attribute is
// the row key. The first row with a key wins; rows without attributes are skipped.
class XmlTable {
public:
    using Rows = std::map<std::string, std::unique_ptr<XmlTableAttributes>>;

    XmlTable() = default;
    virtual ~XmlTable() = default;
    XmlTable(const XmlTable&) = delete;
    XmlTable& operator=(const XmlTable&) = delete;

    // Reads the file through the engine's search paths (a language folder can override it) and
    // fills the rows. A missing or empty file leaves the table empty; a document that does not
    // parse, or has no "XML_TABLE" root, leaves it empty and logs one line. One call per table.
    bool parse(const std::string& path);

    const Rows& queryAttributes() const { return m_rows; }                 // ascending row key
    const XmlTableAttributes* queryAttribute(const std::string& rowKey) const;  // null when absent

private:
    Rows m_rows;
    bool m_parsed = false;
};
