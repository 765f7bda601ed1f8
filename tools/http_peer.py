#!/usr/bin/python3
"""Local HTTP server for the client's tests.

Usage: http_peer.py ROOT

Listens on a free port on 127.0.0.1 and prints "LISTENING <port>" once it
accepts connections. ROOT is the folder of scripted answers: a GET of any
path not listed below serves the file ROOT/<path> (query ignored; 404 when
missing), so a test writes "zones", "announcement", "check_update" or a zip
there before asking. Fixed endpoints:

  /status/<code>      answer <code> with the body "status <code>" (none for 204)
  /redirect           302 to /status/200 (GET and POST alike)
  /slow?ms=<n>        wait n ms, then 200 "slow <n>"
  /echo               200 with "<method> <path and query>\\n" and the request body
  /cut/<file>         headers for the whole file, half the body, then close
  /stall/<file>       headers and the first byte of the file, then silence
  POST /client_report and POST /report
                      append the body and a newline to ROOT/<name>.log, 200 "ok"
  POST /desync_state  the same to ROOT/desync_state.log, after a line of the query
                      and a line of the X-Session-Token header's value

Stops on SIGTERM.
"""

import http.server
import os
import signal
import sys
import threading
import time
import urllib.parse

from game_server import http_base


class Handler(http_base.Handler):
    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def do_PUT(self):
        self.route()

    def do_DELETE(self):
        self.route()

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        body = self.read_body() or b""
        parts = url.path.strip("/").split("/", 1)
        head, rest = parts[0], parts[1] if len(parts) > 1 else ""
        if head == "status" and rest.isdigit():
            code = int(rest)
            self.answer(code, b"" if code in (204, 304) else b"status %d" % code)
        elif head == "redirect":
            self.answer(302, b"moved", [("Location", "/status/200")])
        elif head == "slow":
            ms = int(urllib.parse.parse_qs(url.query).get("ms", ["500"])[0])
            time.sleep(ms / 1000.0)
            self.answer(200, b"slow %d" % ms)
        elif head == "echo":
            self.answer(200, ("%s %s\n" % (self.command, self.path)).encode() + body)
        elif head == "cut":
            self.send_partial(rest, stall=False)
        elif head == "stall":
            self.send_partial(rest, stall=True)
        elif self.command == "POST" and url.path in ("/client_report", "/report", "/desync_state"):
            with open(os.path.join(self.server.root, head + ".log"), "ab") as log:
                if head == "desync_state":
                    log.write(url.query.encode() + b"\n")
                    log.write(self.headers.get("X-Session-Token", "").encode() + b"\n")
                log.write(body + b"\n")
            self.answer(200, b"ok")
        elif self.command == "GET":
            data = self.read_file(url.path)
            if data is None:
                self.answer(404, b"not found")
            else:
                self.answer(200, data)
        else:
            self.answer(405, b"method not allowed")

    def read_file(self, path):
        name = urllib.parse.unquote(path).lstrip("/")
        full = os.path.realpath(os.path.join(self.server.root, name))
        if not full.startswith(self.server.root + os.sep) or not os.path.isfile(full):
            return None
        with open(full, "rb") as f:
            return f.read()

    def send_partial(self, name, stall):
        data = self.read_file(name)
        if data is None:
            self.answer(404, b"not found")
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[:1] if stall else data[: len(data) // 2])
        self.wfile.flush()
        if stall:
            self.server.stop.wait()
        self.close_connection = True


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: http_peer.py ROOT\n")
        return 2
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.root = os.path.realpath(sys.argv[1])
    server.stop = threading.Event()

    def shut_down(*_):
        server.stop.set()
        threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, shut_down)
    print("LISTENING %d" % server.server_address[1], flush=True)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
