// A helper server for a test: a child process (a python3 script on loopback) that prints
// its port on its first line of output. The process lives as long as the object; the
// destructor kills and reaps that one process.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
public:
    // `arguments` start with the program; `portFormat` reads the port from the first line
    // (a scanf format with one %d, e.g. "PORT %d").
    ServerProcess(std::vector<std::string> arguments, const char* portFormat);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};
