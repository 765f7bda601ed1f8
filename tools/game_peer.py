#!/usr/bin/python3
"""Local game server for the connection tests: envelopes over a real WebSocket.

Usage: game_peer.py PYTHON_DIR SCRIPT RECORD

PYTHON_DIR holds the generated pb/*_pb2.py modules (<build>/python); they run
on the pure-Python protobuf runtime, a second implementation of our wire
format. Listens on a free port on 127.0.0.1 and prints "LISTENING <port>"
once it accepts connections; stops on SIGTERM.

SCRIPT is a JSON file:
  {"on_open": [action, ...],            run when a client connects
   "replies": {"<msgId>": [action, ...], "*": [...]},
                                         run for each envelope received
   "subprotocols": ["default-protocol"], accepted subprotocols (default shown)
   "tls": true}                          serve wss with a certificate for
                                         127.0.0.1 and localhost made beside
                                         SCRIPT (cert.pem, its own CA)
Actions:
  {"envelope": {"msgId": 7, "body": "<hex>", "order": 3}}
                        one binary frame; leave out "body" or "order" to send
                        the envelope without that field
  {"raw": "<hex>"}      one binary frame of these bytes
  {"text": "<hex>"}     one text frame of these bytes (valid UTF-8)
  {"fragments": ["<hex>", ...]}   one binary message in several frames
  {"zeros": n}          one binary frame of n zero bytes
  {"echo": true}        the received message back, as received
  {"sleep": seconds}
  {"deaf": seconds}     read nothing off the connection for this long: what
                        the client sends, a close frame too, waits unanswered
  {"drop": true}        cut the TCP connection without a close frame
  {"close": code}       close the WebSocket with this code

RECORD gets one line per event, flushed at once:
  handshake <path> <offered subprotocols, comma-joined, or -> <chosen or ->
  frame <binary|text|continuation> <fin 0|1> <payload hex or ->
  envelope <msgId> <order or -> <body=<hex> | nobody>   (or: envelope bad)
  closed <code>
"""

import asyncio
import json
import os
import signal
import ssl
import subprocess
import sys

# The pure-Python runtime, not the C++ one the client links.
os.environ["PROTOCOL_BUFFERS_PYTHON_IMPLEMENTATION"] = "python"

import websockets  # noqa: E402
from websockets.frames import Opcode  # noqa: E402
from websockets.legacy.server import WebSocketServerProtocol  # noqa: E402

from game_server import envelope  # noqa: E402

FRAME_KINDS = {Opcode.BINARY: "binary", Opcode.TEXT: "text", Opcode.CONT: "continuation"}


class Record:
    def __init__(self, path):
        self.out = open(path, "a", encoding="ascii")

    def line(self, *words):
        self.out.write(" ".join(str(w) for w in words) + "\n")
        self.out.flush()


def hex_or_dash(data):
    return data.hex() if data else "-"


class RecordingProtocol(WebSocketServerProtocol):
    """Writes every data frame as it comes off the wire (after inflating)."""

    record = None

    async def read_frame(self, max_size):
        frame = await super().read_frame(max_size)
        if frame.opcode in FRAME_KINDS:
            self.record.line("frame", FRAME_KINDS[frame.opcode], int(frame.fin), hex_or_dash(frame.data))
        return frame


def describe_envelope(client_msg_pb2, data):
    parsed = envelope.parse(client_msg_pb2, data)
    if parsed is None:
        return "envelope bad"
    order = parsed.order if parsed.HasField("order") else "-"
    body = "body=" + parsed.msgBody.hex() if parsed.HasField("msgBody") else "nobody"
    return "envelope %d %s %s" % (parsed.msgId, order, body)


def build_envelope(client_msg_pb2, fields):
    body = bytes.fromhex(fields["body"]) if "body" in fields else None
    return envelope.build(client_msg_pb2, fields["msgId"], body, fields.get("order"))


class Peer:
    def __init__(self, script, record, client_msg_pb2):
        self.script = script
        self.record = record
        self.pb = client_msg_pb2

    async def run(self, ws, actions, received):
        for action in actions:
            if "envelope" in action:
                await ws.send(build_envelope(self.pb, action["envelope"]))
            elif "raw" in action:
                await ws.send(bytes.fromhex(action["raw"]))
            elif "text" in action:
                await ws.send(bytes.fromhex(action["text"]).decode("utf-8"))
            elif "fragments" in action:
                await ws.send([bytes.fromhex(part) for part in action["fragments"]])
            elif "zeros" in action:
                await ws.send(bytes(action["zeros"]))
            elif "echo" in action and received is not None:
                await ws.send(received)
            elif "sleep" in action:
                await asyncio.sleep(action["sleep"])
            elif "deaf" in action:
                ws.transport.pause_reading()
                await asyncio.sleep(action["deaf"])
                ws.transport.resume_reading()
            elif "drop" in action:
                ws.transport.abort()
                return False
            elif "close" in action:
                await ws.close(action["close"])
                return False
        return True

    async def handle(self, ws, path=None):
        offered = ws.request_headers.get("Sec-WebSocket-Protocol")
        offered = ",".join(p.strip() for p in offered.split(",")) if offered else "-"
        self.record.line("handshake", ws.path, offered, ws.subprotocol or "-")
        try:
            if await self.run(ws, self.script.get("on_open", []), None):
                async for message in ws:
                    self.record.line(describe_envelope(self.pb, message))
                    replies = self.script.get("replies", {})
                    parsed = envelope.parse(self.pb, message)
                    key = str(parsed.msgId) if parsed is not None else None
                    actions = replies.get(key, replies.get("*", []))
                    if not await self.run(ws, actions, message):
                        break
            await ws.wait_closed()
        except websockets.ConnectionClosed:
            pass
        self.record.line("closed", ws.close_code)


def tls_context(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
         "-subj", "/CN=localhost", "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
         "-keyout", key, "-out", cert],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    return context


async def serve(script, folder, record, client_msg_pb2):
    peer = Peer(script, record, client_msg_pb2)
    RecordingProtocol.record = record
    secure = tls_context(folder) if script.get("tls") else None
    server = await websockets.serve(
        peer.handle, "127.0.0.1", 0,
        create_protocol=RecordingProtocol,
        subprotocols=script.get("subprotocols", ["default-protocol"]),
        max_size=64 << 20, ssl=secure, ping_interval=None)
    print("LISTENING %d" % server.sockets[0].getsockname()[1], flush=True)
    stop = asyncio.get_running_loop().create_future()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set_result, None)
    await stop
    server.close()


def main():
    if len(sys.argv) != 4:
        sys.stderr.write("usage: game_peer.py PYTHON_DIR SCRIPT RECORD\n")
        return 2
    sys.path.insert(0, sys.argv[1])
    from pb import client_msg_pb2

    with open(sys.argv[2], encoding="utf-8") as f:
        script = json.load(f)
    folder = os.path.dirname(os.path.abspath(sys.argv[2]))
    asyncio.run(serve(script, folder, Record(sys.argv[3]), client_msg_pb2))
    return 0


if __name__ == "__main__":
    sys.exit(main())
