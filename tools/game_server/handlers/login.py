"""Verify, login, character creation and random names.

A verify names an account and brings a token (one without either is
refused): the first verify of a user name makes the account with its token,
and a later one must bring the same token (another token is another player
asking for this one's account: refused). A login
names a listed zone; the account's character there logs in, and when there
is none the client is sent to character creation, whose acceptance is
followed by the login's reply. A login that brings a reconnect token other
than the character's last one is refused (another device has logged in
since), and an accepted login is followed by the pushes of sign-in, the
month card and the first seven days' prize records, then the payment of
the day's first-seven-day prize when one was due (handlers/first_seven_days.py).
A second connection's login of a character tells the first one
(LOGIN_IN_OTHER_PLACE).
"""

import asyncio
import random
import secrets
import unicodedata

from game_server import clock, pve_store, store as store_module, tables
from game_server.social_store import same_day
from game_server.handlers import activity as activity_family, first_seven_days, leader, membership
from game_server.handlers.route import ANYONE, VERIFIED, Later, Route

MAX_NAME_CHARACTERS = 7
# The tutorial's step once it is over, and the chapter and section of the guided first PVP match.
TUTORIAL_OVER_PROGRESS = 3
# The independent guides a player past the guides has passed: the VIP gift's (res/config/independent_guide.json).
PASSED_GUIDES = "vip_gift"
GUIDED_MATCH = (401, 1)
# The ids the server pushes after every accepted login, in this order: the
# sign-in configurations, the character's sign-ins and today's prize record,
# then its month card (opened at 0 for 0 days: it has none) and the days its
# first-seven-day prizes were paid on before this login; GAIN_SEVEN_DAYS_PRIZE
# follows them when the login paid the day's prize (or found the bag full for
# it). The tasks are not pushed: the client asks for them at login (CHARACTER_TASK), and a task that a
# battle's result accomplishes is pushed then (ACCOMPLISH_TASK, handlers/battle_start.py).
PUSHED_AFTER_LOGIN = ("SIGN_IN_CONFIGS", "SIGN_IN_RECORDS", "GAIN_SIGN_IN_PRIZE_RECORD", "OPEN_MONTH_CARD_VIP",
                      "SEVEN_DAYS_PRIZE_GAIN_RECORDS")
_SYLLABLES = {
    True: ("Ar", "Bo", "Ca", "Dun", "Ed", "Fen", "Gar", "Hal", "Ivo", "Jor", "Kel", "Lu", "Mar", "Nor"),
    False: ("Ada", "Bea", "Cia", "Dee", "Ela", "Fay", "Gia", "Ina", "Jo", "Kia", "Lia", "Mia", "Nia", "Ola"),
}


def routes(schema):
    ids, login = schema.ids, schema.login
    return {
        ids.VERIFY_USER: Route(login.msg_verifyUser, ANYONE, lambda: login.msg_verifyUserRes(ok=False), verify),
        ids.LOGIN: Route(login.msg_loginReq, VERIFIED,
                         lambda: login.msg_loginRes(code=login.msg_loginRes.FAILED), log_in),
        ids.CREATE_CHARACTER: Route(login.msg_createCharacterReq, VERIFIED,
                                    lambda: login.msg_createCharacterRes(code=login.msg_createCharacterRes.FAILED),
                                    create_character),
        ids.RANDOM_NAME: Route(login.msg_getRandomNameReq, VERIFIED, None, random_name),
    }


def verify(session, request):
    # An account made with an empty token would take any device's empty token.
    account = None
    if request.username and request.token:
        account = session.store.verify(request.username, request.token, lambda: may_make_account(session))
    if account is not None and request.reconnect and session.game.options.refused_reconnects > 0:
        session.game.options.refused_reconnects -= 1
        account = None
        session.log("verify %s: a reconnection refused on demand" % request.username)
    session.verified(account)
    session.log("verify %s: %s" % (request.username or "-", "ok" if account else "refused"))
    return [(session.schema.ids.VERIFY_USER, verify_reply(session.schema, request, account is not None))]


def may_make_account(session):
    """Whether the connection's address may make one more account now (admission.py); logged when not."""
    if session.game.new_accounts.admit(session.address):
        return True
    accounts = session.game.new_accounts
    session.log("verify: a new account refused: %s made %d within %g s, its bound" % (
        session.address, accounts.most, accounts.window))
    return False


def verify_reply(schema, request, ok):
    """The verify reply, naming the request's user and channel."""
    reply = schema.login.msg_verifyUserRes(ok=ok, username=request.username)
    if request.HasField("channel"):
        reply.channel = request.channel
    return reply


def log_in(session, request):
    login = session.schema.login
    if request.zoneId not in session.zone_ids:
        return [(session.schema.ids.LOGIN, login.msg_loginRes(code=login.msg_loginRes.FAILED))]
    character = session.store.character_in_zone(session.account["user_id"], request.zoneId)
    if character is None:
        session.creating_in(request.zoneId)
        session.log("login zone %d: no character yet" % request.zoneId)
        return [(session.schema.ids.LOGIN, login.msg_loginRes(code=login.msg_loginRes.CREATE_CHARACTER))]
    if request.reconnect_token and request.reconnect_token != character["reconnect_token"]:
        # A token another login has replaced: that device plays now, and this one must not knock it off.
        session.log("login zone %d: a stale reconnect token" % request.zoneId)
        return [(session.schema.ids.LOGIN, login.msg_loginRes(code=login.msg_loginRes.FAILED))]
    return logged_in(session, character)


def logged_in(session, character):
    """The login's OK, then what the server pushes unprompted after it (PUSHED_AFTER_LOGIN, in order)."""
    ids, sign_in, activity = session.schema.ids, session.schema.signIn, session.schema.activity
    number = character["number"]
    activity_family.record_login_day(session.store.db, number, clock.now())
    last, total = session.social.last_sign_in(number, clock.now())
    paid_before = first_seven_days.records(session.schema, session.store.db, number)
    payment = first_seven_days.pay_today(session, number)
    pushes = {
        "SIGN_IN_CONFIGS": sign_in.msg_signInConfigs(),
        "SIGN_IN_RECORDS": sign_in.msg_signInRecords(signInRecords=session.social.sign_in_records(number)),
        "GAIN_SIGN_IN_PRIZE_RECORD": sign_in.msg_gainSignInPrizeRecords(
            signInDays=total, isGained=last > 0 and same_day(last, clock.now()), gainTime=last),
        "OPEN_MONTH_CARD_VIP": membership.open_card_message(session, number),
        "SEVEN_DAYS_PRIZE_GAIN_RECORDS": paid_before,
    }
    paid = [] if payment is None else [(ids.GAIN_SEVEN_DAYS_PRIZE, activity.msg_gainSevenDaysPrizeRes(res=payment))]
    return [(ids.LOGIN, login_reply(session, character))] + [
        (getattr(ids, name), pushes[name]) for name in PUSHED_AFTER_LOGIN] + paid


def login_reply(session, character):
    """The login's OK for the character, with a fresh reconnect token."""
    token = secrets.token_hex(16)
    session.store.update_character(character["number"], reconnect_token=token)
    session.playing(character["number"])
    session.log("login zone %d: %s" % (character["zone_id"], character["name"]))
    return session.schema.login.msg_loginRes(
        code=session.schema.login.msg_loginRes.OK, serverId=str(character["zone_id"]), serverDomain=session.host,
        roleId=store_module.char_id(character["number"]), roleName=character["name"], serverTime=clock.now(),
        reconnect_token=token)


def valid_name(name):
    if not 0 < len(name) <= MAX_NAME_CHARACTERS or name != name.strip():
        return False
    return all(unicodedata.category(c)[0] not in "CZ" or c == " " for c in name)


def create_character(session, request):
    Res = session.schema.login.msg_createCharacterRes
    reply_id = session.schema.ids.CREATE_CHARACTER
    zone = session.creating_zone
    if zone is None:
        return [(reply_id, Res(code=Res.FAILED))]
    if not valid_name(request.charName):
        return [(reply_id, Res(code=Res.CHAR_NAME_WRONGFUL))]
    character = None
    if not session.store.name_taken(request.charName):
        character = session.store.create_character(session.account["user_id"], zone, request.charName,
                                                   request.gender)
    if character is None:
        return [(reply_id, Res(code=Res.CHAR_NAME_EXIST))]
    if session.game.options.new_character_level > 1 or session.game.options.new_character_exp > 0:
        with session.store.db:
            session.store.db.execute("UPDATE characters SET level = ?, exp = ? WHERE number = ?",
                                     (max(1, session.game.options.new_character_level),
                                      max(0, session.game.options.new_character_exp), character["number"]))
            store_module.settle_level(session.store.db, character["number"])
        character = session.store.character(character["number"])
    pass_first_sections(session, character["number"], session.game.options.new_character_passes)
    if session.game.options.new_character_skills:
        with session.store.db:
            leader.give_skills(session.store.db, character["number"], session.game.options.new_character_skills)
    if session.game.options.new_character_past_guides:
        pass_guides(session, character["number"])
        character = session.store.character(character["number"])
    session.log("created %s in zone %d" % (character["name"], zone))
    return [(reply_id, Res(code=Res.OK))] + logged_in(session, character)


def pass_first_sections(session, number, count):
    """The first count normal sections of the first chapter passed with three stars (for tests)."""
    if count <= 0:
        return
    sections = sorted((row["Section"], row["MapId"]) for row in tables.rows("pve_map.json")
                      if row.get("Chapter") == 1 and isinstance(row.get("Section"), int) and row["Section"] < 100)
    with session.store.db:
        for section, map_id in sections[:count]:
            pve_store.of(session.store).record_pass(number, map_id, 1, section, 3)


def pass_guides(session, number):
    """The tutorial over, its VIP gift shown and the guided first PVP match played, as a player who went through
    them (for tests)."""
    guided = next(row for row in tables.rows("pve_map.json")
                  if row.get("Chapter") == GUIDED_MATCH[0] and row.get("Section") == GUIDED_MATCH[1])
    with session.store.db:
        session.store.db.execute("UPDATE characters SET guide_progress = ?, guide_done = ? WHERE number = ?",
                                 (str(TUTORIAL_OVER_PROGRESS), PASSED_GUIDES, number))
        pve_store.of(session.store).record_pass(number, guided["MapId"], GUIDED_MATCH[0], GUIDED_MATCH[1], 3)


def random_name(session, request):
    pick = random.Random()
    for _ in range(20):
        name = "".join(pick.choice(_SYLLABLES[request.boy]) for _ in range(2))[:MAX_NAME_CHARACTERS]
        if not session.store.name_taken(name) and session.store.hold_name(name, id(session)):
            break
    replies = [(session.schema.ids.RANDOM_NAME, session.schema.login.msg_getRandomNameRes(randomName=name))]
    if session.game.options.random_name_delay > 0:
        return Later(asyncio.sleep(session.game.options.random_name_delay), lambda _: replies)
    return replies
