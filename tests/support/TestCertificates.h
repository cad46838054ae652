// Certificates for the tests of https, made at test time with the openssl tool in a folder
// the caller owns: two certificate authorities, "trusted" and "stranger", and for each a
// server certificate for 127.0.0.1 that it signed. The trusted authority alone is put in
// a certificate store laid out as a device's is (OpenSSL's hashed folder: the PEM file
// named "<subject hash>.0"), so a client given that store accepts the trusted server and
// refuses the stranger's. Main thread; the files live as long as the folder.
#pragma once

#include <string>

class TestCertificates {
public:
    // Makes everything under `folder` (a path ending in '/'); ok() says whether it worked.
    explicit TestCertificates(const std::string& folder);

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    // The store holding only the trusted authority.
    std::string store() const { return folder_ + "store"; }
    // Server certificate and key signed by the trusted authority, and by the stranger.
    std::string trustedCertificate() const { return folder_ + "trusted-server.pem"; }
    std::string trustedKey() const { return folder_ + "trusted-server.key"; }
    std::string strangerCertificate() const { return folder_ + "stranger-server.pem"; }
    std::string strangerKey() const { return folder_ + "stranger-server.key"; }

private:
    // Runs one openssl command line (its output goes to the folder's log); false on failure.
    bool openssl(const std::string& arguments);
    bool makeAuthority(const std::string& name);
    bool makeServer(const std::string& authority);

    std::string folder_;
    bool ok_ = false;
    std::string error_;
};
