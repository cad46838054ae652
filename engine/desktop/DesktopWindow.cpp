/*
 * Shows software-rendered frames in an SDL window and turns mouse and keyboard events into calls
 * on a GLView. Opening checks for a usable display, then builds window, renderer and a streaming
 * texture of the frame's size; the texture exists only if every step worked, so it also marks the
 * window as open. The caller then alternates pollEvents and present. Both share the shown flag:
 * window events clear it, and present uses it to skip a frame that is already visible. The last
 * frame is kept as a copy, from which screenshots are written.
 */
#include "engine/desktop/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/runtime/GLView.h"

namespace engine {

namespace {

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// SDL falls back to drivers that draw into memory when no display server answers; a
// window there is one nobody sees.
bool showsOnScreen(const char* driver) {
    if (!driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Dropping separators and dots keeps the name inside the screenshot folder: "../my shot" becomes
// "myshot". A prefix with nothing left becomes "screenshot", and long ones are cut to 64
// characters.
std::string safePrefix(const std::string& prefix) {
    std::string out;
    for (char c : prefix)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') out += c;
    return out.empty() ? std::string("screenshot") : out.substr(0, 64);
}

}  // namespace

struct DesktopWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    GLView* view = nullptr;
    int width = 0, height = 0;
    float scale = 1;
    // True between a left press and its release, so the view gets moves and an end only for a
    // touch that began.
    bool touching = false;
    Uint64 start = 0;
    Framebuffer last;
    // The window shows `last` as it is: an unchanged frame need not be shown again.
    bool shown = false;
    std::string screenshotFolder;
    int screenshotCount = 0;
    std::string failure;

    // Window pixels to frame pixels (the GL view's screen coordinates).
    Vec2 toFrame(int x, int y) const { return Vec2(float(x) / scale, float(y) / scale); }

    void handle(const SDL_Event& e, bool& running, DesktopWindow& owner) {
        switch (e.type) {
            case SDL_QUIT: running = false; break;
            case SDL_WINDOWEVENT:
                // Uncovered, resized or restored: what the window showed may be gone.
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    shown = false;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A second press during a touch is ignored, as there is only the one touch, with
                // id 0.
                if (e.button.button == SDL_BUTTON_LEFT && view && !touching) {
                    touching = true;
                    view->touchBegan(0, toFrame(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (touching && view) view->touchMoved(0, toFrame(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && touching && view) {
                    touching = false;
                    view->touchEnded(0, toFrame(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
                // A held key sends repeated key-down events; only the first one counts, so holding
                // F12 writes one picture.
                if (e.key.repeat) break;
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE) && view) view->keyBack();
                else if (e.key.keysym.sym == SDLK_F1 && view) view->keyMenu();
                else if (e.key.keysym.sym == SDLK_F12 && !screenshotFolder.empty()) {
                    const std::string path = owner.saveScreenshot("screenshot");
                    if (!path.empty()) logLine("screenshot: " + path);
                }
                break;
            default: break;
        }
    }
};

DesktopWindow::DesktopWindow() : impl_(std::make_unique<Impl>()) {}
DesktopWindow::~DesktopWindow() { close(); }

bool DesktopWindow::open(int width, int height, GLView* view, const std::string& title) {
    // Closing first lets open be called again, and means that a failed open leaves no earlier
    // window behind.
    close();
    Impl& d = *impl_;
    d.failure.clear();
    if (width <= 0 || height <= 0) {
        d.failure = "no frame size";
        return false;
    }
    if (!hasDisplay()) {
        d.failure = "no DISPLAY or WAYLAND_DISPLAY";
        return false;
    }
    // Only drivers that show a window on a screen are tried: asked for by name, SDL's
    // memory-only drivers are refused before SDL starts them, and left to choose, SDL
    // never falls back to them.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked && !showsOnScreen(asked)) {
        d.failure = std::string("SDL's '") + asked + "' video driver shows nothing";
        return false;
    }
    // Default priority lets a driver named in the environment take precedence over this list.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        d.failure = std::string("no video: ") + SDL_GetError();
        logLine("window: " + d.failure);
        return false;
    }
    // The driver that really started is tested again, since a requested list such as "x11,dummy"
    // passes the name check above and may still end at the dummy driver.
    if (!showsOnScreen(SDL_GetCurrentVideoDriver())) {
        d.failure = std::string("no display server answered; SDL's '") + SDL_GetCurrentVideoDriver() +
                    "' video driver shows nothing";
        close();
        return false;
    }
    d.scale = 1;
    SDL_Rect usable;
    // The limit of 1 means frames are never enlarged. A 1000x2000 frame on a usable area of
    // 1600x1000 gives min(1, 1.6, 0.5) = 0.5 and a 500x1000 window. If the bounds are unknown the
    // scale stays 1.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        d.scale = std::min({1.0f, float(usable.w) / float(width), float(usable.h) / float(height)});
    const int shownW = std::max(1, int(float(width) * d.scale)), shownH = std::max(1, int(float(height) * d.scale));
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, shownW, shownH, 0);
    if (d.window) d.renderer = SDL_CreateRenderer(d.window, -1, 0);
    // Falls back to SDL's software renderer when the default choice cannot be created.
    if (!d.renderer && d.window) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
    if (d.renderer) {
        // SDL reads this hint when a texture is created, so it has to be set before the next line.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        d.texture = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    }
    // A failed window or renderer also leaves the texture null, so this one test covers all three.
    // The error is read before close, whose SDL calls could replace it.
    if (!d.texture) {
        d.failure = std::string("cannot open: ") + SDL_GetError();
        logLine("window: " + d.failure);
        close();
        return false;
    }
    // The frame replaces what is below it, and its alpha has no effect on the window.
    SDL_SetTextureBlendMode(d.texture, SDL_BLENDMODE_NONE);
    d.width = width;
    d.height = height;
    d.view = view;
    d.touching = false;
    d.shown = false;
    d.start = SDL_GetPerformanceCounter();
    return true;
}

bool DesktopWindow::isOpen() const { return impl_->texture != nullptr; }

void DesktopWindow::close() {
    Impl& d = *impl_;
    const bool wasOpen = d.window != nullptr || d.renderer != nullptr;
    // The texture goes before the renderer that made it, and the renderer before its window.
    // Cleared pointers make a second close harmless.
    if (d.texture) SDL_DestroyTexture(d.texture);
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.window) SDL_DestroyWindow(d.window);
    d.texture = nullptr;
    d.renderer = nullptr;
    d.window = nullptr;
    // The second condition covers an open that started video but gave up before it made a window.
    if (wasOpen || SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last user of SDL lets it release what it holds (its D-Bus and X connections).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool DesktopWindow::pollEvents() {
    if (!isOpen()) return false;
    // The queue is drained even after a quit event, so input that arrived with it is still
    // delivered.
    bool running = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e, running, *this);
    return running;
}

void DesktopWindow::present(const Framebuffer& frame, bool changed) {
    Impl& d = *impl_;
    if (!changed && d.shown && !d.last.empty()) return;
    // The copy is taken before the checks below, so a screenshot works even when the frame could
    // not be drawn.
    d.last = frame;
    d.shown = false;
    // The texture has a fixed size, and the update reads that many rows and pixels from the frame;
    // a frame of another size is not drawn. With shown left false, the next call tries again even
    // for an unchanged frame.
    if (!isOpen() || frame.width() != d.width || frame.height() != d.height) return;
    d.shown = true;
    SDL_UpdateTexture(d.texture, nullptr, frame.data(), frame.stride());
    SDL_RenderClear(d.renderer);
    // Null rectangles stretch the whole texture over the whole window, which is where the scaling
    // happens.
    SDL_RenderCopy(d.renderer, d.texture, nullptr, nullptr);
    SDL_RenderPresent(d.renderer);
}

const std::string& DesktopWindow::failure() const { return impl_->failure; }

float DesktopWindow::displayScale() const { return impl_->scale; }

double DesktopWindow::seconds() const {
    if (!isOpen()) return 0;
    // Ticks since open divided by ticks per second: 500 ticks at 1000 per second are 0.5.
    return double(SDL_GetPerformanceCounter() - impl_->start) / double(SDL_GetPerformanceFrequency());
}

void DesktopWindow::setScreenshotFolder(const std::string& directory) { impl_->screenshotFolder = directory; }

std::string DesktopWindow::saveScreenshot(const std::string& prefix) {
    Impl& d = *impl_;
    if (d.screenshotFolder.empty() || d.last.empty()) return {};
    std::error_code ec;
    // An error here is not reported by itself; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(d.screenshotFolder, ec);
    const std::string path = (std::filesystem::path(d.screenshotFolder) /
                              (safePrefix(prefix) + "-" + std::to_string(++d.screenshotCount) + ".png"))
                                 .string();
    // The counter has already moved on, so a failed write uses up its number.
    return d.last.writePng(path) ? path : std::string();
}

}  // namespace engine
