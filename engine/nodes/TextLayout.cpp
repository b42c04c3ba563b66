#include "engine/nodes/TextLayout.h"

namespace eng {

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Adds what `line` lacks to close it: trailing spaces go and the width is measured again.
void closeLine(TextLayout::Line& line, const TextLayout::Advance& advance, std::vector<TextLayout::Line>& out) {
    while (!line.text.empty() && isSpace(line.text.back())) line.text.pop_back();
    line.width = 0.0f;
    for (char32_t c : line.text) line.width += advance(c);
    out.push_back(std::move(line));
    line = TextLayout::Line();
}

}  // namespace

std::u32string TextLayout::decodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<size_t>(extra) >= text.size())) {
            ++i;   // a stray continuation byte, a bad lead byte or a cut sequence
            continue;
        }
        char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) good = false;
            c = (c << 6) | (next & 0x3F);
        }
        i += good ? extra + 1 : 1;
        if (good) out.push_back(c);
    }
    return out;
}

bool TextLayout::isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

std::vector<TextLayout::Line> TextLayout::wrap(const std::u32string& text, float maxWidth, const Advance& advance) {
    std::vector<Line> lines;
    Line line;
    if (maxWidth <= 0.0f && text.find(U'\n') == std::u32string::npos) {
        // One line as it stands, the usual case: nothing to split.
        line.text = text;
        closeLine(line, advance, lines);
        return lines;
    }
    float width = 0.0f;           // of `line`, spaces included
    bool wrapped = false;         // the line was started by wrapping: leading spaces are dropped
    auto breakLine = [&] {
        closeLine(line, advance, lines);
        width = 0.0f;
        wrapped = true;
    };
    size_t i = 0;
    while (i <= text.size()) {
        if (i == text.size() || text[i] == U'\n') {
            closeLine(line, advance, lines);
            width = 0.0f;
            wrapped = false;
            if (i == text.size()) break;
            ++i;
            continue;
        }
        // The next unit: one space, one CJK character, or a run of other characters.
        size_t end = i + 1;
        if (!isSpace(text[i]) && !isCjk(text[i])) {
            while (end < text.size() && text[end] != U'\n' && !isSpace(text[end]) && !isCjk(text[end])) ++end;
        }
        std::u32string unit = text.substr(i, end - i);
        i = end;
        if (isSpace(unit[0])) {
            if (wrapped && line.text.empty()) continue;
            line.text += unit;
            width += advance(unit[0]);
            continue;
        }
        float unitWidth = 0.0f;
        for (char32_t c : unit) unitWidth += advance(c);
        bool hasContent = line.text.find_first_not_of(U" \t\u3000") != std::u32string::npos;
        if (maxWidth > 0.0f && width + unitWidth > maxWidth && hasContent) breakLine();
        if (maxWidth > 0.0f && unitWidth > maxWidth) {
            // Too wide for any line: letter by letter.
            for (char32_t c : unit) {
                float w = advance(c);
                if (width + w > maxWidth && !line.text.empty()) breakLine();
                line.text += c;
                width += w;
            }
            continue;
        }
        line.text += unit;
        width += unitWidth;
    }
    return lines;
}

}  // namespace eng
