"""python3 -m game_server.zygote: starts local game servers for one test process, each without its imports.

It imports the server once, then waits on its standard input, a Unix
SOCK_SEQPACKET socket of the test process. Each message there is one start:
the server's command-line arguments, each ended by a NUL byte, with one
descriptor (SCM_RIGHTS) that becomes the server's standard output. The
zygote forks; the child runs the server as `python3 -m game_server
<arguments>` would, and the zygote answers with the child's pid as text and a
pidfd of it (a start it could not make: "-1"). The zygote makes no loop and
no connection of its own, reaps its children as they end, and exits at the
socket's end; its children get SIGKILL when it does.
"""

import array
import concurrent.futures.thread  # noqa: F401 (asyncio's thread pool, which a server's start uses)
import ctypes
import encodings.idna  # noqa: F401 (the codec of the host names a server's start resolves)
import os
import signal
import socket
import sys

import websockets

# The whole server, so that a child imports nothing.
from game_server import __main__ as command
from game_server import schema

PR_SET_PDEATHSIG = 1
DESCRIPTOR_SPACE = socket.CMSG_SPACE(array.array("i").itemsize)
MESSAGE_LIMIT = 1 << 16
REFUSED = b"-1"


def received_descriptors(ancillary):
    descriptors = array.array("i")
    for level, kind, data in ancillary:
        if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
            descriptors.frombytes(data[:len(data) - len(data) % descriptors.itemsize])
    return list(descriptors)


def become_server(zygote, output):
    """The child's side of a fork: it dies with the zygote and takes `output` as its standard output."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    # The zygote may have ended before the line above: then nobody waits for this server.
    if os.getppid() != zygote:
        os._exit(1)
    signal.signal(signal.SIGCHLD, signal.SIG_DFL)
    signal.pthread_sigmask(signal.SIG_UNBLOCK, [signal.SIGCHLD])
    os.dup2(output, sys.stdout.fileno())
    os.close(output)
    nothing = os.open(os.devnull, os.O_RDONLY)
    os.dup2(nothing, sys.stdin.fileno())
    os.close(nothing)


def preload_schema(arguments):
    """Imports the generated classes that a start's --pb names, so that this child and the next find them imported."""
    if "--pb" not in arguments[:-1]:
        return
    try:
        schema.load(arguments[arguments.index("--pb") + 1])
    except Exception:
        pass  # the child meets the same error and reports it, as a server started alone would


def serve(requests):
    """Answers starts until the socket ends: None in the zygote then, a started server's arguments in its child."""
    zygote = os.getpid()
    while True:
        message, ancillary, flags, _ = requests.recvmsg(MESSAGE_LIMIT, DESCRIPTOR_SPACE)
        descriptors = received_descriptors(ancillary)
        if not message and not descriptors:
            return None
        # A start cut at the limit would run with arguments it was not given.
        if len(descriptors) != 1 or flags & (socket.MSG_TRUNC | socket.MSG_CTRUNC):
            for descriptor in descriptors:
                os.close(descriptor)
            requests.send(REFUSED)
            continue
        arguments = [argument.decode() for argument in message.split(b"\0")[:-1]]
        preload_schema(arguments)
        # No child is reaped before its pidfd is open: its pid could be another's by then.
        signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGCHLD])
        try:
            pid = os.fork()
        except OSError as error:
            print("game_server.zygote: no fork: %s" % error, file=sys.stderr)
            pid = -1
        if pid == 0:
            # Its descriptor stays standard input until become_server puts /dev/null there.
            requests.detach()
            become_server(zygote, descriptors[0])
            return arguments
        os.close(descriptors[0])
        handle = os.pidfd_open(pid) if pid > 0 else -1
        signal.pthread_sigmask(signal.SIG_UNBLOCK, [signal.SIGCHLD])
        answer(requests, pid, handle)


def answer(requests, pid, handle):
    if handle < 0:
        requests.send(REFUSED)
        return
    try:
        requests.sendmsg([b"%d" % pid], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", [handle]))])
    finally:
        os.close(handle)


def reap(signum, frame):
    """Collects every ended child, so that none stays a zombie."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def main():
    # websockets imports its server at the first use of serve: here, once for every server.
    getattr(websockets, "serve")
    signal.signal(signal.SIGCHLD, reap)
    requests = socket.socket(fileno=sys.stdin.fileno())
    try:
        arguments = serve(requests)
    except ConnectionError:
        arguments = None  # the test process is gone
    if arguments is None:
        reap(signal.SIGCHLD, None)
        return 0
    return command.main(arguments)


if __name__ == "__main__":
    sys.exit(main())
