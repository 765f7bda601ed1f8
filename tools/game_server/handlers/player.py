"""The player's own records and the requests the client sends at the start of a session.

Only the logged-in character is ever read or written: no request names the
player it is about, except the detail look-up, which answers the public
record of each listed character and leaves out ids that name none.
"""

from game_server import clock, pve_store, store as store_module
from game_server.handlers import (activity, arena, elite, equipment, exchange, generals, leader, line_up, membership,
                                  pve, social, street_rush, tower, training)
from game_server.handlers.route import PLAYING, READ_OVER_ALL, Route

MAX_LOOKUPS = 50
# The guide's texts stored per character: the step, the modules open and the guides passed.
MAX_GUIDE_TEXT = 1024
# The modules of the game the guide's list may name, and the character level of those the level opens.
GUIDE_MODULES = frozenset((
    "MainTask", "DailyTask", "PVE", "PVP", "BagPanel", "CharacterSkill", "MallPanel", "SoldierPanel",
    "SoldierUpgrade", "SoldierTattoo", "SoldierMerge", "GeneralPanel", "GeneralAwaken", "Friend",
    "ManufacturePanel", "PVPFindOpponentMode", "PVPTutorialMode", "FashionPanel", "CardShopPanel", "SignInPanel",
    "GemEnchase", "DrawGeneralCard", "RankPanel", "RankSports", "TranscripCorpseMode", "TranscripGeneralBattleMode",
    "TranscripBossRushMode"))
MODULE_LEVELS = {"RankSports": 7, "PVPFindOpponentMode": 9, "PVPTutorialMode": 10, "TranscripCorpseMode": 10}
PRICE_SELL_FACTOR = 10


def routes(schema):
    ids, login = schema.ids, schema.login
    return {
        ids.GET_PLAYER_INFO: Route(None, PLAYING, None, player_info),
        ids.GET_PLAYER_USER_DATA: Route(None, PLAYING, None, user_data),
        ids.UPDATE_PLAYER_USER_DATA: Route(login.msg_playerUserData, PLAYING, None, update_user_data),
        ids.GET_NEWCOMER_GUIDE: Route(None, PLAYING, None, newcomer_guide),
        ids.UPDATE_NEWCOMER_GUIDE: Route(login.msg_newcomerGuide, PLAYING, None, update_newcomer_guide),
        ids.PRICE_FACTOR: Route(None, PLAYING, None, price_factor),
        # Up to MAX_LOOKUPS players' whole records: about a quarter of the ranking lists' work.
        ids.GET_PLAYER_DETAIL_INFO: Route(login.msg_getPlayerDetailInfoReq, PLAYING, None, player_details,
                                          READ_OVER_ALL // 4),
    }


def player_info(session, _):
    login = session.schema.login
    character = session.character()
    exchanges, purchases = exchange.counts_today(character)
    account = session.store.account(character["user_id"])
    user = login.UserDef(userId=str(account["user_id"]), username=account["username"], gender=character["gender"],
                         createTime=account["created"])
    last_sign_in, sign_ins = session.social.last_sign_in(character["number"], clock.now())
    record = login.CharDef(
        charId=store_module.char_id(character["number"]), charName=character["name"], charNumber=character["number"],
        userId=str(account["user_id"]), zoneId=character["zone_id"], gender=character["gender"],
        gold=character["gold"], money=character["money"], voucher=0, level=character["level"],
        curExp=character["exp"], nextLevelExp=store_module.next_level_exp(character["level"]),
        vipLevel=exchange.vip_level(session.store.db, character["number"]), prestige=character["prestige"],
        actionPower=character["action_power"], createTime=character["created"], lastSignInTime=last_sign_in,
        totalSignInTimes=sign_ins, lastRecoverActionPowerTime=character["last_power_recovery"],
        exchangeGoldTimes=exchanges, exchangeActionPowerTimes=purchases,
        rechargeTotalMoney=store_module.recharge_total(session.store.db, character["number"]),
        lastGainSevenDayPrizeTime=activity.last_login_day_claim(session.store.db, character["number"]))
    record.remainRankSportsTimes, record.buyRankSportsTimes = arena.challenges(
        session, character["number"], clock.now())
    record.rankSportsExp = arena.score(session)
    social.fill_record(record, session, clock.now())
    membership.fill_record(record, session.store.db, character["number"])
    pve.fill_record(record, session)
    tower.fill_record(record, session)
    street_rush.fill_record(record, session)
    elite.fill_record(record, session.store.db, character["number"], clock.now())
    training.fill_record(record, session.store.db, character["number"])
    for pos, aide in generals.character_aides(session.store.db, character["number"]).items():
        setattr(record, "adjutant%dIds" % pos, aide)
    record.gainedPveStarPrizeIds.extend(pve_store.of(session.store).gained_prizes(character["number"]))
    record.starLevel, record.currentUseSkillId, skills = leader.figures(session.store.db, character["number"])
    record.skills.extend(skills)
    for slot, innate in leader.innates(session.store.db, character["number"]).items():
        setattr(record, "star%dInnateAbilityId" % slot, innate)
    record.suitLevel = equipment.suit_level(session.store.db, character["number"], "")
    return [(session.schema.ids.GET_PLAYER_INFO, login.msg_playerInfo(user=user, char=record))]


def user_data_of(session, character):
    return session.schema.login.msg_playerUserData(forbidPush=bool(character["forbid_push"]),
                                                   forbidInviteBattle=bool(character["forbid_invite"]))


def user_data(session, _):
    return [(session.schema.ids.GET_PLAYER_USER_DATA, user_data_of(session, session.character()))]


def update_user_data(session, request):
    changes = {}
    if request.HasField("forbidPush"):
        changes["forbid_push"] = int(request.forbidPush)
    if request.HasField("forbidInviteBattle"):
        changes["forbid_invite"] = int(request.forbidInviteBattle)
    if changes:
        session.store.update_character(session.character_number, **changes)
    return [(session.schema.ids.UPDATE_PLAYER_USER_DATA, user_data_of(session, session.character()))]


def guide_of(session, character):
    return session.schema.login.msg_newcomerGuide(progress=character["guide_progress"],
                                                  param=character["guide_param"], guide=character["guide_done"])


def newcomer_guide(session, _):
    return [(session.schema.ids.GET_NEWCOMER_GUIDE, guide_of(session, session.character()))]


def update_newcomer_guide(session, request):
    """Stores what the tutorial proposes when it moves forward: a progress of digits not below the stored
    step, lists of names that keep every stored name, the module list of the game's modules that the
    character's level opens, each text at most MAX_GUIDE_TEXT characters. Anything else is refused whole: the
    reply then carries the stored state, which the client takes back."""
    fields = {"progress": "guide_progress", "param": "guide_param", "guide": "guide_done"}
    changes = {column: getattr(request, field) for field, column in fields.items() if request.HasField(field)}
    with session.store.db:
        character = session.character()
        if changes and _guide_moves_forward(character, changes):
            session.store.update_character(session.character_number, **changes)
            if "guide_progress" in changes:
                session.log("guide progress %s stored" % changes["guide_progress"])
        else:
            session.log("guide update refused: %r" % changes)
    return [(session.schema.ids.UPDATE_NEWCOMER_GUIDE, guide_of(session, session.character()))]


def _step_of(progress):
    """The guide step a progress text names, or None unless it is ASCII digits ("²" is a digit to str.isdigit
    that int() refuses)."""
    return int(progress) if progress.isascii() and progress.isdigit() else None


def _guide_moves_forward(character, changes):
    if any(len(text) > MAX_GUIDE_TEXT for text in changes.values()):
        return False
    progress = changes.get("guide_progress")
    if progress is not None:
        step = _step_of(progress)
        if step is None or step < (_step_of(character["guide_progress"]) or 0):
            return False
    if "guide_param" in changes and not _modules_open(changes["guide_param"], character["level"]):
        return False
    for column in ("guide_param", "guide_done"):
        if column in changes:
            kept = {name for name in character[column].split("|") if name}
            if not kept <= set(changes[column].split("|")):
                return False
    return True


def _modules_open(modules, level):
    """Whether every name of the module list is a module of the game that the character's level opens."""
    names = [name for name in modules.split("|") if name]
    return all(name in GUIDE_MODULES and level >= MODULE_LEVELS.get(name, 1) for name in names)


def price_factor(session, _):
    return [(session.schema.ids.PRICE_FACTOR, session.schema.goods.msg_priceFactor(priceSellFactor=PRICE_SELL_FACTOR))]


def player_details(session, request):
    reply_id = session.schema.ids.GET_PLAYER_DETAIL_INFO
    if len(request.charIds) > MAX_LOOKUPS:
        return [(reply_id, None)]
    login = session.schema.login
    reply = login.msg_getPlayerDetailInfoRes()
    for text in request.charIds:
        number = store_module.char_number(text)
        character = session.store.character(number) if number is not None else None
        if character is not None:
            # The power and line-up the rankings and the arena show of the player.
            power = line_up.fighting_power(session.store, number, character["level"])
            reply.infos.add(charId=text, charName=character["name"], gender=character["gender"],
                            level=character["level"], fightingPower=power,
                            vipLevel=exchange.vip_level(session.store.db, number),
                            battlePlayer=arena.battle_player(session, character))
    return [(reply_id, reply)]
