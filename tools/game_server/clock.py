"""The server's clock, which decides the day of every daily record (sign-ins, activity claims).

By default it is the real time. With a clock file (the option --clock FILE),
the file's number, Unix seconds, is the time whenever the file holds one: the
clock stands still at it, and whoever rewrites the file (a test, an operator)
moves the server to another hour or day without waiting for it. A missing or
unreadable file reads as the real time. The operator interface pins the
clock the same way, without a file (pin()).
"""

import time

_file = None
_pinned = None

# When the local zone opened: the base of the activities counted in zone days.
ZONE_OPENED = 1767225600


def use_file(path):
    global _file
    _file = path


def pin(at):
    """Stands the clock still at the Unix seconds at (the operator's --clock-at), or lets it go (None)."""
    global _pinned
    _pinned = at


def now():
    """The server's time in Unix seconds."""
    if _pinned is not None:
        return _pinned
    if _file is not None:
        try:
            with open(_file) as text:
                return int(text.read().strip())
        except (OSError, ValueError):
            pass
    return int(time.time())


def month_of(at):
    """(year, month) of a time, in local time."""
    return time.localtime(at)[:2]
