// Starts tests/support/tls_server.py on 127.0.0.1 with a free port and the given server
// certificate and key, for the life of the object (the process is killed and reaped when
// it is destroyed). Every GET is answered 200 with the body "secure".
#pragma once

#include <string>

#include "support/ServerProcess.h"

class TlsServer {
public:
    TlsServer(const std::string& certificate, const std::string& key);
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool running() const { return process_.port() > 0; }
    std::string url(const std::string& path) const;

private:
    ServerProcess process_;
};
