// Pictures of what the player shows: the director's draw list rendered by the software
// renderer into a framebuffer of the window's size, written as PNG files numbered in order
// ("03-FoodScene.png") into one folder, and handed to the desktop window when there is one.
// Rendering happens only when a picture is wanted (or for the window), so a headless run
// without screenshots pays nothing; the renderer draws only what changed since the frame
// before (unless drawing whole is asked for), and a screenshot is still the whole frame.
#pragma once

#include <string>
#include <vector>

#include "engine/render/software/Framebuffer.h"
#include "engine/render/software/SoftwareRenderer.h"

class ScreenRecorder {
public:
    ScreenRecorder(int width, int height) : frame_(width, height) {}

    // The folder for PNGs, made when missing; false when it cannot be made.
    bool setFolder(const std::string& directory);
    bool hasFolder() const { return !folder_.empty(); }

    // Draws every frame whole instead of only what changed.
    void setFullRedraw(bool on) { renderer_.setFullRedraw(on); }
    // Renders the current frame into the framebuffer.
    const engine::Framebuffer& render();
    // Whether any pixel changed since the last call (renders by screenshots included), so
    // a window shows a frame again only when there is something new in it.
    bool takeChange() {
        const bool changed = changed_;
        changed_ = false;
        return changed;
    }
    // Renders and writes "<NN>-<label>.png"; the path, or empty on failure or without a folder.
    std::string shoot(const std::string& label);
    const std::vector<std::string>& written() const { return written_; }

private:
    engine::SoftwareRenderer renderer_;
    engine::Framebuffer frame_;
    std::string folder_;
    std::vector<std::string> written_;
    bool changed_ = true;
};
