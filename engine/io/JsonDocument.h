#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/JsonValue.h"

namespace eng {

// Owns one parsed JSON text. The text is parsed in place inside a buffer the document keeps, so
// strings and member names are never copied: every JsonValue and every const char* read from it
// points into this document and lives as long as it does.
//
// The text must be exactly one JSON document in well-formed UTF-8: invalid byte sequences, a NUL
// byte anywhere and anything but white space after the document fail the parse. A failed parse
// logs one line with the byte offset and leaves the document invalid: root() is then an invalid
// view whose every lookup gives the defaults.
class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&& other) noexcept;
    JsonDocument& operator=(JsonDocument&& other) noexcept;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Parses text (a leading UTF-8 byte-order mark is skipped); `source` names it in the log.
    bool parse(std::string_view text, const std::string& source = "text");
    // Reads the file through FileUtils' search paths and parses it.
    bool parseFile(const std::string& filename);

    bool isValid() const { return m_valid; }
    JsonValue root() const;  // the top value; invalid when the parse failed

private:
    // Parses m_buffer in place; `restoreBuffer` puts the text back for a second attempt.
    bool parseBuffer(const std::string& source, const std::function<void()>& restoreBuffer);
    bool fail(const std::string& source, size_t offset, const char* why);  // logs, invalidates

    std::string m_buffer;  // the text, then the strings the values point at
    std::unique_ptr<rapidjson::Document> m_document;
    bool m_valid = false;
};

}  // namespace eng
