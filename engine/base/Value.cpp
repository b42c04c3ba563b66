/*
 * Implements a variant that holds null, a scalar, a string or one of three containers, as read
 * from loosely typed data. m_type decides which member counts; containers sit behind unique
 * pointers and are copied deeply. The const getters convert or fall back to a default without
 * changing the value, while the non-const container getters turn the value into the requested
 * type.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/NumberCast.h"

namespace eng {

const Value Value::Null;

namespace {

// Shared results for the const container getters, which return references and so need something
// that outlives the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntKeyMap;

std::string formatNumber(double v) {
    std::ostringstream out;
    // Seven significant digits hide float noise: 0.1f prints as 0.1. Larger numbers lose digits,
    // 12345678 becoming 1.234568e+07.
    out.precision(7);
    out << v;
    return out.str();
}

}  // namespace

Value::Value(bool v) : m_type(Type::Boolean), m_bool(v) {}
Value::Value(int v) : m_type(Type::Integer), m_int(v) {}
Value::Value(unsigned v) : m_type(Type::Integer), m_int(static_cast<int>(v)) {}
Value::Value(float v) : m_type(Type::Float), m_float(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
// A null pointer becomes an empty string, still of type String and not Null.
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v)
    : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : m_type(Type::IntKeyMap), m_intKeyMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}

Value::Value(const Value& other) { copyFrom(other); }

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_bool(other.m_bool),
      m_int(other.m_int),
      m_float(other.m_float),
      m_double(other.m_double),
      m_string(std::move(other.m_string)),
      m_vector(std::move(other.m_vector)),
      m_map(std::move(other.m_map)),
      m_intKeyMap(std::move(other.m_intKeyMap)) {
    // The containers have been moved out, so the source must stop claiming a container type:
    // operator== dereferences the pointer that the type names.
    other.m_type = Type::Null;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is finished before this value changes, since other may be an element inside
        // this value's own container and would be destroyed with it.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        m_type = other.m_type;
        m_bool = other.m_bool;
        m_int = other.m_int;
        m_float = other.m_float;
        m_double = other.m_double;
        m_string = std::move(other.m_string);
        m_vector = std::move(other.m_vector);
        m_map = std::move(other.m_map);
        m_intKeyMap = std::move(other.m_intKeyMap);
        other.m_type = Type::Null;
    }
    return *this;
}

Value::~Value() = default;

void Value::clear() {
    m_type = Type::Null;
    m_bool = false;
    m_int = 0;
    m_float = 0.0f;
    m_double = 0.0;
    m_string.clear();
    m_vector.reset();
    m_map.reset();
    m_intKeyMap.reset();
}

void Value::copyFrom(const Value& other) {
    clear();
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_int = other.m_int;
    m_float = other.m_float;
    m_double = other.m_double;
    m_string = other.m_string;
    // Copying the container copies its Values in turn, so the whole tree is duplicated and later
    // edits to one side do not show in the other.
    if (other.m_vector) m_vector = std::make_unique<ValueVector>(*other.m_vector);
    if (other.m_map) m_map = std::make_unique<ValueMap>(*other.m_map);
    if (other.m_intKeyMap) m_intKeyMap = std::make_unique<ValueMapIntKey>(*other.m_intKeyMap);
}

bool Value::isNumber() const {
    return m_type == Type::Integer || m_type == Type::Float || m_type == Type::Double;
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Boolean: return m_bool;
        case Type::Integer: return m_int != 0;
        case Type::Float: return m_float != 0.0f;
        case Type::Double: return m_double != 0.0;
        // Only these exact spellings are false; "False", "no" and "0.0" all count as true.
        case Type::String: return !(m_string.empty() || m_string == "0" || m_string == "false");
        default: return false;
    }
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? 1 : 0;
        case Type::Integer: return m_int;
        // Truncates toward zero and clamps: 3.9 gives 3, 1e20 gives INT_MAX and NaN gives 0.
        case Type::Float: return clampedInteger<int>(m_float);
        case Type::Double: return clampedInteger<int>(m_double);
        case Type::String: {
            // Parsing stops at the first character that does not fit, so "12px" gives 12 and "abc"
            // gives 0. The clamp then turns "3000000000" into 2147483647.
            long long v = std::strtoll(m_string.c_str(), nullptr, 10);
            return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
        }
        default: return 0;
    }
}

float Value::asFloat() const {
    // A finite double beyond float's range has no float value; the largest float stands in.
    const double v = asDouble();
    // Infinities and NaN skip this branch and pass through the cast as they are.
    if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? FLT_MAX : -FLT_MAX;
    return static_cast<float>(v);
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? 1.0 : 0.0;
        case Type::Integer: return m_int;
        case Type::Float: return m_float;
        case Type::Double: return m_double;
        case Type::String: {
            double v = std::strtod(m_string.c_str(), nullptr);
            // strtod also accepts "inf" and "nan" and overflows on "1e999"; all of these read as
            // 0.
            return std::isfinite(v) ? v : 0.0;
        }
        default: return 0.0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Boolean: return m_bool ? "true" : "false";
        case Type::Integer: return std::to_string(m_int);
        case Type::Float: return formatNumber(m_float);
        case Type::Double: return formatNumber(m_double);
        case Type::String: return m_string;
        // Null and the containers have no text form and give an empty string.
        default: return "";
    }
}

const ValueVector& Value::asValueVector() const { return m_vector ? *m_vector : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return m_map ? *m_map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const { return m_intKeyMap ? *m_intKeyMap : kEmptyIntKeyMap; }

ValueVector& Value::asValueVector() {
    // Any other content is discarded and replaced by an empty vector, so calling this on a
    // non-const value just to look can erase it. The map getters below work the same way.
    if (m_type != Type::Vector) *this = Value(ValueVector{});
    return *m_vector;
}

ValueMap& Value::asValueMap() {
    if (m_type != Type::Map) *this = Value(ValueMap{});
    return *m_map;
}

ValueMapIntKey& Value::asIntKeyMap() {
    if (m_type != Type::IntKeyMap) *this = Value(ValueMapIntKey{});
    return *m_intKeyMap;
}

bool Value::operator==(const Value& other) const {
    // No conversion between types: Integer 1 and Double 1.0 are unequal.
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Type::Null: return true;
        case Type::Boolean: return m_bool == other.m_bool;
        case Type::Integer: return m_int == other.m_int;
        case Type::Float: return m_float == other.m_float;
        case Type::Double: return m_double == other.m_double;
        case Type::String: return m_string == other.m_string;
        // Dereferencing relies on the rule that a container type always comes with its pointer
        // set. Comparison is by content and recurses into nested values.
        case Type::Vector: return *m_vector == *other.m_vector;
        case Type::Map: return *m_map == *other.m_map;
        case Type::IntKeyMap: return *m_intKeyMap == *other.m_intKeyMap;
    }
    return false;
}

// Looks up without inserting. The result refers into the map or to the shared Value::Null, so it
// must not be kept beyond the life of the entry.
const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace eng
