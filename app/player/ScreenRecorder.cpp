/*
 * Renders the director's current draw list into one reused framebuffer and saves numbered PNGs of
 * it, remembering that pixels changed until takeChange() is asked.
 */
#include "ScreenRecorder.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/common/DrawList.h"
#include "engine/runtime/Director.h"

bool ScreenRecorder::setFolder(const std::string& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!std::filesystem::is_directory(directory, error)) return false;
    folder_ = directory;
    return true;
}

const engine::Framebuffer& ScreenRecorder::render() {
    engine::DrawList list;
    engine::Director::shared().buildDrawList(list);
    // Set but not cleared here, so a change rendered for a screenshot is still reported by the
    // next takeChange().
    if (renderer_.render(list, frame_)) changed_ = true;
    return frame_;
}

std::string ScreenRecorder::shoot(const std::string& label) {
    if (folder_.empty() || frame_.empty()) return {};
    render();
    std::string clean;
    for (char c : label) clean += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    char number[16];
    // The number counts successful writes, so a failed one is reused: after two pictures, "Food
    // Scene" becomes "03-Food_Scene.png".
    std::snprintf(number, sizeof number, "%02zu-", written_.size() + 1);
    const std::string path = (std::filesystem::path(folder_) / (number + clean + ".png")).string();
    if (!frame_.writePng(path)) return {};
    written_.push_back(path);
    return path;
}
