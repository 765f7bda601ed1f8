"""PVP fight invitations (matching is the battle family's; training attempts handlers/training.py's).

A player of the find-opponent mode's level whose search found nobody may
invite: an open invitation (INVITE_MATCH) goes to every other player in
play and not in a battle, one naming a player (INVITE_PLAYER_BATTLE) to that
player alone, as an INVITE_MATCH push. It stays open while the inviter's
panel counts down, and until the inviter starts a battle or leaves; another
invitation of the inviter's while it is open is refused. A player it reaches
who accepts (ACCEPT_INVITE_MATCH naming the inviter) is paired with the
inviter at once: both get the match reply marked as an invitation's and the
battle's set-up, as after a search. An acceptance of an invitation that is
not open to the player, whose inviter is in a battle, or by a player below
the mode's level, is answered ALREAD_MATCH and pairs nobody.
"""

from game_server import store as store_module
from game_server.handlers import battle, line_up
from game_server.handlers.route import PLAYING, Route

# Seconds an invitation stays open: the inviter's waiting panel counts down ten.
INVITATION_SECONDS = 10.0


def routes(schema):
    ids, match = schema.ids, schema.match
    return {
        ids.INVITE_MATCH: Route(None, PLAYING, None, lambda session, _: invite(session, None)),
        ids.INVITE_PLAYER_BATTLE: Route(match.msg_inviteBattleReq, PLAYING, None, invite_player),
        ids.ACCEPT_INVITE_MATCH: Route(
            match.msg_AcceptInviteMatchReq, PLAYING,
            lambda: match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH), accept),
    }


def invite_player(session, request):
    number = store_module.char_number(request.inviteCharId)
    if number is None or number == session.character_number or session.sessions.of(number) is None:
        session.log("invitation of %r refused: nobody of that id in play" % request.inviteCharId)
        return []
    return invite(session, number)


def invite(session, number):
    """Opens the session's invitation to the character of the number (None: to everyone in play)."""
    battles = session.game.battles
    refusal = battle.below_find_opponent_level(session)
    if refusal is None and battles.of(session) is not None:
        refusal = "the inviter is in a battle"
    if refusal is not None:
        session.log("invitation refused: " + refusal)
        return []
    # One open at a time, so that a client repeating its invitation cannot flood everyone in play.
    if battles.invitations.is_open(session):
        session.log("invitation refused: the inviter's last one is still open")
        return []
    battles.cancel(session)
    battles.invitations.add(session, number, INVITATION_SECONDS)
    character = session.character()
    push = session.schema.match.msg_InviteMatchBro(
        fromCharId=store_module.char_id(session.character_number), fromCharName=character["name"],
        fromCharLevel=character["level"],
        fromCharFightingPower=line_up.fighting_power(session.store, session.character_number,
                                                     character["level"]),
        directInvite=number is not None)
    for other in [number] if number is not None else session.sessions.numbers():
        invited = session.sessions.of(other)
        if invited is not None and invited is not session and battles.of(invited) is None:
            invited.push(session.schema.ids.INVITE_MATCH, push)
    return []


def accept(session, request):
    match, battles = session.schema.match, session.game.battles
    inviter = battles.invitations.inviter(request.charId, session.character_number)
    if inviter is None or battles.of(inviter) is not None or battles.of(session) is not None \
            or battle.below_find_opponent_level(session) is not None:
        session.log("acceptance of %r's invitation refused: none open to this player" % request.charId)
        return [(session.schema.ids.ACCEPT_INVITE_MATCH,
                 match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH))]
    # The acceptance is answered before the match it makes.
    session.push(session.schema.ids.ACCEPT_INVITE_MATCH,
                 match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.OK))
    battles.pair([inviter, session], match.ONLINE_MODE, invited=True)
    return []
