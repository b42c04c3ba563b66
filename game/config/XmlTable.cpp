/*
 * Reads an XML file into rows of named attributes, sorted by row key. parse() loads the bytes,
 * checks the root element and passes each child to readRow(); the rows are then read through the
 * query methods.
 */
#include "game/config/XmlTable.h"

#include <tinyxml2.h>

#include "engine/io/FileUtils.h"
#include "game/platform/GXLog.h"

namespace {

constexpr const char* kRootElement = "XML_TABLE";

// The row of one element, or null when the element has no attributes.
std::unique_ptr<XmlTableAttributes> readRow(const tinyxml2::XMLElement& element, std::string& key) {
    // The row key is the first attribute's value, whatever its name, so attribute order in the
    // file matters. An element starting with Key="001" gets the row key "001".
    const tinyxml2::XMLAttribute* first = element.FirstAttribute();
    if (!first) return nullptr;
    auto row = std::make_unique<XmlTableAttributes>();
    for (const tinyxml2::XMLAttribute* a = first; a; a = a->Next()) row->addAttribute(a->Name(), a->Value());
    key = first->Value();
    return row;
}

}  // namespace

bool XmlTable::parse(const std::string& path) {
    if (m_parsed) {
        gxLog("XmlTable::parse", "table already parsed, ignoring " + path);
        return false;
    }
    // Set before reading, so a failed attempt also uses up the table and a retry needs a new
    // XmlTable.
    m_parsed = true;
    std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
    if (bytes.empty()) return false;

    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) != tinyxml2::XML_SUCCESS) {
        gxLog("XmlTable::parse", "malformed XML in " + path + ": " + document.ErrorStr());
        return false;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement(kRootElement);
    if (!root) {
        gxLog("XmlTable::parse", std::string("no ") + kRootElement + " element in " + path);
        return false;
    }
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string key;
        std::unique_ptr<XmlTableAttributes> row = readRow(*e, key);
        // key is filled in only when a row comes back.
        if (row) m_rows.emplace(key, std::move(row));  // a duplicate key keeps the earlier row
    }
    return true;
}

const XmlTableAttributes* XmlTable::queryAttribute(const std::string& rowKey) const {
    auto it = m_rows.find(rowKey);
    return it == m_rows.end() ? nullptr : it->second.get();
}
