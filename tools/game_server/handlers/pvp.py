"""PVP fight invitations and training-mode entries (matching is the battle family's).

An invitation reaches nobody, and accepting one finds it gone.
Training entries are bought for money, a few a day.
"""

import time

from game_server import pve_store
from game_server.handlers.route import PLAYING, Route

TRAINING_PRICE, TRAINING_DAILY_LIMIT, TRAINING_PER_PURCHASE = 10, 3, 5


def routes(schema):
    ids, match, pve = schema.ids, schema.match, schema.pve
    return {
        ids.INVITE_MATCH: Route(None, PLAYING, None, lambda session, _: []),
        ids.INVITE_PLAYER_BATTLE: Route(match.msg_inviteBattleReq, PLAYING, None, lambda session, _: []),
        ids.ACCEPT_INVITE_MATCH: Route(
            match.msg_AcceptInviteMatchReq, PLAYING,
            lambda: match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH), accept),
        ids.BUY_TRAINING_MODE_TIMES: Route(
            None, PLAYING, lambda: pve.msg_buyTrainingModeTimesRes(res=pve.msg_buyTrainingModeTimesRes.FAILED),
            buy_training),
    }


def accept(session, request):
    # No invitation is ever pending here, whoever the client names.
    match = session.schema.match
    return [(session.schema.ids.ACCEPT_INVITE_MATCH,
             match.msg_AcceptInviteMatchRes(res=match.msg_AcceptInviteMatchRes.ALREAD_MATCH))]


def buy_training(session, _):
    Res = session.schema.pve.msg_buyTrainingModeTimesRes
    store, number, now = pve_store.of(session.store), session.character_number, int(time.time())
    outcome = store.buy_entry(number, "training", TRAINING_PRICE, TRAINING_DAILY_LIMIT, now)
    if outcome == "limit":
        return [(session.schema.ids.BUY_TRAINING_MODE_TIMES, Res(res=Res.EXCEED_BUY_TIMES_LIMIT))]
    if outcome != "ok":
        return [(session.schema.ids.BUY_TRAINING_MODE_TIMES, Res(res=Res.FAILED))]
    times = TRAINING_PER_PURCHASE * store.bought_today(number, "training", now)
    return [(session.schema.ids.BUY_TRAINING_MODE_TIMES, Res(res=Res.OK, trainingModeTimes=times))]
