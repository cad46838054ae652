/*
 * Builds an off-screen OpenGL ES 2 context that draws into a pbuffer on Mesa's surfaceless EGL
 * platform. Creation fetches the display shared by all contexts, picks a config, then makes the
 * surface and context and binds them to the calling thread. A failure returns null and, if the
 * caller gave a string, leaves the reason in it. Destruction frees the surface and context but
 * leaves the display initialised for the others.
 */
#include "EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace {

// Only a successfully initialised display is stored, so after a failure the next call tries again.
EGLDisplay display(std::string* error) {
    static EGLDisplay shared = EGL_NO_DISPLAY;
    if (shared != EGL_NO_DISPLAY) return shared;
    EGLDisplay d = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor)) {
        if (error) *error = "no surfaceless EGL display (install libegl-mesa0 libgl1-mesa-dri)";
        return EGL_NO_DISPLAY;
    }
    shared = d;
    return shared;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* error, bool alpha) {
    EGLDisplay d = display(error);
    if (d == EGL_NO_DISPLAY) return nullptr;
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       alpha ? 8 : 0,
                                       EGL_NONE};
    // Configs come sorted with the deepest first, so without alpha the one asked for is
    // looked for among them.
    EGLConfig configs[64];
    EGLint count = 0;
    // eglChooseConfig can succeed with no match, hence the separate test of the count.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(d, configAttributes, configs, 64, &count) || count < 1) {
        if (error) *error = "no EGL config for an OpenGL ES 2 pbuffer";
        return nullptr;
    }
    EGLConfig config = nullptr;
    // EGL treats the requested alpha size as a minimum, so asking for 0 also returns configs with
    // 8 bits. With alpha false, a size of 8 is passed over and the first size of 0 is taken.
    for (EGLint i = 0; i < count && !config; ++i) {
        EGLint alphaSize = 0;
        eglGetConfigAttrib(d, configs[i], EGL_ALPHA_SIZE, &alphaSize);
        if ((alphaSize > 0) == alpha) config = configs[i];
    }
    if (!config) {
        if (error) *error = alpha ? "no EGL config with alpha" : "no EGL config without alpha";
        return nullptr;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Owned from here on, so a failed step below releases through the destructor whatever was
    // already made.
    std::unique_ptr<EglContext> made(new EglContext);
    made->width_ = width;
    made->height_ = height;
    made->surface_ = eglCreatePbufferSurface(d, config, surfaceAttributes);
    made->context_ = eglCreateContext(d, config, EGL_NO_CONTEXT, contextAttributes);
    if (made->surface_ == EGL_NO_SURFACE || made->context_ == EGL_NO_CONTEXT || !made->makeCurrent()) {
        if (error) *error = "cannot make an OpenGL ES 2 context current";
        return nullptr;
    }
    return made;
}

bool EglContext::makeCurrent() { return eglMakeCurrent(display(nullptr), surface_, surface_, context_) == EGL_TRUE; }

EglContext::~EglContext() {
    EGLDisplay d = display(nullptr);
    if (d == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context while it is current, so it is unbound first; another
    // context current on this thread stays bound.
    if (eglGetCurrentContext() == context_) eglMakeCurrent(d, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(d, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(d, surface_);
}
