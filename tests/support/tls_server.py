#!/usr/bin/env python3
"""A small https server on 127.0.0.1 for the tests of certificate checks.

Usage: tls_server.py CERT KEY. It binds a free port, prints "PORT <n>" on its first line
of output and serves until it is killed: every GET is answered 200 with the body
"secure". A client that refuses the certificate only ends its own connection.
"""
import http.server
import ssl
import sys


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"secure"
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[1], sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    # A handshake that fails raises from accept(), which the server drops per connection.
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
