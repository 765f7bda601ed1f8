"""The server's answers, one module per message family, each giving its routes.

A route says what a message id's body must parse as, what the connection
must have done first (verified its account, logged a character in), the
protocol's refusal for that message, and the function that answers it. A
function takes the session and the parsed request and returns the replies,
a list of (message id, message or None for an envelope without body).
"""

from collections import namedtuple

from game_server.handlers import login, player

# What a connection must have done before a message is answered.
ANYONE, VERIFIED, PLAYING = "anyone", "verified", "playing"

# request: the body's message class, or None when the body is not read.
# refusal: a function of no arguments giving the reply that refuses the
# request, or None when the refusal is an envelope of the id without body.
Route = namedtuple("Route", "request needs refusal answer")

FAMILIES = (login, player)


def routes(schema):
    """Every route by message id."""
    table = {}
    for family in FAMILIES:
        table.update(family.routes(schema, Route, (ANYONE, VERIFIED, PLAYING)))
    return table
