"""What the local HTTP servers share: a quiet HTTP/1.1 handler that reads a body and answers."""

import http.server


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def read_body(self, limit=None):
        """The request's body, or None when its length is bad or over limit bytes."""
        try:
            length = int(self.headers.get("Content-Length", "0"))
        except ValueError:
            return None
        if length < 0 or (limit is not None and length > limit):
            return None
        return self.rfile.read(length) if length > 0 else b""

    def answer(self, code, body, headers=()):
        self.send_response(code)
        for name, value in headers:
            self.send_header(name, value)
        if code != 204:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if code != 204:
            self.wfile.write(body)
