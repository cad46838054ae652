/*
 * Serves resource reads from a static Java method, setting the reader only once that method is
 * found.
 */
#include "engine/host/HostResources.h"

#include "engine/host/Host.h"
#include "engine/services/FileUtils.h"

namespace engine {

bool HostResources::install(const std::string& classPath) {
    if (!Host::current().findStaticMethod(classPath, kReadMethod, kReadSignature)) return false;
    FileUtils::shared().setResourceReader([classPath](const std::string& name) {
        // With JniHost, nullopt covers a null answer, a Java exception and an oversized array
        // alike.
        return Host::current().callStaticBytes(classPath, kReadMethod, kReadSignature, {name}, FileUtils::kMaxFileBytes);
    });
    return true;
}

void HostResources::uninstall() { FileUtils::shared().setResourceReader(nullptr); }

}  // namespace engine
