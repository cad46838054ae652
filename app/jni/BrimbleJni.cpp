// The native entry points of libbrimble.so, the library the Java host loads.
//
// Library load installs the JNI host (every later static Java call goes through it) and
// the host's log, then resolves there, once, every Java class the library calls, so calls
// work from any thread, and names each class and method the host lacks (HostMethodTable);
// it also sends sound, message boxes and log lines to the host's Java classes (HostAudio,
// HostMessageBox, HostLog), and reads the resources through the host's resource class
// when the host has one (HostResources; without it they are files under "Images").
// Before the first renderer initialisation the host names its writable folder and its
// font (nativeConfigure, PhoneLaunch), and may name the certificate store https trusts
// (nativeConfigureCertificates, PhoneCertificates). The ad and sign-in reports of AdsHandler and GameCenter arrive
// on the host's own threads: each copies its text arguments at once (the JVM releases them
// when the entry point returns; text crosses as UTF-16, so emoji arrive whole) and hands
// its work to the engine's main thread, where the ad mediation service runs at the start
// of the next frame. A null Java string reaches the service as a null pointer. The
// renderer's entry points (surface created, changed and lost, one frame drawn into the
// host's current GL context) are called on the rendering thread, which is the engine's
// main thread; touches, keys, pause and resume may come from any thread and are handed to
// the main thread the same way (NativeEntry). A native called on a thread where another
// of the library's natives is still running does nothing (NativeEntry). docs/android.md
// has the whole interface.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>

#include "HostMethodTable.h"
#include "NativeEntry.h"
#include "PhoneCertificates.h"
#include "PhoneLaunch.h"
#include "PhoneSurface.h"
#include "ads/VandoAdServiceX.h"
#include "engine/common/MainThreadQueue.h"
#include "engine/host/Host.h"
#include "engine/host/HostAudio.h"
#include "engine/host/HostLog.h"
#include "engine/host/HostMessageBox.h"
#include "engine/host/HostResources.h"
#include "engine/host/JavaText.h"
#include "engine/host/JniHost.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/services/Audio.h"
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

using engine::Director;
using engine::MainThreadQueue;

namespace {

constexpr jint kJniVersion = 0x00010004;  // JNI 1.4

// The copied text's characters, or null where the host passed null.
const char* charsOf(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

VandoAdServiceX* ads() { return VandoAdServiceX::sharedVandoAdServiceX(); }

// Phases of nativeTouch, as the host's renderer sends them.
enum TouchPhase { kTouchBegan = 0, kTouchMoved = 1, kTouchEnded = 2, kTouchCancelled = 3 };
// Keys of nativeKey.
enum Key { kKeyBack = 0, kKeyMenu = 1 };

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // The log first, so that every later line (a class or method the host lacks among
    // them) reaches the host's log, or the system log, and none is lost on stdout.
    auto host = std::make_unique<engine::JniHost>(vm);
    engine::JniHost& jni = *host;
    engine::Host::install(std::move(host));
    engine::HostLog::install();
    jni.resolve(HostMethodTable::all());
    // Lives for the process, as the audio player it follows.
    static engine::HostAudio* sound = new engine::HostAudio;
    sound->start();
    engine::HostMessageBox::install();
    engine::HostResources::install();
    return kJniVersion;
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass, jint status) {
    const int value = status;
    MainThreadQueue::shared().post([value] { ads()->VAS_signInStatus(value); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv*, jclass, jint flag) {
    const int value = flag;
    MainThreadQueue::shared().post([value] { ads()->VAS_checkApplicationInstalled(value); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_rewardUser(JNIEnv*, jclass) {
    MainThreadQueue::shared().post([] { ads()->VAS_RewardUser(); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass, jstring title,
                                                                                     jstring message) {
    std::optional<std::string> titleCopy = engine::copyJavaString(env, title);
    std::optional<std::string> messageCopy = engine::copyJavaString(env, message);
    MainThreadQueue::shared().post(
        [titleCopy, messageCopy] { ads()->VAS_showNativeMessageBox(charsOf(titleCopy), charsOf(messageCopy)); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass, jint network) {
    const int value = network;
    MainThreadQueue::shared().post([value] { ads()->VAS_BannerFailedToLoad(value); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint network) {
    const int value = network;
    MainThreadQueue::shared().post([value] { ads()->VAS_BannerLoaded(value); });
}

JNIEXPORT void JNICALL Java_com_vandoapps_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass,
                                                                                         jint network, jstring placement) {
    const int value = network;
    std::string placementCopy = engine::copyJavaString(env, placement).value_or("");
    MainThreadQueue::shared().post(
        [value, placementCopy] { ads()->VAS_InterstitialFailedToLoad(value, placementCopy.c_str()); });
}

// The cloud data is not used by this game.
JNIEXPORT void JNICALL Java_com_android_googleplayservices_GameCenter_cloudDataReceived(JNIEnv*, jclass, jint, jstring) {
}

// Before the first nativeInit: the app's files folder and the labels' font (either may be null).
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeConfigure(JNIEnv* env, jclass, jstring writableFolder,
                                                                          jstring fontFile) {
    NativeEntry entry("nativeConfigure");
    if (!entry) return;
    PhoneLaunch::shared().configure(engine::copyJavaString(env, writableFolder), engine::copyJavaString(env, fontFile));
}

// The folder of certificate authorities https trusts (null: the device's store).
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeConfigureCertificates(JNIEnv* env, jclass,
                                                                                      jstring folder) {
    NativeEntry entry("nativeConfigureCertificates");
    if (!entry) return;
    PhoneCertificates::configure(engine::copyJavaString(env, folder));
}

// The surface was created with a new GL context, current on this thread (its size comes
// with nativeSurfaceChanged): the first time, the renderer is made; later the graphics
// are made again in the new context.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeInit(JNIEnv*, jclass) {
    NativeEntry entry("nativeInit");
    if (!entry) return;
    PhoneSurface::shared().created();
}

// The surface's size: the first one launches the game.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    NativeEntry entry("nativeSurfaceChanged");
    if (!entry) return;
    PhoneSurface::shared().changed(width, height);
}

// The context goes (or went) with the surface: its GL objects are forgotten, not deleted.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeSurfaceLost(JNIEnv*, jclass) {
    NativeEntry entry("nativeSurfaceLost");
    if (!entry) return;
    PhoneSurface::shared().lost();
}

// frameTimeNanos: when the frame is shown, on the host's display clock (Choreographer's
// frame time); 0 or less: the library's monotonic clock. True when the frame changed and
// was drawn; false: nothing was drawn, present nothing.
JNIEXPORT jboolean JNICALL Java_org_brimble_game_GameRenderer_nativeStep(JNIEnv*, jclass, jlong frameTimeNanos) {
    NativeEntry entry("nativeStep");
    if (!entry) return JNI_FALSE;
    return PhoneSurface::shared().step(frameTimeNanos) ? JNI_TRUE : JNI_FALSE;
}

// x and y in surface pixels from the top-left corner, as the touch screen reports them.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                                      jfloat y) {
    const int finger = id;
    const engine::Vec2 surface(x, y);
    NativeEntry::post("nativeTouch", [phase = int(phase), finger, surface] {
        engine::GLView* view = Director::shared().getGLView();
        if (!view) return;
        const engine::Vec2 point = PhoneSurface::shared().toFrame(surface);
        switch (phase) {
            case kTouchBegan: view->touchBegan(finger, point); break;
            case kTouchMoved: view->touchMoved(finger, point); break;
            case kTouchEnded: view->touchEnded(finger, point); break;
            case kTouchCancelled: view->touchCancelled(finger, point); break;
            default: break;
        }
    });
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeKey(JNIEnv*, jclass, jint key) {
    NativeEntry::post("nativeKey", [key = int(key)] {
        engine::GLView* view = Director::shared().getGLView();
        if (!view) return;
        if (key == kKeyBack) view->keyBack();
        if (key == kKeyMenu) view->keyMenu();
    });
}

// Reports from host threads that wait for the next frame: a renderer that draws only
// when asked can request a frame when this is not 0.
JNIEXPORT jint JNICALL Java_org_brimble_game_GameRenderer_nativePendingWork(JNIEnv*, jclass) {
    return static_cast<jint>(MainThreadQueue::shared().pending());
}

// Behind the home screen nothing sounds: the music (the game's own pause) and every
// effect still playing, a looping one too.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    NativeEntry::post("nativeOnPause", [] {
        engine::Application* app = engine::Application::shared();
        if (!app) return;
        app->applicationDidEnterBackground();
        engine::Audio::shared().pauseAllEffects();
    });
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    NativeEntry::post("nativeOnResume", [] {
        engine::Application* app = engine::Application::shared();
        if (!app) return;
        app->applicationWillEnterForeground();
        engine::Audio::shared().resumeAllEffects();
    });
}

}  // extern "C"
