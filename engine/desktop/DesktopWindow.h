// The desktop player's window (SDL2): shows a framebuffer each frame, scaled down to fit
// the screen when the frame is larger, and turns the user's input into the engine's:
// the mouse is one touch (press, drag, release) fed through the GL view in screen
// coordinates of the frame (top-left origin); Escape or Backspace is the back key, F1 the
// menu key, F12 a screenshot PNG of the last shown frame into the screenshot folder.
//
// open() fails cleanly (false, nothing left open, failure() says why) without a display
// (no DISPLAY or WAYLAND_DISPLAY), when SDL has only a video driver that shows nothing
// (its offscreen or dummy driver, which it falls back to when no display server answers)
// or when SDL cannot make a window, so a player can run headless.
// Main thread only; one window per process.
#pragma once

#include <memory>
#include <string>

#include "engine/render/software/Framebuffer.h"

namespace engine {

class GLView;

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // A window for frames of width x height pixels; input goes to `view` (not owned; it
    // must outlive the window or be replaced).
    bool open(int width, int height, GLView* view, const std::string& title = "Brimble");
    bool isOpen() const;
    // Why the last open() failed; empty after one that succeeded.
    const std::string& failure() const;
    void close();

    // Handles the input that arrived; false once the user closed the window.
    bool pollEvents();
    // Shows the frame (and keeps a copy for F12). `changed` false: the frame is the one
    // shown last, and the window is left as it is unless it needs drawing again (uncovered,
    // resized).
    void present(const Framebuffer& frame, bool changed = true);
    // Window pixels per frame pixel (1 unless the frame did not fit the screen).
    float displayScale() const;
    // Seconds of real time since open(), for the caller's clock.
    double seconds() const;

    // Where F12 screenshots go; empty (the default) turns F12 off.
    void setScreenshotFolder(const std::string& directory);
    // Writes the last shown frame as "<prefix>-<n>.png" in the screenshot folder (the
    // prefix keeps letters, digits, '-' and '_' only); the path, or empty on failure.
    std::string saveScreenshot(const std::string& prefix);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
