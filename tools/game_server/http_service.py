"""The game's HTTP services: the zone list, the announcements, the version check and the client reports.

  GET  /zones?channel=C&key=K          {"ServerTime": ..., "Zones": [...]}
  GET  <publish path>/announcement?key=K&channel=V
                                       {"configs": [{"title", "content", "order"}]}
  GET  /update/version?version=V&key=K&...
                                       the version service (updates.py): the
                                       default set, or what the test's folder says
  GET  /update/packages/<name>.zip     a resource package it names
  POST /announce?key=K                 the body's text as a system announcement to every player in play
                                       (200 "ok"; 400 for an empty or too long text)
  POST /operator/options              the operator interface (off unless the server has an operator secret,
  POST /operator/reset                 which the header X-Operator-Secret must give): the options words of the
                                       JSON list body set (options.py: those the operator may change, with
                                       --clock-at SECONDS); the reset forgets every player and returns to the
                                       options the server started with. 200 "ok"; 400 (words refused, with
                                       why), 403 (another secret), 404 (no operator secret)
  POST /client_report, POST /report    200 "ok" (also a path ending in /client_report) (the body is kept in the store's
                                       client_reports, for a developer or a test to read)
  POST /desync_state?battle=B&char=C&frame=F
                                       a relayed battle's state at the checkpoint where it went out of
                                       step, from one of its players, its login's token in the header
                                       X-Session-Token (desync_states.py)

A request with another access key is refused as the services do: the zone
list and the announcements with 403, the version check with the body
"failed" (the client's "no version" answer). Repeated slashes in a path count
as one, since the client appends "/announcement" to a publish address that
may end in "/". Anything else is 404; a body over 64 KiB is 413. A server
started with --fail-zone-lists N answers its first N zone-list requests 500.
"""

import http.server
import json
import re
import secrets
import threading
import time
import urllib.parse

from game_server import clock, desync_states, http_base, updates

ACCESS_KEY = "9a3c5e7f1b2d4f6081a3c5e7092b4d6f"
# The key of the operator's announcements: the server's own, never the access key every client ships.
OPERATOR_KEY = "local-operator"
# Seconds between the serving thread's looks at a stop: stop() waits up to this long (a test server stops
# hundreds of times a run), and an idle server wakes this often.
STOP_POLL = 0.05
MAX_BODY = 64 << 10
MAX_ANNOUNCEMENT_CHARACTERS = 200
OPERATOR_PATH = "/operator/"
OPERATOR_SECRET_HEADER = "X-Operator-Secret"

ANNOUNCEMENTS = [
    {"title": "Welcome", "content": "This is the local game server: every player lives on this machine.",
     "order": 1},
    {"title": "Resetting", "content": "Remove the server folder of the build tree to start with no players.",
     "order": 2},
]


def zone_list(zones):
    return {"ServerTime": time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(clock.now())), "Zones": zones}


class Handler(http_base.Handler):
    def handle(self):
        try:
            super().handle()
        finally:
            if self.server.store is not None:
                self.server.store.release()  # this request thread's connection

    def do_GET(self):
        self.route()

    def do_POST(self):
        self.route()

    def route(self):
        url = urllib.parse.urlsplit(self.path)
        path = re.sub("/+", "/", url.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        keyed = query.get("key", [""])[0] == ACCESS_KEY
        # Under the configuration's report address, as the client reports are ("/report/desync_state").
        desync_state = path == "/desync_state" or path.endswith("/report/desync_state")
        body = self.read_body(desync_states.MAX_STATE if desync_state else MAX_BODY)
        if body is None:
            self.answer(413, b"too large")
        elif self.command == "POST" and desync_state and self.server.desync_states is not None:
            status, reply = self.server.desync_states.take(
                query.get("battle", [""])[0], query.get("char", [""])[0], query.get("frame", [""])[0], body,
                self.headers.get(desync_states.SESSION_HEADER, ""))
            self.answer(status, reply)
        elif self.command == "POST" and (path in ("/client_report", "/report") or path.endswith("/client_report")):
            if self.server.store is not None:
                self.server.store.add_client_report(path, body)
            self.answer(200, b"ok")
        elif self.command == "POST" and path.startswith(OPERATOR_PATH):
            self.answer(*self.operate(path[len(OPERATOR_PATH):], body))
        elif self.command == "POST" and path == "/announce":
            # The operator's system announcement: the body's text to every player in play.
            text = body.decode("utf-8", "replace").strip()
            if query.get("key", [""])[0] != self.server.operator_key:
                self.answer(403, b"forbidden")
            elif not text or len(text) > MAX_ANNOUNCEMENT_CHARACTERS or self.server.announce is None:
                self.answer(400, b"no announcement")
            else:
                self.server.announce(text)
                self.answer(200, b"ok")
        elif self.command != "GET":
            self.answer(405, b"method not allowed")
        elif path == "/zones" or path.endswith("/announcement"):
            if not keyed:
                self.answer(403, b"forbidden")
            elif path == "/zones":
                if self.server.take_failure():
                    self.answer(500, b"failing on demand")
                else:
                    self.json(zone_list(self.server.zones))
            else:
                self.json({"configs": ANNOUNCEMENTS})
        elif path == "/update/version":
            version = query.get("version", [""])[0]
            status, reply = self.server.updates.version(url.query, version, self.base())
            if status != 200:
                self.answer(status, reply)
            elif keyed and version:
                self.answer(200, reply, [("Content-Type", "application/json")])
            else:
                self.answer(200, b"failed")
        elif path.startswith("/update/packages/"):
            package = self.server.updates.package(path[len("/update/packages/"):])
            if package is None:
                self.answer(404, b"not found")
            else:
                self.answer(200, package, [("Content-Type", "application/zip")])
        else:
            self.answer(404, b"not found")

    def operate(self, action, body):
        """(status, body) of an operator's request."""
        operate = self.server.operate
        if operate is None:
            return 404, b"not found"
        secret = self.headers.get(OPERATOR_SECRET_HEADER, "")
        if not secrets.compare_digest(secret.encode(), self.server.operator_secret.encode()):
            return 403, b"forbidden"
        try:
            words = json.loads(body or b"[]")
        except ValueError:
            words = None
        if not isinstance(words, list) or not all(isinstance(word, str) for word in words):
            return 400, b"the body is no JSON list of texts"
        return operate(action, words)

    def base(self):
        host, port = self.server.server_address[:2]
        return "http://%s:%d" % (host, port)

    def json(self, value):
        self.answer(200, json.dumps(value).encode(), [("Content-Type", "application/json")])


class ZoneListServer(http.server.ThreadingHTTPServer):
    """The HTTP server, with the count of zone-list requests still to answer 500 (for tests)."""

    def __init__(self, address, handler, failing_zone_lists):
        super().__init__(address, handler)
        self._failures = failing_zone_lists
        self._lock = threading.Lock()

    def set_failures(self, count):
        with self._lock:
            self._failures = count

    def take_failure(self):
        with self._lock:
            if self._failures <= 0:
                return False
            self._failures -= 1
            return True


class HttpService:
    """The services on a port of host (0: a free one), each request answered on a thread of its own.

    store (a store.Store, or None) is what the routes read and write; it is
    safe to use from the request threads. update_folder is the version
    service's folder (updates.py), None for the default set. The first
    failing_zone_lists zone-list requests answer 500. announce (a text), when
    given, posts a system announcement; it is called on a request thread, for
    a request with operator_key (which may not be the clients' ACCESS_KEY).
    desync_states (a desync_states.DesyncStates), when given, takes the
    states of battles gone out of step. operate(action, words), when given, does
    an operator's request whose header gives operator_secret, on a request
    thread, and returns its (status, body).
    """

    def __init__(self, host, port, zones, store=None, update_folder=None, failing_zone_lists=0, announce=None,
                 desync_states=None, operator_key=OPERATOR_KEY, operate=None, operator_secret=""):
        if operator_key == ACCESS_KEY:
            raise ValueError("the operator key may not be the access key the clients ship")
        self.server = ZoneListServer((host, port), Handler, failing_zone_lists)
        self.server.operate = operate
        self.server.operator_secret = operator_secret or ""
        self.server.announce = announce
        self.server.operator_key = operator_key
        self.server.desync_states = desync_states
        self.server.daemon_threads = True
        self.server.zones = zones
        self.server.store = store
        self.server.updates = updates.Updates(update_folder)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, args=(STOP_POLL,), daemon=True)

    def start(self):
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()
