/*
 * Hands the Python command line and the "PORT %d" pattern to a ServerProcess, whose port then
 * feeds url().
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

LoopbackServer::LoopbackServer() : process_({"python3", BRIMBLE_LOOPBACK_SERVER}, "PORT %d") {}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port()) + path;
}

int LoopbackServer::unusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        // The kernel reports the port in network byte order, hence ntohs; if bind or getsockname
        // fails the result stays 0.
        port = ntohs(address.sin_port);
    }
    close(fd);
    return port;
}
