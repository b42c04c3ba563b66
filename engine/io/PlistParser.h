#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

// Reads and writes XML property lists: <plist> around one <dict> or <array>.
//
// Element types: dict → ValueMap, array → ValueVector, string → String, integer → Integer (must fit
// an int), real → Double, true/false → Boolean, date → its text as a String, data → its base64 text
// as a String with the whitespace removed. A <plist> wrapper is optional.
//
// Reading is strict: any malformed XML, unknown element, key without value, value without key or
// unreadable number fails the whole document, with the reason and line in `error`. The parser never
// logs; callers add the file name and log one line.
class PlistParser {
public:
    static bool parseMap(const char* data, size_t size, ValueMap& out, std::string& error);
    static bool parseVector(const char* data, size_t size, ValueVector& out, std::string& error);

    // A <dict> document read entry by entry: an entry whose key or value cannot be read is left
    // out and its reason (with the line) appended to `skipped`; the others are kept. False, with
    // `error`, only when the document as a whole cannot be read (malformed XML, no <dict> on top).
    static bool parseMapKeepingGoodEntries(const char* data, size_t size, ValueMap& out,
                                           std::vector<std::string>& skipped, std::string& error);

    // The map as a plist document. Floats are written as <real> with just enough digits to read
    // back the same number; null values as empty strings; int-keyed maps as dicts of decimal keys.
    // Texts read back exactly as they were, carriage returns, control characters and texts of
    // whitespace only included (as character references); a NUL ends a text.
    static std::string writeMap(const ValueMap& map);
};

}  // namespace eng
