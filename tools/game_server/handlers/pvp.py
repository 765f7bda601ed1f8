"""PVP fight invitations (matching is the battle family's; training attempts handlers/training.py's).

An invitation reaches nobody, and accepting one finds it gone.
"""

from game_server.handlers.route import PLAYING, Route


def routes(schema):
    ids, match = schema.ids, schema.match
    return {
        ids.INVITE_MATCH: Route(None, PLAYING, None, lambda session, _: []),
        ids.INVITE_PLAYER_BATTLE: Route(match.msg_inviteBattleReq, PLAYING, None, lambda session, _: []),
        ids.ACCEPT_INVITE_MATCH: Route(
            match.msg_AcceptInviteMatchReq, PLAYING,
            lambda: match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH), accept),
    }


def accept(session, request):
    # No invitation is ever pending here, whoever the client names.
    match = session.schema.match
    return [(session.schema.ids.ACCEPT_INVITE_MATCH,
             match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH))]
