#pragma once

#include <rapidjson/fwd.h>

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/io/JsonKeys.h"

namespace eng {

// A non-owning view of one value inside a JsonDocument; two pointers, cheap to copy.
// It is valid only while its document lives. An invalid view (a missing member, an index past
// the end) answers every question with "no", a size of 0 and the given defaults, so lookups can
// be chained without checks: doc.root().getChild("Content").getItem("Size").getFloat("X", 0).
//
// Member names are matched ignoring ASCII letter case; the first match in document order wins.
//
// Conversions of the typed readers (asX on the value itself, getX on a member):
//   int, float, double  a number converts (reals truncate toward zero for int); a string holding
//                       only a decimal number, spaces around allowed, is parsed the same way
//                       ("12" → 12, "2.5" → 2 for int); numbers out of the type's range and
//                       everything else (bool, null, other strings, containers) give the default.
//   string              only a string; anything else gives the default. The text stays in the
//                       document: no copy is made.
//   bool                the default only when the value is missing; otherwise true exactly for
//                       the literal true (so "true" as a string, 1 or null read as false).
class JsonValue {
public:
    JsonValue() = default;
    explicit JsonValue(const rapidjson::Value* value, const rapidjson::Value* name = nullptr)
        : m_value(value), m_name(name) {}

    bool isValid() const { return m_value != nullptr; }
    explicit operator bool() const { return isValid(); }

    // ---- Type checks (false on an invalid view) ------------------------------------------------
    bool isNull() const;
    bool isBool() const;
    bool isNumber() const;
    bool isInt() const;  // an integer literal that fits an int
    bool isString() const;
    bool isObject() const;
    bool isArray() const;

    // ---- Structure -----------------------------------------------------------------------------
    const char* getName() const;  // the member name when reached through getItemAt on an object, else ""
    size_t size() const;          // members of an object, elements of an array, else 0
    JsonValue getItem(std::string_view name) const;   // member by name, ignoring case
    JsonValue getItemAt(size_t index) const;          // index-th member or element; invalid past the end
    JsonValue getChild(std::string_view name) const;  // member that is an object or an array
    // Several members at once: element i is getItem(names[i]), found in one walk over the
    // members instead of one scan per name. Readers that ask the same names every time keep
    // them as a static constexpr JsonKeys.
    template <size_t N>
    std::array<JsonValue, N> getItems(const JsonKeys<N>& keys) const {
        std::array<JsonValue, N> found;
        findItems(keys.names().data(), N, keys.heads(), keys.nexts(), found.data());
        return found;
    }
    template <size_t N>
    std::array<JsonValue, N> getItems(const std::array<std::string_view, N>& names) const {
        return getItems(JsonKeys<N>(names));
    }

    // ---- The value itself ----------------------------------------------------------------------
    const char* asString(const char* defaultValue = "") const;
    int asInt(int defaultValue = 0) const;
    float asFloat(float defaultValue = 0.0f) const;
    double asDouble(double defaultValue = 0.0) const;
    bool asBool(bool defaultValue = false) const;

    // ---- A member by name (ignoring case) ------------------------------------------------------
    const char* getString(std::string_view key, const char* defaultValue = "") const;
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    double getDouble(std::string_view key, double defaultValue = 0.0) const;
    bool getBool(std::string_view key, bool defaultValue = false) const;

private:
    // found: `count` invalid views; heads and nexts: the names' lists, as JsonKeys makes them.
    void findItems(const std::string_view* names, size_t count, const uint8_t* heads, const uint8_t* nexts,
                   JsonValue* found) const;
    bool numberOf(double& out) const;  // the value as a finite number, from a number or a string

    const rapidjson::Value* m_value = nullptr;
    const rapidjson::Value* m_name = nullptr;
};

}  // namespace eng
