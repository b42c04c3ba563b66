/*
 * Pins down how a Value reads as a type other than its own, how copies and moves treat nested
 * containers, and what a reader gets for a wrong type or a missing key. In the cases shown a
 * failed conversion yields a zero or empty result rather than an error.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

TEST(Value, ConvertsBetweenScalarsAndText) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Fractions are cut, so 2.5 reads as 2. Text that is no finite number reads as 0 but is still
    // true, as "abc" and "nan" show, while "0" is false. So asBool() on text is not the same as
    // asInt() != 0.
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value(42), 42, 42.0, true, "42"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value("17"), 17, 17.0, true, "17"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("abc"), 0, 0.0, true, "abc"},
        {Value("nan"), 0, 0.0, true, "nan"},
        {Value(ValueVector{}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, CopiesAreDeepAndMovesEmptyTheSource) {
    ValueMap inner{{"n", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value(1), Value("x")})}});
    Value copy = original;
    // Writes two levels down, where a copy that shared its inner maps would change the original as
    // well.
    copy.asValueMap()["inner"].asValueMap()["n"] = Value(2);
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("n").asInt(), 2);
    EXPECT_NE(original, copy);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT: reading the moved-from value is the point
    // The list arrives whole in the new value, although its source now reads as null.
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector().size(), 2u);
}

TEST(Value, WrongTypedContainerReadsAsEmpty) {
    const Value number(3);
    // The typed readers can be called without checking the type first: a number gives an empty map
    // and an empty vector.
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    EXPECT_TRUE(eng::valueForKey(ValueMap{}, "missing").isNull());
}
