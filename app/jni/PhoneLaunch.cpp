/*
 * Checks each launch setting the host passes and puts an accepted one where it is read later: the
 * folder in config_, the font in Label's default. The two are judged separately, so a refused
 * folder does not keep a good font from being used.
 */
#include "PhoneLaunch.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/services/FileUtils.h"
#include "engine/services/FontMetrics.h"

using namespace engine;

PhoneLaunch& PhoneLaunch::shared() {
    static PhoneLaunch* launch = new PhoneLaunch;
    return *launch;
}

bool PhoneLaunch::configure(const std::optional<std::string>& writableFolder, const std::optional<std::string>& fontFile) {
    if (Director::shared().getGLView()) {
        errorLine("brimble: nativeConfigure after the game started is ignored");
        return false;
    }
    bool accepted = true;
    if (writableFolder) {
        if (writableFolder->empty() || writableFolder->front() != '/') {
            errorLine("brimble: the writable folder must be a full path: " + *writableFolder);
            accepted = false;
        } else if (const std::string problem = FileUtils::makeWritableDirectory(*writableFolder); !problem.empty()) {
            // Not the folder itself: it may be kilobytes long, or cut short by a NUL.
            errorLine("brimble: the writable folder cannot be used: " + problem);
            accepted = false;
        } else {
            // Reached only when makeWritableDirectory returned no problem text; a refused folder
            // leaves the earlier path as it was.
            config_.writablePath = *writableFolder;
        }
    }
    if (fontFile) {
        // A trial load: the metrics are only asked whether they are the fallback, then dropped.
        if (FontMetrics::load(*fontFile, 1).isFallback()) {
            errorLine("brimble: the font " + *fontFile + " cannot be loaded; labels keep the default font");
            accepted = false;
        } else {
            Label::setDefaultFontPath(*fontFile);
        }
    }
    return accepted;
}
