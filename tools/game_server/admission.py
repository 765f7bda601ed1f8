"""What the server lets in: game connections, bounded in all and by address, and new accounts, bounded by address
within a window of time.

Each connection's own budget (session.py) bounds what it may spend; these
bound how many a client may hold, and how many free accounts it may make
(there is no account service: a first verify of a user name makes one).
A connection past its bound is answered as a refused verify, which its
client shows and closes (handlers/login.py); a refused new account is a
refused verify as well. Neither writes anything.
"""

import collections
import time

MAX_CONNECTIONS = 512
MAX_CONNECTIONS_PER_ADDRESS = 128
NEW_ACCOUNTS_PER_ADDRESS = 200
NEW_ACCOUNTS_WINDOW = 3600


def address_of(ws):
    """The peer's address (without its port) of a game connection."""
    remote = ws.remote_address
    return str(remote[0]) if remote else "?"


class Connections:
    """The game connections open, at most most in all and most_per_address from one address; and the refused ones
    still being answered, at most most as well (one at least), so that a flood of refused connections holds no more sockets than
    the admitted ones."""

    def __init__(self, most, most_per_address):
        self.most, self.most_per_address = most, most_per_address
        self.by_address = collections.Counter()
        self.total = 0
        self.refusing = 0

    def refusal(self, address):
        """Why a new connection from address is refused, or None when it is let in (and counted)."""
        if self.total >= self.most:
            return "the server holds %d connections, its bound" % self.total
        held = self.by_address[address]
        if held >= self.most_per_address:
            return "%d connections are open from %s, its bound" % (held, address)
        self.by_address[address] += 1
        self.total += 1
        return None

    def leave(self, address):
        self.total -= 1
        self.by_address[address] -= 1
        if self.by_address[address] <= 0:
            del self.by_address[address]

    def may_answer_refusal(self):
        """Whether a refused connection may wait for its verify to answer (counted until refused_done)."""
        if self.refusing >= max(1, self.most):
            return False
        self.refusing += 1
        return True

    def refused_done(self):
        self.refusing -= 1


class NewAccounts:
    """The accounts made by address over the last window of seconds of the monotonic clock now(), at most most
    an address."""

    def __init__(self, most, window, now=time.monotonic):
        self.most, self.window = most, window
        self._now = now
        self._made = {}  # address -> deque of the times its accounts were made, oldest first

    def admit(self, address):
        """Whether address may make one more account now (counted when so)."""
        at = self._now()
        made = self._made.setdefault(address, collections.deque())
        while made and made[0] <= at - self.window:
            made.popleft()
        if len(made) >= self.most:
            return False
        made.append(at)
        return True

    def forget(self):
        self._made.clear()
