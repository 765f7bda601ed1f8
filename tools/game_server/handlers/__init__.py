"""The server's answers, one module per message family, each giving its routes (route.py).

A route says what a message id's body must parse as, what the connection
must have done first (verified its account, logged a character in), the
protocol's refusal for that message, and the function that answers it.
"""

from game_server.handlers import achievements, arena, boss_rush, login, player, pve, pvp, street_rush

FAMILIES = (login, player, pve, street_rush, boss_rush, achievements, pvp, arena)


def routes(schema):
    """Every route by message id."""
    table = {}
    for family in FAMILIES:
        table.update(family.routes(schema))
    return table
