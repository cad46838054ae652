/*
 * Chooses the certificate folder for the shared HttpClient; a rejected path logs an error, returns
 * false and leaves the earlier setting in place.
 */
#include "PhoneCertificates.h"

#include <sys/stat.h>

#include "engine/base/Log.h"
#include "engine/services/HttpClient.h"

using namespace engine;

bool PhoneCertificates::configure(const std::optional<std::string>& folder) {
    if (!folder) {
        HttpClient::shared().setCertificateFolder(HttpClient::defaultCertificateFolder());
        return true;
    }
    // The empty test must come first, because front() on an empty string is undefined.
    if (folder->empty() || folder->front() != '/') {
        errorLine("brimble: the certificate folder must be a full path: " + *folder);
        return false;
    }
    struct stat status {};
    // stat follows symbolic links, so a link to a folder is accepted.
    if (::stat(folder->c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        errorLine("brimble: the certificate folder is not a folder: " + *folder);
        return false;
    }
    HttpClient::shared().setCertificateFolder(*folder);
    return true;
}
