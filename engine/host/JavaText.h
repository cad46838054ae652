// Text between the library's UTF-8 strings and Java's strings, in both directions. Java
// strings are read and made as UTF-16 (GetStringRegion, NewString), so characters beyond
// the Basic Multilingual Plane (emoji) and NUL bytes cross intact; the JVM's modified
// UTF-8 is never used. Ill-formed input is not refused: each ill-formed UTF-8 sequence
// (a maximal ill-formed subpart) and each unpaired UTF-16 surrogate becomes U+FFFD.
//
// Free functions with no state: any thread, given that thread's JNIEnv. Every entry point
// and host call that carries text goes through copyJavaString and newJavaString.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

// The text of a Java string; none for a null reference (and when the JVM cannot read it,
// its exception cleared). Copied at once, so it outlives the Java string.
std::optional<std::string> copyJavaString(JNIEnv* env, jstring text);
// A new local reference to a Java string with the text; null when the JVM is out of
// memory (its exception cleared). The caller deletes the reference.
jstring newJavaString(JNIEnv* env, std::string_view text);

}  // namespace engine
