// The native entry points of libbrimble.so, the library the Java host loads.
//
// Library load installs the JNI host (every later static Java call goes through it) and
// resolves there, once, every Java class the library calls, so calls work from any thread;
// it also sends sound, message boxes and log lines to the host's Java classes (HostAudio,
// HostMessageBox, HostLog), and reads the resources through the host's resource class
// when the host has one (HostResources; without it they are files under "Images").
// Before the first renderer initialisation the host names its writable folder and its
// font (nativeConfigure, PhoneLaunch). The ad and sign-in reports of AdsHandler and GameCenter arrive
// on the host's own threads: each copies its text arguments at once (the JVM releases them
// when the entry point returns; text crosses as UTF-16, so emoji arrive whole) and hands
// its work to the engine's main thread, where the ad mediation service runs at the start
// of the next frame. A null Java string reaches the service as a null pointer. The
// renderer's entry points (surface created, changed and lost, one frame drawn into the
// host's current GL context, touches, keys, pause, resume) are called on the rendering
// thread, which is the engine's main thread, and act at once. docs/android.md has the
// whole interface.
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PhoneLaunch.h"
#include "PhoneSurface.h"
#include "ads/VandoAdServiceX.h"
#include "core/RendererEntry.h"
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
#include "platform/GameSettings.h"
#include "platform/HostBridge.h"

using engine::Director;
using engine::MainThreadQueue;

namespace {

constexpr jint kJniVersion = 0x00010004;  // JNI 1.4

// Every Java class the game calls.
const std::vector<std::string>& hostClasses() {
    static const std::vector<std::string> classes = {HostClasses::kAdsHandler,
                                                     HostClasses::kGameCenter,
                                                     GameSettings::kHostActivityClass,
                                                     GameSettings::kChartboostBridgeClass,
                                                     engine::HostAudio::kAudioClass,
                                                     engine::HostLog::kHostClass,
                                                     engine::HostResources::kResourcesClass};
    return classes;
}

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
    engine::Host::install(std::make_unique<engine::JniHost>(vm, hostClasses()));
    // Lives for the process, as the audio player it follows.
    static engine::HostAudio* sound = new engine::HostAudio;
    sound->start();
    engine::HostMessageBox::install();
    engine::HostLog::install();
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
    PhoneLaunch::shared().configure(engine::copyJavaString(env, writableFolder), engine::copyJavaString(env, fontFile));
}

// The surface was created with a new GL context, current on this thread: the first
// time the game starts; later the graphics are made again in the new context.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    PhoneSurface::shared().created(width, height);
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    PhoneSurface::shared().changed(width, height);
}

// The context goes (or went) with the surface: its GL objects are forgotten, not deleted.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeSurfaceLost(JNIEnv*, jclass) {
    PhoneSurface::shared().lost();
}

// True when the frame changed and was drawn; false: nothing was drawn, present nothing.
JNIEXPORT jboolean JNICALL Java_org_brimble_game_GameRenderer_nativeStep(JNIEnv*, jclass) {
    return PhoneSurface::shared().step() ? JNI_TRUE : JNI_FALSE;
}

// x and y in surface pixels from the top-left corner, as the touch screen reports them.
JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                                      jfloat y) {
    engine::GLView* view = Director::shared().getGLView();
    if (!view) return;
    const engine::Vec2 point = PhoneSurface::shared().toFrame(engine::Vec2(x, y));
    switch (phase) {
        case kTouchBegan: view->touchBegan(id, point); break;
        case kTouchMoved: view->touchMoved(id, point); break;
        case kTouchEnded: view->touchEnded(id, point); break;
        case kTouchCancelled: view->touchCancelled(id, point); break;
        default: break;
    }
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeKey(JNIEnv*, jclass, jint key) {
    engine::GLView* view = Director::shared().getGLView();
    if (!view) return;
    if (key == kKeyBack) view->keyBack();
    if (key == kKeyMenu) view->keyMenu();
}

// Reports from host threads that wait for the next frame: a renderer that draws only
// when asked can request a frame when this is not 0.
JNIEXPORT jint JNICALL Java_org_brimble_game_GameRenderer_nativePendingWork(JNIEnv*, jclass) {
    return static_cast<jint>(MainThreadQueue::shared().pending());
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::shared()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_brimble_game_GameRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::shared()) app->applicationWillEnterForeground();
}

}  // extern "C"
