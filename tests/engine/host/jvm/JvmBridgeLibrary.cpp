// The shared library that the JVM test loads: JNI_OnLoad installs the JNI host with the
// test's host class, and the native entry points of org.brimble.test.Bridge drive the host
// seam and the frame loop. The engine's log lines are kept here, so the checks can see
// what was logged about Java exceptions.
#include <jni.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/host/Host.h"
#include "engine/host/JavaText.h"
#include "engine/host/JniHost.h"
#include "engine/runtime/Director.h"
#include "engine/services/MessageBox.h"

using namespace engine;

namespace {

const std::string kAds = "org/brimble/game/AdsHandler";
const std::string kText = "Ljava/lang/String;";
const std::string kEmoji = "\xF0\x9F\x98\x80";    // U+1F600 in UTF-8
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

std::mutex g_logMutex;
std::vector<std::string> g_logLines;

int logCount(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    int count = 0;
    for (const std::string& logged : g_logLines) count += logged == line;
    return count;
}

JNIEnv* currentEnv() { return static_cast<JniHost&>(Host::current()).environment(); }

template <class T>
std::string show(const std::optional<T>& v) {
    if (!v) return "nullopt";
    std::ostringstream s;
    s << *v;
    return s.str();
}

template <class T, class U>
void expect(std::ostringstream& problems, const char* what, const std::optional<T>& got, const U& want) {
    if (!got || !(*got == want)) problems << what << ": got " << show(got) << "\n";
}

template <class T>
void expectNone(std::ostringstream& problems, const char* what, const std::optional<T>& got) {
    if (got) problems << what << ": expected not found, got " << show(got) << "\n";
}

// Each throwing method of AdsHandler, called on this thread: the call answers "no answer",
// the exception is cleared and logged by its class, and the next call works.
std::string explodeChecks() {
    Host& host = Host::current();
    std::ostringstream problems;
    const struct {
        const char* method;
        const char* logged;
    } throwing[] = {
        {"explode", "Host: the Java method AdsHandler.explode threw java.lang.IllegalStateException"},
        {"explodeVoid", "Host: the Java method AdsHandler.explodeVoid threw java.lang.UnsupportedOperationException"},
        {"explodeBool", "Host: the Java method AdsHandler.explodeBool threw java.lang.IllegalArgumentException"},
        {"explodeText", "Host: the Java method AdsHandler.explodeText threw java.lang.ArithmeticException"},
    };
    int before[4];
    for (int i = 0; i < 4; ++i) before[i] = logCount(throwing[i].logged);

    expectNone(problems, "int method that throws", host.callStaticInt(kAds, "explode", "()I", {}));
    if (!host.callStaticVoid(kAds, "explodeVoid", "()V", {})) problems << "void method that throws: not called\n";
    expectNone(problems, "bool method that throws", host.callStaticBool(kAds, "explodeBool", "()Z", {}));
    expectNone(problems, "text method that throws", host.callStaticString(kAds, "explodeText", "()" + kText, {}));
    if (currentEnv()->ExceptionCheck()) problems << "an exception was left pending\n";
    for (int i = 0; i < 4; ++i) {
        if (logCount(throwing[i].logged) != before[i] + 1) {
            problems << "not logged once: " << throwing[i].logged << "\n";
        }
    }
    expect(problems, "a call after the exceptions",
           host.callStaticInt(kAds, "add", "(II)I", {std::int32_t{1}, std::int32_t{2}}), 3);
    return problems.str();
}

std::string hexBytes(const std::string& text) {
    std::string out;
    char byte[4];
    for (unsigned char c : text) {
        std::snprintf(byte, sizeof byte, "%x", c);
        out += (out.empty() ? "" : " ") + std::string(byte);
    }
    return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    setLogSink([](LogStream, const std::string& line) {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_logLines.push_back(line);
    });
    Host::install(std::make_unique<JniHost>(vm, std::vector<std::string>{kAds}));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT jstring JNICALL Java_org_brimble_test_Bridge_runHostChecks(JNIEnv* env, jclass) {
    Host& host = Host::current();
    std::ostringstream problems;

    expect(problems, "text result",
           host.callStaticString(kAds, "greet", "(" + kText + ")" + kText, {std::string("h\xc3\xa9llo")}),
           std::string("hello h\xc3\xa9llo"));
    expect(problems, "int result", host.callStaticInt(kAds, "add", "(II)I", {std::int32_t{40}, std::int32_t{2}}), 42);
    expect(problems, "true result", host.callStaticBool(kAds, "isReady", "()Z", {}), true);
    expect(problems, "false result", host.callStaticBool(kAds, "isNotReady", "()Z", {}), false);
    if (!host.callStaticVoid(kAds, "record", "(" + kText + "IJ)V",
                             {std::string("x"), std::int32_t{7}, std::int64_t{1} << 40})) {
        problems << "void call not made\n";
    }
    expect(problems, "arguments passed", host.callStaticString(kAds, "lastRecord", "()" + kText, {}),
           std::string("x 7 1099511627776"));
    expectNone(problems, "null text", host.callStaticString(kAds, "nullText", "()" + kText, {}));
    expectNone(problems, "missing class",
               host.callStaticInt("org/brimble/game/Nowhere", "add", "(II)I", {std::int32_t{1}, std::int32_t{2}}));
    expectNone(problems, "missing method",
               host.callStaticInt(kAds, "subtract", "(II)I", {std::int32_t{1}, std::int32_t{2}}));
    expectNone(problems, "other signature", host.callStaticInt(kAds, "add", "(JJ)I", {std::int64_t{1}, std::int64_t{2}}));
    problems << explodeChecks();
    if (env->ExceptionCheck()) problems << "an exception was left pending\n";

    // Byte arrays (a resource's bytes): copied whole, up to the caller's limit and no further.
    const std::string bytesOf = "(I)[B";
    const auto some = host.callStaticBytes(kAds, "bytes", bytesOf, {std::int32_t{300}}, 300);
    if (!some || some->size() != 300 || (*some)[0] != 0 || (*some)[255] != 255 || (*some)[299] != 43)
        problems << "byte array result: " << (some ? std::to_string(some->size()) + " bytes" : "nullopt") << "\n";
    const auto empty = host.callStaticBytes(kAds, "bytes", bytesOf, {std::int32_t{0}}, 300);
    if (!empty || !empty->empty()) problems << "empty byte array: not an empty answer\n";
    if (host.callStaticBytes(kAds, "bytes", bytesOf, {std::int32_t{301}}, 300))
        problems << "a byte array over the limit was taken\n";
    if (logCount("Host: the Java method AdsHandler.bytes answered 301 bytes, over the limit of 300") != 1)
        problems << "a byte array over the limit was not logged once\n";
    if (host.callStaticBytes(kAds, "nullBytes", "()[B", {}, 300)) problems << "null byte array: not nullopt\n";
    if (host.callStaticBytes(kAds, "bytes", "(I)" + kText, {std::int32_t{3}}, 300))
        problems << "a text method called for bytes\n";
    if (host.callStaticBytes(kAds, "explodeBytes", "()[B", {}, 300)) problems << "a throwing byte method answered\n";
    if (logCount("Host: the Java method AdsHandler.explodeBytes threw java.io.UncheckedIOException") != 1)
        problems << "the throwing byte method was not logged once\n";
    if (env->ExceptionCheck()) problems << "an exception was left pending after the byte calls\n";
    if (!host.findStaticMethod(kAds, "add", "(II)I")) problems << "findStaticMethod of add\n";
    if (host.findStaticMethod(kAds, "add", "()V")) problems << "findStaticMethod of a wrong signature\n";
    if (host.findStaticMethod("org/brimble/Nowhere", "add", "(II)I"))
        problems << "findStaticMethod of a missing class\n";

    // Text out of the library: what Java sees, as code points.
    const std::string codePoints = "(" + kText + ")" + kText;
    expect(problems, "emoji to Java", host.callStaticString(kAds, "codePoints", codePoints, {"a" + kEmoji + "b"}),
           std::string("61 1f600 62"));
    expect(problems, "emoji package name",
           host.callStaticBool(kAds, "isSmilePackage", "(" + kText + ")Z", {"com.example.smile" + kEmoji}), true);
    expect(problems, "NUL inside the text",
           host.callStaticString(kAds, "codePoints", codePoints, {std::string("a\0b", 3)}), std::string("61 0 62"));
    // Not UTF-8: a stray continuation byte, a sequence cut short, an overlong '/', an
    // encoded surrogate, a byte that is never UTF-8. Each ill-formed part is one U+FFFD.
    expect(problems, "ill-formed text to Java",
           host.callStaticString(kAds, "codePoints", codePoints,
                                 {std::string("\x80|\xF0\x9F\x98|\xC0\xAF|\xED\xA0\x80|\xFF")}),
           std::string("fffd 7c fffd 7c fffd fffd 7c fffd fffd fffd 7c fffd"));
    // Text into the library.
    expect(problems, "emoji from Java", host.callStaticString(kAds, "emojiTitle", "()" + kText, {}), "Title " + kEmoji);
    expect(problems, "unpaired surrogates from Java", host.callStaticString(kAds, "brokenText", "()" + kText, {}),
           "x" + kReplacement + "y" + kReplacement);

    // Enough calls in one native frame to overflow the local reference table if any leaked
    // (-Xcheck:jni warns past its capacity), the paths of a missing class and of a thrown
    // exception included.
    for (int i = 0; i < 2000; ++i) {
        host.callStaticString(kAds, "greet", "(" + kText + ")" + kText, {std::string("again")});
        host.callStaticInt("org/brimble/game/Nowhere", "add", "(II)I", {std::int32_t{1}, std::int32_t{2}});
        host.callStaticInt(kAds, "explode", "()I", {});
        host.callStaticBytes(kAds, "bytes", "(I)[B", {std::int32_t{4}}, 16);
        host.callStaticBytes(kAds, "bytes", "(I)[B", {std::int32_t{17}}, 16);
    }

    // A native thread the JVM has never seen is attached for the calls. Its class loader
    // is the system one, which does not know the host's classes: the class kept from the
    // library's load serves it, and a class not named then is found through that class's
    // loader.
    std::optional<std::int32_t> fromThread, late;
    std::string thrownOnThread;
    std::thread([&] {
        Host& onThread = Host::current();
        fromThread = onThread.callStaticInt(kAds, "add", "(II)I", {std::int32_t{1}, std::int32_t{2}});
        late = onThread.callStaticInt("org/brimble/game/LateClass", "answer", "()I", {});
        thrownOnThread = explodeChecks();
    }).join();
    expect(problems, "call from a native thread", fromThread, 3);
    expect(problems, "class not named at load, from a native thread", late, 42);
    if (!thrownOnThread.empty()) problems << "on a native thread:\n" << thrownOnThread;

    return newJavaString(env, problems.str());
}

extern "C" JNIEXPORT void JNICALL Java_org_brimble_test_Bridge_reportFromHost(JNIEnv* env, jclass, jstring text) {
    // Copied now: the Java string is released when this entry point returns.
    const std::string copy = copyJavaString(env, text).value_or("");
    MainThreadQueue::shared().post([copy] {
        MessageBox::show("Host", copy);
        Host::current().callStaticVoid(kAds, "onMainThread", "(" + kText + ")V", {copy});
    });
}

extern "C" JNIEXPORT jstring JNICALL Java_org_brimble_test_Bridge_lastMessageBoxBytes(JNIEnv* env, jclass) {
    const auto& shown = MessageBox::shown();
    return newJavaString(env, shown.empty() ? std::string() : hexBytes(shown.back().text));
}

extern "C" JNIEXPORT jint JNICALL Java_org_brimble_test_Bridge_addThroughHost(JNIEnv*, jclass, jint a, jint b) {
    return Host::current().callStaticInt(kAds, "add", "(II)I", {std::int32_t{a}, std::int32_t{b}}).value_or(-1);
}

extern "C" JNIEXPORT jstring JNICALL Java_org_brimble_test_Bridge_explodeThroughHost(JNIEnv* env, jclass) {
    return newJavaString(env, explodeChecks());
}

extern "C" JNIEXPORT jint JNICALL Java_org_brimble_test_Bridge_pendingWork(JNIEnv*, jclass) {
    return static_cast<jint>(MainThreadQueue::shared().pending());
}

extern "C" JNIEXPORT void JNICALL Java_org_brimble_test_Bridge_step(JNIEnv*, jclass) {
    Director::shared().stepFrame(1.0f / 60.0f);
}
