// An OpenGL ES 2.0 context for tests, made with EGL on Mesa's surfaceless platform (no
// display server): a pbuffer of the given size with 8 bits a channel (alpha included
// unless asked otherwise, as a phone's window may have none) and a client-version-2 context, current on the thread that
// made it. Destroying it takes the context and everything in it away, as a phone's context goes when its surface is
// lost; a new one can then be made on the same thread.
//
// One EGL display is initialised per process and kept for the rest of it.
#pragma once

#include <memory>
#include <string>

class EglContext {
public:
    // Null, with the reason in `error`, when EGL or the context cannot be had.
    static std::unique_ptr<EglContext> create(int width, int height, std::string* error = nullptr, bool alpha = true);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    bool makeCurrent();

private:
    EglContext() = default;
    void* surface_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};
