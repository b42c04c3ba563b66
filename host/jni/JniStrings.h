#pragma once

#include <jni.h>

#include <string>

// Texts across JNI. Java strings are UTF-16; the game's texts are UTF-8. Converting through
// UTF-16 (NewString, GetStringChars) rather than JNI's "modified UTF-8" keeps characters outside
// the basic plane (emoji) and NUL intact; bytes that are not UTF-8 become U+FFFD.
namespace jni_strings {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);

jstring toJava(JNIEnv* env, const std::string& text);  // a new local reference; null when out of memory
std::string fromJava(JNIEnv* env, jstring text);       // "" for a null string

}  // namespace jni_strings
