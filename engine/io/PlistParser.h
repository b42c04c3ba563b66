#pragma once

#include <cstddef>
#include <string>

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

    // The map as a plist document. Floats are written as <real> with just enough digits to read
    // back the same number; null values as empty strings; int-keyed maps as dicts of decimal keys.
    static std::string writeMap(const ValueMap& map);
};

}  // namespace eng
