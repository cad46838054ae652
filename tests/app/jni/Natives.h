// The renderer's natives of libbrimble.so as the Java host calls them, for tests that
// drive them in-process (no JVM: the JNI environment and class are null, which these
// natives never read), and a game launched through them on a NativeHost that records
// every call of the host's classes.
#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/host/HostAudio.h"
#include "engine/host/NativeHost.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

extern "C" {
void Java_org_brimble_game_GameRenderer_nativeInit(JNIEnv*, jclass);
void Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height);
jboolean Java_org_brimble_game_GameRenderer_nativeStep(JNIEnv*, jclass, jlong frameTimeNanos);
void Java_org_brimble_game_GameRenderer_nativeTouch(JNIEnv*, jclass, jint phase, jint id, jfloat x, jfloat y);
void Java_org_brimble_game_GameRenderer_nativeKey(JNIEnv*, jclass, jint key);
void Java_org_brimble_game_GameRenderer_nativeOnPause(JNIEnv*, jclass);
void Java_org_brimble_game_GameRenderer_nativeOnResume(JNIEnv*, jclass);
jint Java_org_brimble_game_GameRenderer_nativePendingWork(JNIEnv*, jclass);
}

namespace natives {

constexpr int kTouchBegan = 0;
constexpr int kTouchEnded = 2;
constexpr int kKeyBack = 0;
constexpr int kKeyMenu = 1;
constexpr long long kFrameNanos = 16666667;

inline void init() { Java_org_brimble_game_GameRenderer_nativeInit(nullptr, nullptr); }
inline void surfaceChanged(int width, int height) {
    Java_org_brimble_game_GameRenderer_nativeSurfaceChanged(nullptr, nullptr, width, height);
}
inline void step(long long frameTimeNanos) {
    Java_org_brimble_game_GameRenderer_nativeStep(nullptr, nullptr, frameTimeNanos);
}
inline void touch(int phase, int id, float x, float y) {
    Java_org_brimble_game_GameRenderer_nativeTouch(nullptr, nullptr, phase, id, x, y);
}
inline void key(int key) { Java_org_brimble_game_GameRenderer_nativeKey(nullptr, nullptr, key); }
inline void pause() { Java_org_brimble_game_GameRenderer_nativeOnPause(nullptr, nullptr); }
inline void resume() { Java_org_brimble_game_GameRenderer_nativeOnResume(nullptr, nullptr); }
inline int pendingWork() { return Java_org_brimble_game_GameRenderer_nativePendingWork(nullptr, nullptr); }

// A host that records every call, with the library's sound sent to its audio class, as
// library load sets them up on a phone; the frames of a 60 Hz display.
class Phone {
public:
    Phone();
    ~Phone();
    engine::NativeHost& host() { return *host_; }
    // One frame of 1/60 s on the display's clock.
    void frame() { step(++frames_ * kFrameNanos); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Down for one frame, then up, at a point of the surface.
    void tap(float x, float y);
    // The game's layer of the running scene when it is a T (a scene holds its game layer).
    template <class T>
    static T* showing();
    // Calls of one method of the host's classes so far.
    std::size_t callsTo(const std::string& classPath, const std::string& name) const;

private:
    engine::NativeHost* host_;
    engine::HostAudio audio_;
    long long frames_ = 0;
};

template <class T>
T* Phone::showing() {
    engine::Scene* scene = engine::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (T* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

}  // namespace natives
