// What the library does with a Java exception left pending by a call into the JVM: it is
// cleared at once and logged by its class name, so it can never crash or poison the next
// JNI call, and the host developer still sees it. Only the class name is logged: an
// exception's message may carry the text the host was given.
//
// Any thread, given that thread's JNIEnv.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

// Clears the pending exception, if any, and logs "Host: <what> threw <class name>".
// True when there was one.
bool clearJavaException(JNIEnv* env, const std::string& what);

}  // namespace engine
