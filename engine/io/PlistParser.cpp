/*
 * Turns property-list XML into Value trees and back. For reading, topElement() parses the text and
 * finds the top element, then readElement() picks a reader by tag name and recurses through dicts
 * and arrays. A reader that meets a problem words it with fail(), and the false result travels up
 * until readEntries() collects the reason as skipped or the whole document fails. Elements and
 * their texts belong to the XMLDocument, so it has to outlive the reading. Writing mirrors this:
 * writeMap() opens the wrapper, writeValue() recurses by stored type, and PlistPrinter escapes
 * texts so that the reading half gets them back.
 */
#include "engine/io/PlistParser.h"

#include <tinyxml2.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng {

using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

namespace {

bool isNamed(const XMLElement* element, const char* name) {
    return std::strcmp(element->Name(), name) == 0;
}

// GetText() gives null for an element without text, such as <string/>. Turning that into "" lets
// the readers use the result unchecked. The text belongs to the document, so the pointer must not
// outlive it.
const char* textOf(const XMLElement* element) {
    const char* text = element->GetText();
    return text ? text : "";
}

// Returns false so that a reader can report and give up in one statement. The message is never
// empty, and readEntries() relies on that to tell a bad entry from a good one.
bool fail(const XMLElement* element, const std::string& what, std::string& error) {
    error = "line " + std::to_string(element->GetLineNum()) + ": " + what;
    return false;
}

// True when only whitespace follows a parsed number.
bool onlySpaceAfter(const char* end) {
    while (std::isspace(static_cast<unsigned char>(*end))) ++end;
    return *end == '\0';
}

bool readInteger(const XMLElement* element, Value& out, std::string& error) {
    const char* text = textOf(element);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long number = std::strtoll(text, &end, 10);
    // `end == text` means no digits were found, as in an empty element. Text left after the number
    // fails too: "12 " passes, while "12px" and "2.5" do not.
    if (end == text || !onlySpaceAfter(end)) {
        return fail(element, "<integer> '" + std::string(text) + "' is not a number", error);
    }
    // Parsing as long long first makes the int check meaningful: 3000000000 parses without ERANGE
    // but is above INT_MAX (2147483647), so it is refused instead of wrapping in the cast below.
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        return fail(element, "<integer> " + std::string(text) + " is out of range", error);
    }
    out = Value(static_cast<int>(number));
    return true;
}

bool readReal(const XMLElement* element, Value& out, std::string& error) {
    const char* text = textOf(element);
    char* end = nullptr;
    double number = std::strtod(text, &end);
    // strtod accepts "inf" and "nan" and returns infinity for text such as "1e999", so the result
    // itself has to be tested. A number too small for a double is accepted as zero or nearly zero.
    if (end == text || !onlySpaceAfter(end) || !std::isfinite(number)) {
        return fail(element, "<real> '" + std::string(text) + "' is not a finite number", error);
    }
    out = Value(number);
    return true;
}

// Base64 text is usually wrapped and indented inside the element: "AQ", a line break, spaces and
// "ID" become "AQID". The text is not decoded or checked.
std::string withoutWhitespace(const char* text) {
    std::string result;
    for (; *text; ++text) {
        if (!std::isspace(static_cast<unsigned char>(*text))) result.push_back(*text);
    }
    return result;
}

bool readElement(const XMLElement* element, Value& out, std::string& error);

// Reads the entries of a <dict>. With `skipped` null the first bad entry fails the dict; otherwise
// each bad entry is left out, its reason appended to `skipped`, and the rest is read on.
bool readEntries(const XMLElement* element, ValueMap& map, std::vector<std::string>* skipped, std::string& error) {
    const XMLElement* next = element->FirstChildElement();
    while (const XMLElement* key = next) {
        // Steps past this element before judging it, so that each way round the loop, the
        // `continue` included, moves forward.
        next = key->NextSiblingElement();
        std::string reason;
        if (!isNamed(key, "key")) {
            fail(key, "<" + std::string(key->Name()) + "> in <dict> where a <key> belongs", reason);
        } else if (!next || isNamed(next, "key")) {
            // `next` stays on the following key, so only this one is lost: in
            // <key>a</key><key>b</key><true/> the key a is reported and b still reads as true.
            fail(key, "key '" + std::string(textOf(key)) + "' has no value", reason);
        } else {
            const XMLElement* valueElement = next;
            next = valueElement->NextSiblingElement();
            Value value;
            // A repeated key overwrites the earlier value, and one whose value fails leaves the
            // map untouched. Nested dicts are read by readDict() without a skip list, so a bad
            // entry deep inside drops the whole entry that holds it at this level.
            if (readElement(valueElement, value, reason)) map[textOf(key)] = std::move(value);
        }
        if (reason.empty()) continue;
        if (!skipped) {
            error = reason;
            return false;
        }
        skipped->push_back(reason);
    }
    return true;
}

bool readDict(const XMLElement* element, Value& out, std::string& error) {
    // The entries are gathered in a local map, so `out` is untouched when one of them fails.
    // readArray() does the same.
    ValueMap map;
    if (!readEntries(element, map, nullptr, error)) return false;
    out = Value(std::move(map));
    return true;
}

bool readArray(const XMLElement* element, Value& out, std::string& error) {
    ValueVector vector;
    for (const XMLElement* item = element->FirstChildElement(); item; item = item->NextSiblingElement()) {
        Value value;
        if (!readElement(item, value, error)) return false;
        vector.push_back(std::move(value));
    }
    out = Value(std::move(vector));
    return true;
}

bool readElement(const XMLElement* element, Value& out, std::string& error) {
    if (isNamed(element, "dict")) return readDict(element, out, error);
    if (isNamed(element, "array")) return readArray(element, out, error);
    if (isNamed(element, "integer")) return readInteger(element, out, error);
    if (isNamed(element, "real")) return readReal(element, out, error);
    if (isNamed(element, "string") || isNamed(element, "date")) {
        out = Value(textOf(element));
        return true;
    }
    if (isNamed(element, "data")) {
        out = Value(withoutWhitespace(textOf(element)));
        return true;
    }
    if (isNamed(element, "true") || isNamed(element, "false")) {
        // The tag name is the value; text inside the element is ignored.
        out = Value(isNamed(element, "true"));
        return true;
    }
    return fail(element, "unexpected element <" + std::string(element->Name()) + ">", error);
}

// The document's top element: the element inside <plist>, or the root element itself.
const XMLElement* topElement(tinyxml2::XMLDocument& document, const char* data, size_t size, std::string& error) {
    if (!data || size == 0) {
        error = "empty document";
        return nullptr;
    }
    if (document.Parse(data, size) != tinyxml2::XML_SUCCESS) {
        error = std::string("malformed XML: ") + document.ErrorStr();
        return nullptr;
    }
    const XMLElement* top = document.RootElement();
    if (top && isNamed(top, "plist")) {
        const XMLElement* plist = top;
        // Only the first element inside <plist> is used; further ones beside it are ignored
        // without an error.
        top = plist->FirstChildElement();
        if (!top) fail(plist, "empty <plist>", error);
        return top;
    }
    if (!top) error = "no root element";
    return top;
}

bool readDocument(const char* data, size_t size, Value& out, std::string& error) {
    // `top` points into this document, so both must stay in the same scope until readElement() is
    // done.
    tinyxml2::XMLDocument document;
    const XMLElement* top = topElement(document, data, size, error);
    return top && readElement(top, out, error);
}

const char* typeName(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Map:
            return "<dict>";
        case Value::Type::Vector:
            return "<array>";
        default:
            return "a single value";
    }
}

// Shortest decimal text that reads back as the same number; non-finite numbers become 0.
std::string formatReal(double number, bool singlePrecision) {
    // readReal() refuses "nan" and "inf", so writing them would make the saved document fail a
    // strict read.
    if (!std::isfinite(number)) return "0";
    char buffer[40];
    // Tries the shortest form first and adds a digit until the text parses back equal. The float
    // 0.1f stops at 6 digits with "0.1", while the double 1.0 / 3 fails at 15 and stops at 16. 17
    // digits are enough for any double, so the last try succeeds.
    for (int digits = singlePrecision ? 6 : 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
        bool same = singlePrecision ? std::strtof(buffer, nullptr) == static_cast<float>(number)
                                    : std::strtod(buffer, nullptr) == number;
        if (same) break;
    }
    return buffer;
}

// Writes texts so that they read back exactly: XML readers turn a carriage return into a line
// feed, drop text made only of whitespace and may refuse control characters, so those are
// written as character references.
class PlistPrinter : public XMLPrinter {
public:
    void pushExactText(const std::string& text) {
        PushText("");  // opens the text, so closing the element adds no line break inside it
        // Blanks inside a longer text survive reading, so they need references only when nothing
        // else is there: a text of one space becomes "&#32;", while "a b" stays as it is.
        bool onlySpace = text.find_first_not_of(" \t\n\r") == std::string::npos;
        std::string escaped;
        for (char c : text) {
            unsigned char byte = static_cast<unsigned char>(c);
            if (c == '<') {
                escaped += "&lt;";
            } else if (c == '>') {
                escaped += "&gt;";
            } else if (c == '&') {
                escaped += "&amp;";
            } else if ((byte < 0x20 && c != '\t' && c != '\n') || (onlySpace && byte <= 0x20)) {
                escaped += "&#" + std::to_string(byte) + ";";
            } else {
                escaped += c;
            }
        }
        // Write() puts the bytes out raw. PushText() would escape them a second time and turn
        // "&#13;" into "&amp;#13;".
        Write(escaped.c_str(), escaped.size());
    }
};

void writeTextElement(PlistPrinter& printer, const char* name, const std::string& text) {
    printer.OpenElement(name);
    // An empty text leaves a self-closed element, which textOf() reads back as "".
    if (!text.empty()) printer.pushExactText(text);
    printer.CloseElement();
}

void writeValue(PlistPrinter& printer, const Value& value);

const std::string& keyText(const std::string& key) {
    return key;
}
// With the overload above, this lets writeDict() serve both map types. The key type is lost on the
// way: 7 is written as "7" and reads back as a string key in a ValueMap.
std::string keyText(int key) {
    return std::to_string(key);
}

template <typename Map>
void writeDict(PlistPrinter& printer, const Map& map) {
    printer.OpenElement("dict");
    for (const auto& entry : map) {
        // Key and value must alternate directly, because readEntries() takes the element after a
        // <key> as its value.
        writeTextElement(printer, "key", keyText(entry.first));
        writeValue(printer, entry.second);
    }
    printer.CloseElement();
}

void writeValue(PlistPrinter& printer, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Null:
            // The format has no null element, so a null comes back as an empty String.
            writeTextElement(printer, "string", "");
            break;
        case Value::Type::Boolean:
            printer.OpenElement(value.asBool() ? "true" : "false");
            printer.CloseElement();
            break;
        case Value::Type::Integer:
            writeTextElement(printer, "integer", std::to_string(value.asInt()));
            break;
        case Value::Type::Float:
            // Testing the round trip as a float keeps the text short. On reading, <real> gives a
            // Double, so the Float type itself does not survive.
            writeTextElement(printer, "real", formatReal(value.asFloat(), true));
            break;
        case Value::Type::Double:
            writeTextElement(printer, "real", formatReal(value.asDouble(), false));
            break;
        case Value::Type::String:
            writeTextElement(printer, "string", value.asString());
            break;
        case Value::Type::Vector:
            printer.OpenElement("array");
            for (const Value& item : value.asValueVector()) writeValue(printer, item);
            printer.CloseElement();
            break;
        case Value::Type::Map:
            writeDict(printer, value.asValueMap());
            break;
        case Value::Type::IntKeyMap:
            writeDict(printer, value.asIntKeyMap());
            break;
    }
}

}  // namespace

bool PlistParser::parseMap(const char* data, size_t size, ValueMap& out, std::string& error) {
    // Cleared before anything can fail, so the caller sees an empty map on failure and not stale
    // entries.
    out.clear();
    Value top;
    if (!readDocument(data, size, top, error)) return false;
    if (top.getType() != Value::Type::Map) {
        error = std::string("the root is ") + typeName(top) + ", not a <dict>";
        return false;
    }
    out = std::move(top.asValueMap());
    return true;
}

bool PlistParser::parseMapKeepingGoodEntries(const char* data, size_t size, ValueMap& out,
                                             std::vector<std::string>& skipped, std::string& error) {
    out.clear();
    skipped.clear();
    tinyxml2::XMLDocument document;
    const XMLElement* top = topElement(document, data, size, error);
    if (!top) return false;
    if (!isNamed(top, "dict")) {
        error = "the root is <" + std::string(top->Name()) + ">, not a <dict>";
        return false;
    }
    // Works on the element tree instead of a finished Value because skipping needs the single
    // entries. With a skip list given, readEntries() returns true even if it left out every entry.
    return readEntries(top, out, &skipped, error);
}

bool PlistParser::parseVector(const char* data, size_t size, ValueVector& out, std::string& error) {
    out.clear();
    Value top;
    if (!readDocument(data, size, top, error)) return false;
    if (top.getType() != Value::Type::Vector) {
        error = std::string("the root is ") + typeName(top) + ", not an <array>";
        return false;
    }
    out = std::move(top.asValueVector());
    return true;
}

std::string PlistParser::writeMap(const ValueMap& map) {
    PlistPrinter printer;
    printer.PushHeader(false, true);
    printer.OpenElement("plist");
    // Attributes have to be pushed right after OpenElement(), before any content closes the
    // opening tag.
    printer.PushAttribute("version", "1.0");
    writeDict(printer, map);
    printer.CloseElement();
    // CStrSize() counts the terminating NUL, which must not end up in the string.
    return std::string(printer.CStr(), static_cast<size_t>(printer.CStrSize() - 1));
}

}  // namespace eng
