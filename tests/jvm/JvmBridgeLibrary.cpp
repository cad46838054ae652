// The shared library that the JVM test loads: JNI_OnLoad installs the JNI host, and the
// native entry points of org.brimble.test.Bridge drive the host seam and the frame loop.
#include <jni.h>

#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "engine/host/Host.h"
#include "engine/host/JniHost.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/services/MessageBox.h"

using namespace engine;

namespace {

// Slash-separated class name, the form JNI lookups take. kText is the descriptor of a string
// parameter or result, so "(" + kText + ")" + kText describes a method that takes one string and
// returns one.
const std::string kAds = "org/brimble/game/AdsHandler";
const std::string kText = "Ljava/lang/String;";

// Lets the two checks below print an optional of whichever streamable type a host call returns,
// the empty one included.
template <class T>
std::string show(const std::optional<T>& v) {
    if (!v) return "nullopt";
    std::ostringstream s;
    s << *v;
    return s.str();
}

// An empty result fails just as a wrong value does. Failures are appended to the stream and the
// run goes on, so one pass from Java reports each broken check.
template <class T, class U>
void expect(std::ostringstream& problems, const char* what, const std::optional<T>& got, const U& want) {
    if (!got || !(*got == want)) problems << what << ": got " << show(got) << "\n";
}

template <class T>
void expectNone(std::ostringstream& problems, const char* what, const std::optional<T>& got) {
    if (got) problems << what << ": expected not found, got " << show(got) << "\n";
}

}  // namespace

// The JVM calls this while loading the library, before an entry point below can run, so
// Host::current() already has the JNI host there. The returned version must be one the JVM
// supports, or the load fails.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    Host::install(std::make_unique<JniHost>(vm));
    return JNI_VERSION_1_6;
}

// Hands Java the collected failures as one text; an empty string means that every check held.
extern "C" JNIEXPORT jstring JNICALL Java_org_brimble_test_Bridge_runHostChecks(JNIEnv* env, jclass) {
    Host& host = Host::current();
    std::ostringstream problems;

    // The two bytes c3 a9 are one accented letter in UTF-8, so this covers text beyond ASCII in
    // both directions.
    expect(problems, "text result", host.callStaticString(kAds, "greet", "(" + kText + ")" + kText, {std::string("h\xc3\xa9llo")}),
           std::string("hello h\xc3\xa9llo"));
    expect(problems, "int result", host.callStaticInt(kAds, "add", "(II)I", {std::int32_t{40}, std::int32_t{2}}), 42);
    expect(problems, "true result", host.callStaticBool(kAds, "isReady", "()Z", {}), true);
    expect(problems, "false result", host.callStaticBool(kAds, "isNotReady", "()Z", {}), false);
    // The third argument is 1 << 40 = 1099511627776, too large for 32 bits. A host that narrowed
    // it would show up in the text that lastRecord returns below.
    if (!host.callStaticVoid(kAds, "record", "(" + kText + "IJ)V",
                             {std::string("x"), std::int32_t{7}, std::int64_t{1} << 40})) {
        problems << "void call not made\n";
    }
    expect(problems, "arguments passed", host.callStaticString(kAds, "lastRecord", "()" + kText, {}),
           std::string("x 7 1099511627776"));
    // A Java null arrives as an empty optional, the same answer as a failed call, so a caller
    // can't tell the two apart.
    expectNone(problems, "null text", host.callStaticString(kAds, "nullText", "()" + kText, {}));
    expectNone(problems, "missing class", host.callStaticInt("org/brimble/game/Nowhere", "add", "(II)I",
                                                            {std::int32_t{1}, std::int32_t{2}}));
    expectNone(problems, "missing method", host.callStaticInt(kAds, "subtract", "(II)I",
                                                             {std::int32_t{1}, std::int32_t{2}}));
    expectNone(problems, "other signature", host.callStaticInt(kAds, "add", "(JJ)I",
                                                              {std::int64_t{1}, std::int64_t{2}}));
    expectNone(problems, "thrown exception", host.callStaticInt(kAds, "explode", "()I", {}));
    // Failed JNI lookups and the throwing method raise Java exceptions. One left pending would
    // make most later JNI calls invalid and would surface in Java once this function returns.
    if (env->ExceptionCheck()) problems << "an exception was left pending\n";
    if (!host.findStaticMethod(kAds, "add", "(II)I")) problems << "findStaticMethod of add\n";
    if (host.findStaticMethod(kAds, "add", "()V")) problems << "findStaticMethod of a wrong signature\n";
    if (host.findStaticMethod("org/brimble/Nowhere", "add", "(II)I")) problems << "findStaticMethod of a missing class\n";

    // Enough calls in one native frame to overflow the local reference table if any leaked
    // (-Xcheck:jni warns past its capacity).
    for (int i = 0; i < 2000; ++i) {
        host.callStaticString(kAds, "greet", "(" + kText + ")" + kText, {std::string("again")});
        host.callStaticInt("org/brimble/game/Nowhere", "add", "(II)I", {std::int32_t{1}, std::int32_t{2}});
    }

    // A native thread the JVM has never seen is attached for the call.
    std::optional<std::int32_t> fromThread;
    // The join comes before fromThread is read, which makes the capture by reference valid and the
    // thread's write visible here.
    std::thread([&] { fromThread = Host::current().callStaticInt(kAds, "add", "(II)I", {std::int32_t{1}, std::int32_t{2}}); })
        .join();
    expect(problems, "call from a native thread", fromThread, 3);

    return env->NewStringUTF(problems.str().c_str());
}

extern "C" JNIEXPORT void JNICALL Java_org_brimble_test_Bridge_reportFromHost(JNIEnv* env, jclass, jstring text) {
    // Copied now: the Java string is released when this entry point returns.
    std::string copy;
    // A null argument, or a failure to get its characters, leaves copy empty, and the work is
    // still posted.
    if (const char* chars = text ? env->GetStringUTFChars(text, nullptr) : nullptr) {
        copy = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    // The closure holds its own copy because it can run after this entry point has returned, when
    // neither text nor env may be used.
    MainThreadQueue::shared().post([copy] {
        MessageBox::show("Host", copy);
        Host::current().callStaticVoid(kAds, "onMainThread", "(" + kText + ")V", {copy});
    });
}

extern "C" JNIEXPORT jint JNICALL Java_org_brimble_test_Bridge_pendingWork(JNIEnv*, jclass) {
    return static_cast<jint>(MainThreadQueue::shared().pending());
}

// Advances by a fixed 1/60 s however much real time has passed, so the Java side decides how many
// frames run: 60 calls make about one second.
extern "C" JNIEXPORT void JNICALL Java_org_brimble_test_Bridge_step(JNIEnv*, jclass) {
    Director::shared().stepFrame(1.0f / 60.0f);
}
