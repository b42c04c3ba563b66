#include "engine/io/JsonValue.h"

#include <rapidjson/document.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// Bytes equal, or the same ASCII letter in the other case (those differ only in bit 0x20). The
// lengths are equal; the caller compares them first, which rejects most names at once.
bool sameIgnoringCase(const char* text, std::string_view wanted) {
    for (size_t i = 0; i < wanted.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[i]);
        const unsigned char b = static_cast<unsigned char>(wanted[i]);
        if (a == b) continue;
        if ((a ^ b) != 0x20 || static_cast<unsigned char>((a | 0x20) - 'a') > 'z' - 'a') return false;
    }
    return true;
}

template <typename Word>
Word load(const char* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Whether the n bytes at a and b are the same, a word at a time (the last word may overlap the
// one before it); n is at least sizeof(Word).
template <typename Word>
bool sameWords(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i + sizeof(Word) < n; i += sizeof(Word)) {
        if (load<Word>(a + i) != load<Word>(b + i)) return false;
    }
    return load<Word>(a + n - sizeof(Word)) == load<Word>(b + n - sizeof(Word));
}

// sameIgnoringCase, after a quick check for the usual case: the name written as it is asked for.
bool sameName(const char* text, std::string_view wanted) {
    const size_t n = wanted.size();
    const bool exact = n >= 8 ? sameWords<uint64_t>(text, wanted.data(), n)
                       : n >= 4 ? sameWords<uint32_t>(text, wanted.data(), n)
                                : false;
    return exact || sameIgnoringCase(text, wanted);
}

// Only digits, signs, a point, exponents and surrounding spaces: keeps strtod from accepting
// "inf", "nan" or hexadecimal.
bool looksDecimal(const char* text, size_t length) {
    bool digit = false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (!std::strchr("+-.eE \t\r\n", c)) {
            return false;
        }
    }
    return digit;
}

bool parseDecimal(const rapidjson::Value& value, double& out) {
    const char* text = value.GetString();
    size_t length = value.GetStringLength();
    if (!looksDecimal(text, length)) return false;
    char* end = nullptr;
    double number = std::strtod(text, &end);
    while (end < text + length && std::strchr(" \t\r\n", *end)) ++end;
    if (end != text + length || !std::isfinite(number)) return false;
    out = number;
    return true;
}

}  // namespace

// ---- Type checks -------------------------------------------------------------------------------

bool JsonValue::isNull() const {
    return m_value && m_value->IsNull();
}
bool JsonValue::isBool() const {
    return m_value && m_value->IsBool();
}
bool JsonValue::isNumber() const {
    return m_value && m_value->IsNumber();
}
bool JsonValue::isInt() const {
    return m_value && m_value->IsInt();
}
bool JsonValue::isString() const {
    return m_value && m_value->IsString();
}
bool JsonValue::isObject() const {
    return m_value && m_value->IsObject();
}
bool JsonValue::isArray() const {
    return m_value && m_value->IsArray();
}

// ---- Structure ---------------------------------------------------------------------------------

const char* JsonValue::getName() const {
    return m_name ? m_name->GetString() : "";
}

size_t JsonValue::size() const {
    if (isObject()) return m_value->MemberCount();
    if (isArray()) return m_value->Size();
    return 0;
}

JsonValue JsonValue::getItem(std::string_view name) const {
    if (!m_value || !m_value->IsObject()) return JsonValue();
    const rapidjson::SizeType length = static_cast<rapidjson::SizeType>(name.size());
    if (length != name.size()) return JsonValue();  // longer than any name a document can hold
    for (auto it = m_value->MemberBegin(), end = m_value->MemberEnd(); it != end; ++it) {
        if (it->name.GetStringLength() == length && sameName(it->name.GetString(), name)) {
            return JsonValue(&it->value, &it->name);
        }
    }
    return JsonValue();
}

// One walk over the members in document order; a name keeps the first member that matches it,
// as getItem does.
void JsonValue::findItems(const std::string_view* names, size_t count, const uint8_t* heads, const uint8_t* nexts,
                          JsonValue* found) const {
    if (!m_value || !m_value->IsObject()) return;
    size_t missing = count;
    for (auto it = m_value->MemberBegin(), end = m_value->MemberEnd(); it != end && missing > 0; ++it) {
        const char* name = it->name.GetString();
        const size_t length = it->name.GetStringLength();
        for (uint8_t i = heads[jsonKeyList(name, length)]; i != kJsonKeyListEnd; i = nexts[i]) {
            if (!found[i] && names[i].size() == length && sameName(name, names[i])) {
                found[i] = JsonValue(&it->value, &it->name);
                --missing;
            }
        }
    }
}

JsonValue JsonValue::getItemAt(size_t index) const {
    if (index >= size()) return JsonValue();
    if (isObject()) {
        auto it = m_value->MemberBegin() + static_cast<rapidjson::SizeType>(index);
        return JsonValue(&it->value, &it->name);
    }
    return JsonValue(&(*m_value)[static_cast<rapidjson::SizeType>(index)]);
}

JsonValue JsonValue::getChild(std::string_view name) const {
    JsonValue item = getItem(name);
    return (item.isObject() || item.isArray()) ? item : JsonValue();
}

// ---- The value itself --------------------------------------------------------------------------

bool JsonValue::numberOf(double& out) const {
    if (!m_value) return false;
    if (m_value->IsNumber()) {
        out = m_value->GetDouble();
        return true;
    }
    return m_value->IsString() && parseDecimal(*m_value, out);
}

const char* JsonValue::asString(const char* defaultValue) const {
    return isString() ? m_value->GetString() : defaultValue;
}

int JsonValue::asInt(int defaultValue) const {
    if (isInt()) return m_value->GetInt();
    double number = 0.0;
    if (!numberOf(number)) return defaultValue;
    number = std::trunc(number);
    bool fits = number >= -2147483648.0 && number <= 2147483647.0;
    return fits ? static_cast<int>(number) : defaultValue;
}

float JsonValue::asFloat(float defaultValue) const {
    double number = 0.0;
    if (!numberOf(number) || std::fabs(number) > FLT_MAX) return defaultValue;
    return static_cast<float>(number);
}

double JsonValue::asDouble(double defaultValue) const {
    double number = 0.0;
    return numberOf(number) ? number : defaultValue;
}

bool JsonValue::asBool(bool defaultValue) const {
    return m_value ? m_value->IsTrue() : defaultValue;
}

// ---- A member by name --------------------------------------------------------------------------

const char* JsonValue::getString(std::string_view key, const char* defaultValue) const {
    return getItem(key).asString(defaultValue);
}

int JsonValue::getInt(std::string_view key, int defaultValue) const {
    return getItem(key).asInt(defaultValue);
}

float JsonValue::getFloat(std::string_view key, float defaultValue) const {
    return getItem(key).asFloat(defaultValue);
}

double JsonValue::getDouble(std::string_view key, double defaultValue) const {
    return getItem(key).asDouble(defaultValue);
}

bool JsonValue::getBool(std::string_view key, bool defaultValue) const {
    return getItem(key).asBool(defaultValue);
}

}  // namespace eng
