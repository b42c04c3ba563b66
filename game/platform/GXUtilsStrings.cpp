// Text functions in the game's own formats: zero-padded numbers, "{x,y}" positions, "r|g|b"
// colours, comma lists.
#include <cstdio>
#include <cstdlib>

#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// n written with at least `digits` digits, zero-padded.
std::string padded(int n, int digits) {
    // A negative width given to "*" would mean left-justified with that many columns, so it is
    // held at zero. The width counts the minus sign: n = -5 with digits = 3 gives "-05".
    const int width = digits > 0 ? digits : 0;
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof(buffer), "%0*d", width, n);
    if (length < 0) return std::string();
    // snprintf returns the length the full text needs, without the terminator, so a result of 32
    // or more means the buffer holds only a cut-off text and a second pass is needed.
    if (size_t(length) < sizeof(buffer)) return buffer;
    // One character more than the text, because snprintf also writes a terminator; pop_back takes
    // it off again.
    std::string wide(size_t(length) + 1, '\0');
    std::snprintf(&wide[0], wide.size(), "%0*d", width, n);
    wide.pop_back();
    return wide;
}

}  // namespace

// rfind limited to position 0 compares only at the start instead of scanning the whole text. An
// empty prefix matches every text.
bool GXUtils::startWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool GXUtils::endWith(const std::string& text, const std::string& suffix) {
    // The size test must come first: with a suffix longer than the text the unsigned subtraction
    // would wrap round and compare would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Changes the first occurrence only, in place, and tells whether there was one. An empty `what`
// counts as not found, though find would report it at position 0.
bool GXUtils::replace(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return false;
    const size_t at = text.find(what);
    if (at == std::string::npos) return false;
    text.replace(at, what.size(), with);
    return true;
}

// Works on a copy and leaves the text passed in unchanged; `found` may be null when the caller
// does not need to know.
std::string GXUtils::replace(const std::string& text, const std::string& what, const std::string& with, bool* found) {
    std::string result = text;
    const bool replaced = replace(result, what, with);
    if (found) *found = replaced;
    return result;
}

std::string GXUtils::replaceAll(const std::string& text, const std::string& what, const std::string& with) {
    std::string result = text;
    if (what.empty()) return result;
    if (with.find(what) != std::string::npos) {
        // Searching from the start again would never end; replace each original occurrence once.
        gxLog("replaceAll", "replacement contains the searched text: " + what);
        // Each search begins behind the text just inserted, so that is never matched again: "a" to
        // "aa" in "aba" gives "aabaa".
        size_t at = 0;
        while ((at = result.find(what, at)) != std::string::npos) {
            result.replace(at, what.size(), with);
            at += with.size();
        }
        return result;
    }
    // Each pass searches from the start, so matches formed by an earlier replacement are replaced
    // too: with two spaces turned into one, a run of four spaces shrinks to three, two and then
    // one.
    while (replace(result, what, with)) {
    }
    return result;
}

std::string GXUtils::stringAddInt(const std::string& text, int n, int digits) { return text + padded(n, digits); }

// A null suffix gives ".png", while an empty one gives no extension: prefix "hero", n = 7 and
// digits = 3 make "hero007.png".
std::string GXUtils::createFileName(const std::string& prefix, int n, int digits, const char* suffix) {
    // The suffix is appended as text, never used as a format.
    return prefix + padded(n, digits) + (suffix ? suffix : ".png");
}

std::string GXUtils::createFileNameSuffix(const std::string& prefix, int a, int b, int digits) {
    return prefix + padded(a, digits) + "-" + padded(b, digits) + ".png";
}

// The numbers run from `first` to first + count - 1; a count of zero or less gives an empty list.
std::vector<std::string> GXUtils::createFileList(const std::string& prefix, int count, int first, int digits) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) list.push_back(createFileName(prefix, first + i, digits));
    return list;
}

void GXUtils::deleteFileList(std::vector<std::string>& list) { list.clear(); }

// Any character of `delimiters` separates, and a run of them counts as one. Delimiters at the
// start give one empty piece, those at the end none: ",a,,b," gives "", "a", "b". Pieces are
// appended, so what `out` already holds stays.
void GXUtils::split(const std::string& text, const std::string& delimiters, std::vector<std::string>& out) {
    if (text.empty()) return;
    size_t pos = 0;
    if (delimiters.find(text[0]) != std::string::npos) {
        out.emplace_back();
        pos = text.find_first_not_of(delimiters);
    }
    while (pos != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, pos);
        out.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
}

// Appends to `out` as split does. strtol stops at the first character that is not part of a number
// and yields 0 when there is none, so ",5,x" gives 0, 5, 0.
void GXUtils::parseIntString(const std::string& text, std::vector<int>& out) {
    std::vector<std::string> pieces;
    split(text, ",", pieces);
    for (const std::string& piece : pieces) out.push_back(int(std::strtol(piece.c_str(), nullptr, 10)));
}

void GXUtils::parsePositionCString(const char* text, float& x, float& y) {
    if (text) parsePositionString(std::string(text), x, y);
}

// Without a comma x and y keep the values the caller gave them, so they should be set to a default
// beforehand.
void GXUtils::parsePositionString(const std::string& text, float& x, float& y) {
    const size_t comma = text.find(',');
    if (comma == std::string::npos) return;
    // "{x,y}": x after the opening character, y up to the closing one.
    const std::string xText = comma >= 1 ? text.substr(1, comma - 1) : std::string();
    // Leaves out the comma and the closing character: "{3,4}" has size 5 and its comma at 2, so y
    // is 1 character long. The test keeps the unsigned subtraction from wrapping when nothing
    // follows the comma, as in "{3,".
    const size_t yLength = text.size() >= comma + 2 ? text.size() - comma - 2 : 0;
    const std::string yText = text.substr(comma + 1, yLength);
    x = std::strtof(xText.c_str(), nullptr);
    y = std::strtof(yText.c_str(), nullptr);
}

eng::Vec2 GXUtils::parsePositionString(const std::string& text) {
    eng::Vec2 point;
    parsePositionString(text, point.x, point.y);
    return point;
}

// Needs two bars; with fewer the answer is black. Text after a third bar is ignored.
eng::Color3B GXUtils::parseColorString(const std::string& text) {
    const size_t first = text.find('|');
    const size_t second = first == std::string::npos ? first : text.find('|', first + 1);
    if (second == std::string::npos) return eng::Color3B::BLACK;
    // strtol stops at the bar by itself, so each channel needs only its start: 0, 4 and 8 in
    // "255|128|0". The cast keeps the low eight bits, so 256 becomes 0.
    auto channel = [&](size_t from) { return uint8_t(std::strtol(text.c_str() + from, nullptr, 10)); };
    return eng::Color3B(channel(0), channel(first + 1), channel(second + 1));
}

std::string GXUtils::trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Empty or all-blank text ends here; otherwise a last non-blank character is sure to exist
    // below.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
