// The natives of org.brimble.phonetest.EglSurface: the JVM test's GL surface, an
// offscreen OpenGL ES 2 context on Mesa (see EglContext.h), one per thread, and its
// pixels read back for Java.
#include <GLES2/gl2.h>
#include <jni.h>

#include <cstring>
#include <memory>
#include <vector>

#include "EglContext.h"

namespace {
thread_local std::unique_ptr<EglContext> t_context;
}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_org_brimble_phonetest_EglSurface_nativeCreate(JNIEnv*, jclass, jint width, jint height) {
    t_context = EglContext::create(width, height);
    return t_context ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_brimble_phonetest_EglSurface_nativeDestroy(JNIEnv*, jclass) { t_context.reset(); }

JNIEXPORT jbyteArray JNICALL Java_org_brimble_phonetest_EglSurface_nativeReadPixels(JNIEnv* env, jclass, jint width,
                                                                                    jint height) {
    if (!t_context || width <= 0 || height <= 0) return nullptr;
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<unsigned char> rows(stride * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    std::vector<unsigned char> topDown(rows.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&topDown[std::size_t(y) * stride], &rows[std::size_t(height - 1 - y) * stride], stride);
    jbyteArray out = env->NewByteArray(jsize(topDown.size()));
    if (out) env->SetByteArrayRegion(out, 0, jsize(topDown.size()), reinterpret_cast<const jbyte*>(topDown.data()));
    return out;
}

}  // extern "C"
