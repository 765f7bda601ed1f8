"""The server's answers, one module per message family, each giving its routes (route.py).

A route says what a message id's body must parse as, what the connection
must have done first (verified its account, logged a character in), the
protocol's refusal for that message, and the function that answers it.
A family is added to FAMILIES; two families answering the same id stop the
server at start-up, naming both.
"""

from game_server.handlers import (achievements, activity, activity_list, arena, battle, battle_start, boss_rush,
                                  debug, draw_card, elite, equipment, exchange, fashion, formation, generals, goods,
                                  innate_hires, leader, login, mall, membership, own_messages, player, prize_mails, pve,
                                  pvp, recharge, social, startup, street_rush, tower, training)

FAMILIES = (login, player, social, activity, activity_list, pve, street_rush, boss_rush, achievements, pvp, arena,
            battle, battle_start, formation, exchange, goods, generals, innate_hires, leader, mall, recharge, membership, draw_card,
            equipment, fashion, elite, prize_mails, training, debug, startup, tower, own_messages)


class OverlappingRoutes(Exception):
    """Two families claim one message id."""


def routes(schema, families=FAMILIES):
    """Every route by message id."""
    table, owners = {}, {}
    for family in families:
        for msg_id, route in family.routes(schema).items():
            if msg_id in owners:
                raise OverlappingRoutes("message %d is answered by both %s and %s"
                                        % (msg_id, owners[msg_id].__name__, family.__name__))
            owners[msg_id] = family
            table[msg_id] = route
    return table
