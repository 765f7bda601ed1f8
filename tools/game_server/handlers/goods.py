"""The bag: the character's goods as the client asks for them at log-in.

Handlers of other families give and take goods through inventory.py, and
the session pushes what changed.
"""

from game_server import inventory
from game_server.handlers.route import PLAYING, Route


def routes(schema):
    return {schema.ids.CHARACTER_GOODS_ITEMS: Route(None, PLAYING, None, bag)}


def bag(session, _):
    rows = inventory.items(session.store.db, session.character_number)
    return [(session.schema.ids.CHARACTER_GOODS_ITEMS, inventory.bag_message(session.schema, rows))]
