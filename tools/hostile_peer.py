#!/usr/bin/python3
"""Local hostile server for the network tests: a WebSocket and HTTP peer that misbehaves on purpose.

Usage: hostile_peer.py SCRIPT RECORD

Written on raw sockets, so that it can send what a well-behaved library
refuses to (over-size fragmented messages, half a handshake, floods that
ignore nothing but TCP's own back-pressure). Listens on a free port on
127.0.0.1 and prints "LISTENING <port>" once it accepts connections; stops on
SIGTERM. Never negotiates an extension: frames go out uncompressed.

A request with "Upgrade: websocket" is a WebSocket, run by SCRIPT, a JSON file:
  {"handshake": "full",     "full" (default); "silent": read the request and
                            never answer; "half": send the first half of the
                            101 reply, then nothing
   "on_open": [action, ...]}  run once the handshake is done
Actions:
  {"binary": "<hex>"}       one binary frame
  {"text": "<hex>"}         one text frame of these bytes
  {"fragments": {"count": n, "size": bytes}}
                            one binary message in n frames of `size` bytes
  {"flood": {"size": bytes, "seconds": s}}
                            binary frames as fast as TCP takes them for s
                            seconds, each `size` bytes (at least 8) starting
                            with its number (8 bytes, big-endian, from 0)
  {"sleep": seconds}
  {"close": code}           send a close frame with this code
The client's frames are read all along; its close frame is answered.

Any other request is HTTP, by path (query parameters in brackets):
  /big [bytes, chunked=0|1]  200 with that many bytes, with a length or chunked
  /trickle [bytes, rate]     200 with a length of `bytes`, sent `rate` (at least 1) bytes a second; 400 for 0
  /loop                      302 to /loop, for ever
  /redirect [to]             302 to `to`

RECORD gets one line per event, flushed at once:
  request <path and query>
  flooded <frames sent>
  closed <code the client sent, or ->       when a WebSocket ends
"""

import asyncio
import base64
import hashlib
import json
import signal
import struct
import sys
import urllib.parse

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
OP_CONT, OP_TEXT, OP_BINARY, OP_CLOSE = 0x0, 0x1, 0x2, 0x8


class Record:
    def __init__(self, path):
        self.out = open(path, "a", encoding="ascii")

    def line(self, *words):
        self.out.write(" ".join(str(w) for w in words) + "\n")
        self.out.flush()


def frame_header(opcode, length, fin=True):
    first = (0x80 if fin else 0) | opcode
    if length < 126:
        return struct.pack("!BB", first, length)
    if length < 1 << 16:
        return struct.pack("!BBH", first, 126, length)
    return struct.pack("!BBQ", first, 127, length)


def frame(opcode, payload, fin=True):
    return frame_header(opcode, len(payload), fin) + payload


async def send(writer, data):
    # A transport whose client went away takes writes silently: stop instead.
    if writer.is_closing():
        raise ConnectionResetError("the client went away")
    writer.write(data)
    await writer.drain()


async def read_request(reader):
    """The request line and headers (lower-case names), or None at the end of the stream."""
    try:
        head = await reader.readuntil(b"\r\n\r\n")
    except (asyncio.IncompleteReadError, asyncio.LimitOverrunError, ConnectionError):
        return None
    lines = head.decode("latin-1").split("\r\n")
    method, target = lines[0].split(" ")[:2]
    headers = {}
    for line in lines[1:]:
        if ":" in line:
            name, value = line.split(":", 1)
            headers[name.strip().lower()] = value.strip()
    return method, target, headers


class WebSocketPeer:
    def __init__(self, script, record, reader, writer):
        self.script = script
        self.record = record
        self.reader = reader
        self.writer = writer
        self.close_sent = False

    async def send(self, data):
        await send(self.writer, data)

    async def close(self, code):
        if not self.close_sent:
            self.close_sent = True
            await self.send(frame(OP_CLOSE, struct.pack("!H", code)))

    async def run(self, headers):
        mode = self.script.get("handshake", "full")
        accept = base64.b64encode(hashlib.sha1(headers.get("sec-websocket-key", "").encode() + GUID).digest())
        reply = (b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 b"Sec-WebSocket-Accept: " + accept + b"\r\n")
        protocol = headers.get("sec-websocket-protocol")
        if protocol:
            reply += b"Sec-WebSocket-Protocol: " + protocol.split(",")[0].strip().encode() + b"\r\n"
        reply += b"\r\n"
        if mode == "silent":
            await asyncio.Event().wait()
        if mode == "half":
            await self.send(reply[: len(reply) // 2])
            await asyncio.Event().wait()
        await self.send(reply)
        reading = asyncio.create_task(self.read_frames())
        try:
            await self.act(self.script.get("on_open", []))
            await reading
        except ConnectionError:
            pass
        finally:
            if not reading.done():
                await asyncio.wait([reading], timeout=2)

    async def act(self, actions):
        for action in actions:
            if "binary" in action:
                await self.send(frame(OP_BINARY, bytes.fromhex(action["binary"])))
            elif "text" in action:
                await self.send(frame(OP_TEXT, bytes.fromhex(action["text"])))
            elif "fragments" in action:
                count, size = action["fragments"]["count"], action["fragments"]["size"]
                part = bytes(size)
                for i in range(count):
                    await self.send(frame(OP_BINARY if i == 0 else OP_CONT, part, fin=i == count - 1))
            elif "flood" in action:
                await self.flood(action["flood"]["size"], action["flood"]["seconds"])
            elif "sleep" in action:
                await asyncio.sleep(action["sleep"])
            elif "close" in action:
                await self.close(action["close"])

    async def flood(self, size, seconds):
        loop = asyncio.get_running_loop()
        end = loop.time() + seconds
        filler = bytes(size - 8)
        header = frame_header(OP_BINARY, size)
        batch = max(1, (1 << 16) // size)  # small frames go out many to a write
        sent = 0
        try:
            while loop.time() < end and not self.close_sent and not self.writer.is_closing():
                parts = []
                for number in range(sent, sent + batch):
                    parts += [header, struct.pack("!Q", number), filler]
                self.writer.writelines(parts)
                sent += batch
                await self.writer.drain()
        finally:
            self.record.line("flooded", sent)

    async def read_frames(self):
        """Reads the client's frames until its close (answered) or the end of the stream."""
        code = "-"
        try:
            while True:
                first, second = await self.reader.readexactly(2)
                length = second & 0x7F
                if length == 126:
                    (length,) = struct.unpack("!H", await self.reader.readexactly(2))
                elif length == 127:
                    (length,) = struct.unpack("!Q", await self.reader.readexactly(8))
                mask = await self.reader.readexactly(4) if second & 0x80 else bytes(4)
                payload = bytes(b ^ mask[i % 4] for i, b in enumerate(await self.reader.readexactly(length)))
                if first & 0x0F == OP_CLOSE:
                    code = struct.unpack("!H", payload[:2])[0] if len(payload) >= 2 else 1005
                    if not self.close_sent:
                        self.close_sent = True
                        await self.send(frame(OP_CLOSE, payload[:2]))
                    break
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        self.record.line("closed", code)
        self.writer.close()


class HttpPeer:
    def __init__(self, record, writer):
        self.record = record
        self.writer = writer

    async def send(self, data):
        await send(self.writer, data)

    async def answer(self, code, headers, body=b""):
        head = "HTTP/1.1 %d Hostile\r\n" % code
        for name, value in headers:
            head += "%s: %s\r\n" % (name, value)
        await self.send(head.encode() + b"\r\n" + body)

    async def serve(self, target):
        self.record.line("request", target)
        url = urllib.parse.urlsplit(target)
        query = {k: v[0] for k, v in urllib.parse.parse_qs(url.query).items()}
        if url.path == "/big":
            await self.big(int(query["bytes"]), query.get("chunked") == "1")
        elif url.path == "/trickle":
            await self.trickle(int(query["bytes"]), int(query.get("rate", "2")))
        elif url.path == "/loop":
            await self.answer(302, [("Location", "/loop"), ("Content-Length", "0")])
        elif url.path == "/redirect":
            await self.answer(302, [("Location", query["to"]), ("Content-Length", "0")])
        else:
            await self.answer(404, [("Content-Length", "0")])

    async def big(self, total, chunked):
        block = bytes(1 << 16)
        if chunked:
            await self.answer(200, [("Transfer-Encoding", "chunked")])
            chunk = b"%x\r\n" % len(block) + block + b"\r\n"
        else:
            await self.answer(200, [("Content-Length", str(total))])
            chunk = block
        for _ in range(total // len(block)):
            await self.send(chunk)
        rest = total % len(block)
        if rest:
            await self.send(b"%x\r\n" % rest + bytes(rest) + b"\r\n" if chunked else bytes(rest))
        if chunked:
            await self.send(b"0\r\n\r\n")

    async def trickle(self, total, rate):
        if rate <= 0:
            await self.answer(400, [("Content-Length", "0")])
            return
        await self.answer(200, [("Content-Length", str(total))])
        for _ in range(0, total, rate):
            await self.send(bytes(rate))
            await asyncio.sleep(1)


class Server:
    def __init__(self, script, record):
        self.script = script
        self.record = record

    async def handle(self, reader, writer):
        try:
            while True:
                request = await read_request(reader)
                if request is None:
                    break
                _, target, headers = request
                if headers.get("upgrade", "").lower() == "websocket":
                    await WebSocketPeer(self.script, self.record, reader, writer).run(headers)
                    break
                await HttpPeer(self.record, writer).serve(target)
        except ConnectionError:
            pass
        finally:
            writer.close()


async def serve(script, record):
    server = await asyncio.start_server(Server(script, record).handle, "127.0.0.1", 0, limit=1 << 20)
    print("LISTENING %d" % server.sockets[0].getsockname()[1], flush=True)
    stop = asyncio.get_running_loop().create_future()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, lambda: stop.done() or stop.set_result(None))
    await stop
    server.close()


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: hostile_peer.py SCRIPT RECORD\n")
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        script = json.load(f)
    asyncio.run(serve(script, Record(sys.argv[2])))
    return 0


if __name__ == "__main__":
    sys.exit(main())
