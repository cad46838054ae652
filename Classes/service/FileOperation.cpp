#include "service/FileOperation.h"

#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {
constexpr const char* kCacheFileName = "ads.data";
constexpr const char* kShippedFileName = "SampleJson.txt";

// A missing cache is the normal first run, not worth a notice; once the client has
// looked, the notice stays off for the rest of the run.
void quietMissingFiles() { engine::FileUtils::shared().setMissingFileNotice(false); }
}  // namespace

std::string FileOperation::cacheFilePath() { return engine::FileUtils::shared().getWritablePath() + kCacheFileName; }

bool FileOperation::saveToFile(const std::string& text) {
    const std::string path = cacheFilePath();
    if (engine::FileUtils::shared().getWritablePath().empty() || !engine::FileUtils::writeFileAtomically(path, text)) {
        engine::logf("can not create file %s", path.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> FileOperation::readCacheFile() {
    quietMissingFiles();
    if (engine::FileUtils::shared().getWritablePath().empty()) return std::nullopt;
    return engine::FileUtils::shared().getStringFromFile(cacheFilePath());
}

std::optional<std::string> FileOperation::readShippedFile() {
    quietMissingFiles();
    return engine::FileUtils::shared().getStringFromFile(kShippedFileName);
}

std::optional<std::string> FileOperation::readFile() {
    std::optional<std::string> cached = readCacheFile();
    return cached ? cached : readShippedFile();
}
