#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "game/config/ConfigDataTemplate.h"
#include "game/config/XmlTable.h"
#include "game/platform/GXLog.h"

// A data template whose records come from an XML table (see XmlTable).
//
// T provides `static std::string xmlFile()` (the table's file for the current language) and
// `static std::unique_ptr<T> fromRow(const XmlTableAttributes&)`. Rows are turned into records
// in ascending row-key order; a row without a "Key" value is skipped with one log line.
template <typename T>
class ConfigDataTemplateXml : public ConfigDataTemplate<T> {
public:
    static float convertTofloat(const std::string& text);  // 0 for "", else the leading number

    // Fills the table from T::xmlFile(); called by InitData().
    static void loadRecords();
};

template <typename T>
float ConfigDataTemplateXml<T>::convertTofloat(const std::string& text) {
    return text.empty() ? 0.0f : static_cast<float>(std::strtod(text.c_str(), nullptr));
}

template <typename T>
void ConfigDataTemplateXml<T>::loadRecords() {
    const std::string file = T::xmlFile();
    XmlTable table;
    table.parse(file);
    for (const auto& row : table.queryAttributes()) {
        if (row.second->convertToString("Key").empty()) {
            gxLog("ConfigDataTemplateXml", "row without Key skipped in " + file + ": " + row.first);
            continue;
        }
        ConfigDataTemplate<T>::addRecord(T::fromRow(*row.second));
    }
}
