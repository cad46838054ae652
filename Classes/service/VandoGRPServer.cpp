#include "service/VandoGRPServer.h"

VandoGRPServer* VandoGRPServer::instance() {
    static VandoGRPServer* server = new VandoGRPServer();
    return server;
}

VandoGRPServer* VandoGRPServer::gameImplementationAPI(const char*, const char*, const char*) { return this; }
