#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Breaking text into lines, apart from any font: the caller says how far each character
// advances. Lines break at '\n', and, when a maximum width is given, between words (at spaces)
// and between any two CJK characters; a word wider than the whole line breaks between letters.
// Spaces at a wrapped line's end or start are dropped.
class TextLayout {
public:
    struct Line {
        std::u32string text;
        float width = 0.0f;
    };
    using Advance = std::function<float(char32_t)>;

    static std::u32string decodeUtf8(const std::string& text);   // bad bytes are skipped
    static bool isCjk(char32_t c);                               // breaks between any two of these
    static std::vector<Line> wrap(const std::u32string& text, float maxWidth, const Advance& advance);
};

}  // namespace eng
