#!/usr/bin/env python3
"""A small HTTP/1.1 server on 127.0.0.1 for the HTTP client's tests.

It binds a free port, prints "PORT <n>" on its first line of output and serves until it
is killed. Requests are read raw, so the tests can see header lines exactly as sent.

Routes (GET):
  /echo                 body = the request's header lines, as received, one per line
  /bytes/<n>            n bytes of the pattern i % 256 (NUL bytes included), with a length
  /stream/<n>           the same bytes without a length (connection close)
  /status/<code>        that status, body "status <code>"
  /slow/<ms>/<text>     waits ms milliseconds, then body <text>
  /stall                sends the status line and headers, then nothing for a long time
  /trickle/<rate>/<n>   n bytes of the pattern, with a length, at <rate> bytes a second
                        (in eight pieces a second)
  /redirect/<k>         302 to /redirect/<k-1>; /redirect/0 answers "arrived"
  /redirect-file        302 to file:///etc/hostname
"""
import socket
import socketserver
import sys
import time


def pattern(n):
    block = bytes(range(256))
    return (block * (n // 256 + 1))[:n]


class Handler(socketserver.StreamRequestHandler):
    def reply(self, status, body, headers=(), length=True):
        head = ["HTTP/1.1 %d X" % status]
        head.extend(headers)
        if length:
            head.append("Content-Length: %d" % len(body))
        head.append("Connection: close")
        self.wfile.write(("\r\n".join(head) + "\r\n\r\n").encode("latin-1"))
        self.wfile.write(body)

    def handle(self):
        request_line = self.rfile.readline().decode("latin-1").rstrip("\r\n")
        lines = []
        while True:
            line = self.rfile.readline()
            if not line or line in (b"\r\n", b"\n"):
                break
            lines.append(line.decode("latin-1").rstrip("\r\n"))
        parts = request_line.split(" ")
        path = parts[1] if len(parts) > 1 else "/"
        seg = path.strip("/").split("/")
        try:
            self.route(seg, lines)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def route(self, seg, lines):
        name = seg[0]
        if name == "echo":
            self.reply(200, ("\n".join(lines)).encode("latin-1"))
        elif name == "bytes":
            self.reply(200, pattern(int(seg[1])))
        elif name == "stream":
            n = int(seg[1])
            self.reply(200, b"", length=False)
            data = pattern(n)
            for i in range(0, n, 65536):
                self.wfile.write(data[i:i + 65536])
        elif name == "status":
            code = int(seg[1])
            self.reply(code, ("status %d" % code).encode())
        elif name == "slow":
            time.sleep(int(seg[1]) / 1000.0)
            self.reply(200, seg[2].encode())
        elif name == "stall":
            self.wfile.write(b"HTTP/1.1 200 X\r\nContent-Length: 100\r\n\r\n")
            self.wfile.flush()
            time.sleep(60)
        elif name == "trickle":
            rate, n = int(seg[1]), int(seg[2])
            data = pattern(n)
            self.wfile.write(b"HTTP/1.1 200 X\r\nContent-Length: %d\r\nConnection: close\r\n\r\n" % n)
            piece = max(1, rate // 8)
            for i in range(0, n, piece):
                self.wfile.write(data[i:i + piece])
                self.wfile.flush()
                time.sleep(0.125)
        elif name == "redirect":
            k = int(seg[1])
            if k == 0:
                self.reply(200, b"arrived")
            else:
                self.reply(302, b"", headers=["Location: /redirect/%d" % (k - 1)])
        elif name == "redirect-file":
            self.reply(302, b"", headers=["Location: file:///etc/hostname"])
        else:
            self.reply(404, b"no such route")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    sys.stdout.write("PORT %d\n" % server.server_address[1])
    sys.stdout.flush()
    server.serve_forever()


if __name__ == "__main__":
    main()
