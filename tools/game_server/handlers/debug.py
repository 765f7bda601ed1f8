"""The protocol's debug requests, answered only by a server started with debug_requests (for tests and trials).

DEBUG_CREATE_GOODS puts goods of a shipped template in the bag and
DEBUG_CHANGE_FORTUNE sets the character's gold and money; the session
pushes what changed. The reply is an envelope of the id without body,
also when the server refuses (debug requests off, an unknown template, a
full bag, a negative figure).
"""

from game_server import inventory
from game_server.handlers import equipment
from game_server.handlers.route import PLAYING, Route


def routes(schema):
    ids, goods, login = schema.ids, schema.goods, schema.login
    return {
        ids.DEBUG_CREATE_GOODS: Route(goods.msg_debugCreateGoods, PLAYING, None, create_goods),
        ids.DEBUG_CHANGE_FORTUNE: Route(login.msg_debugChangeFortune, PLAYING, None, change_fortune),
    }


def create_goods(session, request):
    db = session.store.db
    if session.game.options.debug_requests and equipment.goods_template(request.templateId) is not None:
        with db:
            inventory.give(db, session.character_number, request.templateId, request.count)
    return [(session.schema.ids.DEBUG_CREATE_GOODS, None)]


def change_fortune(session, request):
    db = session.store.db
    figures = {name: getattr(request, name) for name in ("gold", "money") if request.HasField(name)}
    if session.game.options.debug_requests and all(value >= 0 for value in figures.values()):
        with db:
            for name, value in figures.items():
                db.execute("UPDATE characters SET %s = ? WHERE number = ?" % name, (value, session.character_number))
    return [(session.schema.ids.DEBUG_CHANGE_FORTUNE, None)]
