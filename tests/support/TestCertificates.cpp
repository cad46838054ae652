/*
 * Makes the certificates by running the openssl tool step by step and stops at the first step that
 * fails, so ok_ is set only at the very end. The extension file has to be written before
 * makeServer reads it, and an authority has to exist before it can sign its server's certificate.
 * The trusted authority's subject hash then names its copy in the store.
 */
#include "support/TestCertificates.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Small and quick to make: P-256 keys, valid for two days.
constexpr const char* kKey = "-newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes";

}  // namespace

TestCertificates::TestCertificates(const std::string& folder) : folder_(folder) {
    std::ofstream(folder_ + "server.ext") << "subjectAltName=IP:127.0.0.1\n"
                                             "basicConstraints=critical,CA:FALSE\n"
                                             "keyUsage=critical,digitalSignature\n"
                                             "extendedKeyUsage=serverAuth\n";
    if (!makeAuthority("trusted") || !makeAuthority("stranger") || !makeServer("trusted") || !makeServer("stranger"))
        return;
    // The store's file is named by the authority's subject hash, as on a device.
    const std::string hashFile = folder_ + "trusted-ca.hash";
    // openssl() tells only success or failure, so the hash goes to a file and is read back from
    // there.
    if (!openssl("x509 -hash -noout -in " + folder_ + "trusted-ca.pem -out " + hashFile)) return;
    std::string hash;
    std::ifstream(hashFile) >> hash;
    std::error_code ec;
    std::filesystem::create_directories(store(), ec);
    std::filesystem::copy_file(folder_ + "trusted-ca.pem", store() + "/" + hash + ".0", ec);
    // ec holds the result of the copy, the last call given it; a store folder that could not be
    // made shows up here as a failed copy.
    if (hash.empty() || ec) {
        error_ = "could not fill the store";
        return;
    }
    ok_ = true;
}

bool TestCertificates::openssl(const std::string& arguments) {
    const std::string command = "openssl " + arguments + " >>" + folder_ + "openssl.log 2>&1";
    if (std::system(command.c_str()) == 0) return true;
    error_ = "failed: " + command;
    return false;
}

bool TestCertificates::makeAuthority(const std::string& name) {
    const std::string base = folder_ + name + "-ca";
    return openssl(std::string("req -x509 ") + kKey + " -days 2 -keyout " + base + ".key -out " + base +
                   ".pem -subj /CN=Brimble-test-" + name +
                   " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign");
}

bool TestCertificates::makeServer(const std::string& authority) {
    const std::string ca = folder_ + authority + "-ca";
    const std::string base = folder_ + authority + "-server";
    // A key with a signing request comes first, then the authority's signature. The address
    // clients compare comes from server.ext, in its subjectAltName.
    return openssl(std::string("req ") + kKey + " -keyout " + base + ".key -out " + base + ".csr -subj /CN=127.0.0.1") &&
           openssl("x509 -req -days 2 -in " + base + ".csr -CA " + ca + ".pem -CAkey " + ca +
                   ".key -CAcreateserial -extfile " + folder_ + "server.ext -out " + base + ".pem");
}
