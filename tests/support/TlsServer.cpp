/*
 * Hands certificate and key to a python3 child and builds addresses from the port it printed.
 */
#include "support/TlsServer.h"

TlsServer::TlsServer(const std::string& certificate, const std::string& key)
    : process_({"python3", BRIMBLE_TLS_SERVER, certificate, key}, "PORT %d") {}

std::string TlsServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(process_.port()) + path;
}
