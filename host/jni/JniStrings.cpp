/*
 * Converts between UTF-8 and UTF-16 one code point at a time. decodeUtf8 and appendUtf8 handle the
 * UTF-8 side, the two public converters split and join surrogate pairs, and toJava and fromJava
 * wrap them in JNI calls. Malformed input does not stop a conversion: a replacement character goes
 * in and decoding carries on.
 */
#include "host/jni/JniStrings.h"

#include <vector>

namespace jni_strings {

namespace {

constexpr char32_t kReplacement = 0xfffd;

// Decodes one UTF-8 character at text[i], advancing i; malformed input gives U+FFFD.
char32_t decodeUtf8(const std::string& text, size_t& i) {
    // The lead byte is consumed whatever follows, so the loop in utf8ToUtf16 moves on even over
    // bad input. `i` has to be inside the text.
    const unsigned char lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    // Continuation bytes, the bits of the lead byte, and the smallest code of that length.
    struct Form {
        unsigned char first, last;
        size_t extra;
        unsigned char mask;
        char32_t minimum;
    };
    // Leads missing here are refused: 80 to BF are continuation bytes, C0 and C1 could only start
    // overlong forms, and F5 upwards would exceed U+10FFFF.
    static const Form kForms[] = {{0xc2, 0xdf, 1, 0x1f, 0x80}, {0xe0, 0xef, 2, 0x0f, 0x800}, {0xf0, 0xf4, 3, 0x07, 0x10000}};
    const Form* form = nullptr;
    for (const Form& candidate : kForms) {
        if (lead >= candidate.first && lead <= candidate.last) form = &candidate;
    }
    if (!form) return kReplacement;
    const size_t extra = form->extra;
    const char32_t minimum = form->minimum;
    // E2 82 AC gives 2, then 0x82, then 0x20AC, the euro sign.
    char32_t code = lead & form->mask;
    for (size_t k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded next on its own: E2 41 gives U+FFFD
        // and then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return kReplacement;
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    // E0 80 AF decodes to 0x2F, below the minimum of 0x800 for three bytes, and is refused as
    // overlong.
    return code < minimum || surrogate || code > 0x10ffff ? kReplacement : code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xc0 | (code >> 6));
        out += char(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += char(0xe0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    } else {
        out += char(0xf0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3f));
        out += char(0x80 | ((code >> 6) & 0x3f));
        out += char(0x80 | (code & 0x3f));
    }
}

}  // namespace

std::u16string utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input: no sequence gives more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t code = decodeUtf8(text, i);
        if (code >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction and becomes D83D DE00.
            out += char16_t(0xd800 + ((code - 0x10000) >> 10));
            out += char16_t(0xdc00 + ((code - 0x10000) & 0x3ff));
        } else {
            out += char16_t(code);
        }
    }
    return out;
}

std::string utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    // Only a starting size, as one unit can need up to three bytes.
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        char32_t code = text[i];
        // A high surrogate counts only with a low one right behind it; at the end of the text it
        // is a lone one.
        if (code >= 0xd800 && code <= 0xdbff && i + 1 < length && text[i + 1] >= 0xdc00 && text[i + 1] <= 0xdfff) {
            code = 0x10000 + ((code - 0xd800) << 10) + (text[i + 1] - 0xdc00);
            ++i;
        } else if (code >= 0xd800 && code <= 0xdfff) {
            code = kReplacement;  // a lone surrogate
        }
        appendUtf8(out, code);
    }
    return out;
}

jstring toJava(JNIEnv* env, const std::string& text) {
    const std::u16string wide = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is UTF-16");
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), jsize(wide.size()));
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    // GetStringChars gives null when it fails, and then there is nothing to release.
    if (!chars) return std::string();
    std::string utf8 = utf16ToUtf8(reinterpret_cast<const char16_t*>(chars), size_t(length));
    env->ReleaseStringChars(text, chars);
    return utf8;
}

}  // namespace jni_strings
