// The certificate store the library's https transfers trust on a phone. libcurl has no
// store of its own on Android: by default the HTTP client uses the device's
// ("/system/etc/security/cacerts", one PEM file a certificate, named by its subject hash,
// as OpenSSL reads a folder); the host may name another folder of the same layout
// (nativeConfigureCertificates), for example one it fills itself with the user's added
// authorities.
//
// A folder that is not a full path, or that is not a folder, is refused with one error
// line and the store in use is kept; null goes back to the default. Transfers sent later
// use the new store. Render thread only, which is the engine's main thread.
#pragma once

#include <optional>
#include <string>

class PhoneCertificates {
public:
    // False when the folder was refused.
    static bool configure(const std::optional<std::string>& folder);
};
