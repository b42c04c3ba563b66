// The value readers of GXLayerJson2x.

#include <array>
#include <cstring>
#include <string_view>

#include "game/framework/layout/GXLayerJson2x.h"

float GXLayerJson2x::Json_getFloatRound2(const eng::JsonValue& object, const char* key, float defaultValue) {
    return round2(object.getItem(key), defaultValue);
}

// Cuts toward zero instead of rounding to the nearest: 1.239 becomes 123.9, then 123, then 1.23,
// and -1.239 becomes -1.23.
float GXLayerJson2x::round2(const eng::JsonValue& item, float defaultValue) {
    if (!item) return defaultValue;
    double hundredths = static_cast<double>(item.asFloat(defaultValue)) * 100.0;
    // Converting a double outside the int range is undefined in C++, so such values give the
    // default; 30000000 would need 3000000000. Written as a negated range test, it also catches
    // NaN, for which both comparisons are false.
    if (!(hundredths > -2147483648.0 && hundredths < 2147483647.0)) return defaultValue;
    return static_cast<float>(static_cast<int>(hundredths)) / 100.0f;
}

namespace {

// The {first, second} members of `value`, each truncated to two decimals; the defaults without
// the object (most nodes leave most of these out).
eng::Vec2 roundedPair(const eng::JsonValue& value, const eng::JsonKeys<2>& keys, float defaultValue) {
    // Defaults apply per member as well: with a default of 0, an object holding only X as 5 gives
    // (5, 0).
    if (!value) return eng::Vec2(defaultValue, defaultValue);
    const std::array<eng::JsonValue, 2> item = value.getItems(keys);
    return eng::Vec2(GXLayerJson2x::round2(item[0], defaultValue), GXLayerJson2x::round2(item[1], defaultValue));
}

// The order matters: roundedPair puts the first key into x and the second into y.
constexpr eng::JsonKeys<2> kXY{std::array<std::string_view, 2>{"X", "Y"}};
constexpr eng::JsonKeys<2> kScaleXY{std::array<std::string_view, 2>{"ScaleX", "ScaleY"}};

}  // namespace

eng::Vec2 GXLayerJson2x::parseJsonPosition(const eng::JsonValue& value) { return roundedPair(value, kXY, 0.0f); }

eng::Size GXLayerJson2x::parseJsonSize(const eng::JsonValue& value) {
    const eng::Vec2 size = roundedPair(value, kXY, 0.0f);
    return eng::Size(size.x, size.y);
}

// A missing factor means unscaled, hence the default of 1.
eng::Vec2 GXLayerJson2x::parseJsonScale(const eng::JsonValue& value) {
    return roundedPair(value, kScaleXY, 1.0f);
}

// Anchor points are stored under the same keys as scales but default to 0, so the two readers are
// not interchangeable.
eng::Vec2 GXLayerJson2x::parseJsonAnchorPoint(const eng::JsonValue& value) {
    return roundedPair(value, kScaleXY, 0.0f);
}

// Without the object the colour is white, and a missing channel counts as 255. Channels keep only
// their low byte, so 256 turns into 0.
eng::Color3B GXLayerJson2x::parseJsonColor(const eng::JsonValue& value) {
    if (!value) return eng::Color3B::WHITE;
    static constexpr eng::JsonKeys<3> kChannels{std::array<std::string_view, 3>{"R", "G", "B"}};
    const std::array<eng::JsonValue, 3> item = value.getItems(kChannels);
    auto channel = [](const eng::JsonValue& found) { return static_cast<uint8_t>(found.asInt(255) & 0xFF); };
    return eng::Color3B(channel(item[0]), channel(item[1]), channel(item[2]));
}

// Callers test the result with empty() to learn whether the layout names a file.
std::string GXLayerJson2x::parseJsonFilePath(const eng::JsonValue& value) { return value.getString("Path"); }

// Src and Dst are raw GL constants and default separately, so a file may give just one of them.
eng::BlendFunc GXLayerJson2x::parseJsonBlendFunc(const eng::JsonValue& value) {
    eng::BlendFunc blend;  // (ONE, ONE_MINUS_SRC_ALPHA) where the file says nothing
    if (!value) return blend;
    blend.src = static_cast<GLenum>(value.getInt("Src", GL_ONE));
    blend.dst = static_cast<GLenum>(value.getInt("Dst", GL_ONE_MINUS_SRC_ALPHA));
    return blend;
}

eng::TextHAlignment GXLayerJson2x::parseJsonTextHAlignment(const eng::JsonValue& node) {
    return textHAlignmentOf(node.getItem("HorizontalAlignmentType"));
}

// Left comes only from a missing item. A present one gives Center for "HT_Center" and Right for
// any other text.
eng::TextHAlignment GXLayerJson2x::textHAlignmentOf(const eng::JsonValue& item) {
    if (!item) return eng::TextHAlignment::Left;
    return std::strcmp(item.asString(), "HT_Center") == 0 ? eng::TextHAlignment::Center : eng::TextHAlignment::Right;
}

eng::TextVAlignment GXLayerJson2x::parseJsonTextVAlignment(const eng::JsonValue& node) {
    return textVAlignmentOf(node.getItem("VerticalAlignmentType"));
}

// Same scheme vertically: missing is Top, "VT_Center" is Center, any other text is Bottom.
eng::TextVAlignment GXLayerJson2x::textVAlignmentOf(const eng::JsonValue& item) {
    if (!item) return eng::TextVAlignment::Top;
    return std::strcmp(item.asString(), "VT_Center") == 0 ? eng::TextVAlignment::Center : eng::TextVAlignment::Bottom;
}
