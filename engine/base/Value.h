#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

// A dynamically typed value as read from property lists and preferences. Copies are deep.
// The as…() readers convert between numbers, booleans and text and never fail: what cannot be
// converted reads as 0, false, "" or an empty container. Numbers beyond int's range read as its
// nearest end and NaN as 0 in asInt(); finite doubles beyond float's range read as the largest float.
class Value {
public:
    enum class Type { Null, Boolean, Integer, Float, Double, String, Vector, Map, IntKeyMap };

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(unsigned v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }
    bool isNumber() const;

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Container access: the empty container of the type when this value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    ValueVector& asValueVector();          // converts this value to an empty vector if needed
    ValueMap& asValueMap();                // likewise for a map
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    static const Value Null;

private:
    void clear();
    void copyFrom(const Value& other);

    Type m_type = Type::Null;
    bool m_bool = false;
    int m_int = 0;
    float m_float = 0.0f;
    double m_double = 0.0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
    std::unique_ptr<ValueMapIntKey> m_intKeyMap;
};

// Looks a key up in a map: the value, or Value::Null when absent.
const Value& valueForKey(const ValueMap& map, const std::string& key);

}  // namespace eng
