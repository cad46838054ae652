#!/usr/bin/env python3
"""A reference game service for local runs and tests, on loopback only.

Serves the game-implementation document to the game client:
  GET /rest/game/impl/<key>   a player who is not signed in; <key> must be the game's key
  GET /rest/game/impl         a signed-in player; needs the headers "Authorization:<token>"
                              and "GIK:<key>"
  GET /icons/<file>           icon pictures from the --icons folder

The document is the --config file as it stands, with every "{service}" replaced by this
service's own base address (so icon addresses in a test configuration point here).

--mode tells how the document requests are answered:
  ok          200 and the document
  empty       200 and an empty body
  error-page  500 and an HTML error page
  bad-json    200 and the first half of the document
  stall       accepts the request and sends nothing for --stall-seconds
  slow        200 and the document, sent in small pieces spread over --slow-seconds
  die-midway  200, the full length announced, half the document, then the service
              process kills itself (a service that dies in the middle of an answer)
  garbage     200 and 10 MiB of random bytes without a length, then the connection closes
  status=N    status N and the document

It binds 127.0.0.1 (port 0 picks a free one), prints the port on the first line of its
output, and with --requests FILE appends one JSON line per document request (path and
the two headers) so tests can see what the client sent. Standard library only.
"""
import argparse
import json
import os
import signal
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

IMPL_PATH = "/rest/game/impl"
GARBAGE_BYTES = 10 * 1024 * 1024
MODES = ("ok", "empty", "error-page", "bad-json", "stall", "slow", "die-midway", "garbage")


def parse_mode(text):
    if text in MODES:
        return text, None
    if text.startswith("status="):
        try:
            status = int(text[len("status="):])
        except ValueError:
            status = 0
        if 100 <= status <= 599:
            return "status", status
    raise argparse.ArgumentTypeError("mode must be one of %s or status=N" % ", ".join(MODES))


class GameServiceHandler(BaseHTTPRequestHandler):
    server_version = "GameService/1"
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):  # noqa: A002 - quiet unless asked
        if self.server.options.verbose:
            sys.stderr.write("game_service: " + (format % args) + "\n")

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("/icons/"):
            self.serve_icon(path[len("/icons/"):])
        elif path == IMPL_PATH or path.startswith(IMPL_PATH + "/"):
            self.serve_document(path)
        else:
            self.send_page(404, "Not Found")

    def serve_icon(self, name):
        folder = self.server.options.icons
        if not folder or not name or name in (".", "..") or "/" in name or "\\" in name:
            self.send_page(404, "Not Found")
            return
        file_path = os.path.join(folder, name)
        try:
            with open(file_path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_page(404, "Not Found")
            return
        self.send_body(200, body, "image/png" if name.lower().endswith(".png") else "application/octet-stream")

    def serve_document(self, path):
        options = self.server.options
        authorization = self.headers.get("Authorization")
        gik = self.headers.get("GIK")
        self.record(path, authorization, gik)
        if path == IMPL_PATH:
            # A token of blanks still counts as signed in; the header must be there.
            if authorization is None or gik != options.key:
                self.send_page(401, "Unauthorized")
                return
            if options.token is not None and authorization != options.token:
                self.send_page(401, "Unauthorized")
                return
        elif path[len(IMPL_PATH) + 1:] != options.key:
            self.send_page(404, "Not Found")
            return

        mode, status = options.mode
        document = self.server.document_text().encode("utf-8")
        if mode == "ok":
            self.send_body(200, document, "application/json")
        elif mode == "empty":
            self.send_body(200, b"", "application/json")
        elif mode == "error-page":
            self.send_page(500, "Internal Server Error")
        elif mode == "bad-json":
            self.send_body(200, document[: len(document) // 2], "application/json")
        elif mode == "stall":
            deadline = time.monotonic() + options.stall_seconds
            while time.monotonic() < deadline and not self.server.stopping.is_set():
                time.sleep(0.05)
            self.close_connection = True
        elif mode == "slow":
            self.send_slowly(document, options.slow_seconds)
        elif mode == "die-midway":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(document)))
            self.end_headers()
            self.wfile.write(document[: len(document) // 2])
            self.wfile.flush()
            os.kill(os.getpid(), signal.SIGKILL)
        elif mode == "garbage":
            self.send_garbage()
        else:
            self.send_body(status, document, "application/json")

    def send_slowly(self, body, seconds):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        pieces = 20
        step = max(1, -(-len(body) // pieces))
        for start in range(0, len(body), step):
            if self.server.stopping.is_set():
                return
            self.wfile.write(body[start:start + step])
            self.wfile.flush()
            time.sleep(seconds / pieces)

    def send_garbage(self):
        # No length: the client learns the size only by counting, as with a broken proxy.
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Connection", "close")
        self.end_headers()
        sent = 0
        while sent < GARBAGE_BYTES:
            chunk = os.urandom(min(65536, GARBAGE_BYTES - sent))
            self.wfile.write(chunk)
            sent += len(chunk)
        self.wfile.flush()
        self.close_connection = True

    def record(self, path, authorization, gik):
        options = self.server.options
        if not options.requests:
            return
        line = json.dumps({"path": path, "authorization": authorization, "gik": gik})
        with self.server.record_lock, open(options.requests, "a", encoding="utf-8") as f:
            f.write(line + "\n")

    def send_page(self, status, title):
        body = ("<!DOCTYPE html><html><head><title>%d %s</title></head>"
                "<body><h1>%s</h1></body></html>\n" % (status, title, title)).encode("utf-8")
        self.send_body(status, body, "text/html; charset=utf-8")

    def send_body(self, status, body, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class GameService(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, options):
        super().__init__(("127.0.0.1", options.port), GameServiceHandler)
        self.options = options
        self.record_lock = threading.Lock()
        self.stopping = threading.Event()

    def document_text(self):
        with open(self.options.config, encoding="utf-8") as f:
            text = f.read()
        return text.replace("{service}", "http://127.0.0.1:%d" % self.server_address[1])


def main(argv=None):
    parser = argparse.ArgumentParser(
        description="A reference game service on 127.0.0.1 for local runs and tests: serves the "
                    "game-implementation document and the icons of the promoted games.",
        epilog=__doc__ + "\nA sample: --config %s/sample/config.json --icons %s/sample/icons "
                         "(see docs/game-service.md)." % ((os.path.dirname(os.path.relpath(__file__)),) * 2),
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--config", required=True, metavar="FILE",
                        help="the game-implementation document to serve; every {service} in it "
                             "becomes this service's base address (re-read at each request)")
    parser.add_argument("--icons", metavar="DIR",
                        help="folder of icon pictures served as {service}/icons/<file> (no subfolders)")
    parser.add_argument("--key", required=True,
                        help="the game's game-implementation key: /rest/game/impl/<key> and the GIK "
                             "header must name it")
    parser.add_argument("--token", help="the only Authorization token accepted (default: any non-empty one)")
    parser.add_argument("--mode", type=parse_mode, default=("ok", None), metavar="MODE",
                        help="how document requests are answered: %s or status=N (below; default ok)"
                             % ", ".join(MODES))
    parser.add_argument("--port", type=int, default=0,
                        help="the port to listen on (default 0: a free one); printed on the first line")
    parser.add_argument("--stall-seconds", type=float, default=120.0, metavar="S",
                        help="how long --mode stall holds a request before closing it (default 120)")
    parser.add_argument("--slow-seconds", type=float, default=3.0, metavar="S",
                        help="over how long --mode slow spreads the document (default 3)")
    parser.add_argument("--requests", metavar="FILE",
                        help="append one JSON line per document request (path and the two headers) to FILE")
    parser.add_argument("--verbose", action="store_true", help="print every request on stderr")
    options = parser.parse_args(argv)
    if not os.path.isfile(options.config):
        parser.error("cannot read %s" % options.config)

    service = GameService(options)
    print(service.server_address[1], flush=True)
    try:
        service.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        service.stopping.set()
        service.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
