"""This game's own messages that complete the game's (replay.proto): kept with the connection until the
message they come before takes them.

A client sends the arena opponent, or the street-rush defender and the
soldier it leads against him (OWN_BATTLE_OPPONENT), and the live seal's
difficulty (OWN_BATTLE_SECTION) before its START_BATTLE, the record of a
battle it computed alone (OWN_BATTLE_RECORD)
before its PLAYER_REPORT_BATTLE_RESULT and a present's gift good
(OWN_FRIEND_GIFT) before its FRIEND_GREETING. Each is kept, the last one of
its kind, for the connection's next message of the game's that takes it;
none is answered. What a connection keeps is so bounded: one of each of the
four kinds, each within its body's bound (session.body_bound).
"""

from game_server.handlers.route import PLAYING, Route


def routes(schema):
    own = schema.replay
    return {
        own.OWN_BATTLE_OPPONENT: Route(own.msg_BattleOpponent, PLAYING, None, _keep),
        own.OWN_BATTLE_SECTION: Route(own.msg_BattleSection, PLAYING, None, _keep),
        own.OWN_BATTLE_RECORD: Route(own.msg_BattleRecord, PLAYING, None, _keep),
        own.OWN_FRIEND_GIFT: Route(own.msg_FriendGift, PLAYING, None, _keep),
    }


def _keep(session, request):
    session.own_messages[type(request).DESCRIPTOR.name] = request
    return []


def take(session, message_type):
    """The connection's kept message of that type (a class of replay.proto), which it keeps no more; None
    without one."""
    return session.own_messages.pop(message_type.DESCRIPTOR.name, None)
