"""Starts local game servers for one test process through tools/game_server/zygote.py.

The zygote has imported the server once: a start costs a fork, not an
interpreter's start and the half second of the server's imports. One zygote
serves the process that started it, from the first start to the process's
end, when its socket ends and it ends with its servers. A server is its
zygote's child: the test holds a pidfd of it, by which it signals it and
sees it end.
"""

import array
import atexit
import os
import socket
import subprocess
import sys
import threading

# A pid's text and a pidfd: the zygote's answer to a start.
ANSWER_LIMIT = 64
DESCRIPTOR_SPACE = socket.CMSG_SPACE(array.array("i").itemsize)


class ServerZygote:
    _lock = threading.Lock()
    _running = None  # (the pid that started it, the zygote)

    def __init__(self, env):
        self.requests, theirs = socket.socketpair(socket.AF_UNIX, socket.SOCK_SEQPACKET)
        with theirs:
            self.process = subprocess.Popen([sys.executable, "-m", "game_server.zygote"], stdin=theirs, env=env)
        atexit.register(self.end)

    @classmethod
    def start(cls, arguments, output, env):
        """(pid, pidfd) of `python3 -m game_server <arguments>` run with `output` as its standard output."""
        with cls._lock:
            if cls._running is None or cls._running[0] != os.getpid():
                cls._running = (os.getpid(), cls(env))
            return cls._running[1].request(arguments, output)

    def request(self, arguments, output):
        message = b"".join(argument.encode() + b"\0" for argument in arguments)
        self.requests.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [output]))])
        answer, ancillary, _, _ = self.requests.recvmsg(ANSWER_LIMIT, DESCRIPTOR_SPACE)
        handles = array.array("i")
        for level, kind, data in ancillary:
            if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                handles.frombytes(data[:len(data) - len(data) % handles.itemsize])
        if not answer or int(answer) <= 0 or len(handles) != 1:
            for handle in handles:
                os.close(handle)
            raise RuntimeError("the server zygote started no server (answer %r)" % answer)
        return int(answer), handles[0]

    def end(self):
        """Ends the zygote and, with it, the servers it started."""
        self.requests.close()
        self.process.wait()
