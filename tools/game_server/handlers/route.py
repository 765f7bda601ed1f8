"""What a handler module declares for each message id it answers.

request: the body's message class, or None when the body is not read.
needs: what the connection must have done first (ANYONE, VERIFIED, PLAYING).
refusal: a function of no arguments giving the reply that refuses the
    request, or None when the refusal is an envelope of the id without body.
answer: function(session, request) -> [(message id, message or None), ...],
    the replies to the requesting connection, in order. To tell another
    logged-in player, it calls session.sessions.of(number).push(id, message).
    An answer that has to wait for work outside the server's loop (a
    program it runs) returns a Later instead: the session awaits its work
    beside the loop, answering other requests meanwhile, then calls
    then(result), on the loop, for the replies, when its connection still
    plays the character that asked.
cost: the bytes of its connection's budget (session.py) a request takes
    beyond its frame's, for an answer whose work on the server's loop is far
    above what a frame's bytes stand for (a read over every character); 0
    for the others.
"""

from collections import namedtuple

ANYONE, VERIFIED, PLAYING = "anyone", "verified", "playing"
# The cost of a read over every character (the ranking lists): its answer costs the server's loop tens of
# milliseconds, some hundred tiny frames' worth, so it takes a second of a connection's budget
# (session.BUDGET_RATE): one a second, four at once, where an honest client asks one as a view opens.
READ_OVER_ALL = 256 << 10

Route = namedtuple("Route", "request needs refusal answer cost", defaults=(0,))
Later = namedtuple("Later", "work then")


def failed(Res):
    """The refusal of a reply Res whose res field has a FAILED value."""
    return lambda: Res(res=Res.FAILED)
