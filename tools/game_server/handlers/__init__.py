"""The server's answers, one module per message family, each giving its routes (route.py).

A route says what a message id's body must parse as, what the connection
must have done first (verified its account, logged a character in), the
protocol's refusal for that message, and the function that answers it.
A family is added to FAMILIES; two families answering the same id stop the
server at start-up, naming both, and so does a module here that gives routes
but is not among the server's families (its messages would be answered with
an empty envelope, which a client reads as zeros).
"""

import importlib
import pkgutil

from game_server.handlers import (achievements, activity, activity_list, arena, battle, battle_start, boss_rush,
                                  carvings, debug, draw_card, elite, equipment, exchange, fashion, first_seven_days,
                                  formation, generals, goods, innate_hires, leader, login, mall, membership,
                                  own_messages, player, prize_mails, pve, pvp, recharge, social, startup, street_rush,
                                  tower, training)

FAMILIES = (login, player, social, activity, activity_list, pve, street_rush, boss_rush, achievements, pvp, arena,
            battle, battle_start, formation, exchange, goods, generals, innate_hires, leader, mall, recharge, membership, draw_card,
            equipment, fashion, elite, prize_mails, training, debug, startup, carvings, tower, own_messages,
            first_seven_days)


class OverlappingRoutes(Exception):
    """Two families claim one message id."""


class UnlistedFamily(Exception):
    """A module of handlers/ gives routes that the server's families leave out."""


def check_families(schema, families=FAMILIES):
    """Raises UnlistedFamily naming every module of this package that gives routes and is not among families."""
    left_out = []
    for found in pkgutil.iter_modules(__path__):
        module = importlib.import_module("%s.%s" % (__name__, found.name))
        if callable(getattr(module, "routes", None)) and module not in families:
            ids = sorted(module.routes(schema))
            left_out.append("%s (messages %s)" % (module.__name__, ", ".join(map(str, ids))))
    if left_out:
        raise UnlistedFamily("handler modules not in FAMILIES: %s" % "; ".join(left_out))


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
