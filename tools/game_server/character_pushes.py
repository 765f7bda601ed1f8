"""The pushes that tell a client its character's gold, money, level, experience, action power, prestige or
arena score changed.

Every change of these is the asking player's own (a sweep, a prize, a
purchase, a reset, a gift gained), so the session looks at its character
before each request and, once the handler has written, appends one push per
kind that changed after the replies: UPDATE_FORTUNE for gold and money,
UPDATE_CHAR_LEVEL for level and experience, UPDATE_ACTION_POWER,
UPDATE_PRESTIGE, UPDATE_RANK_SPORTS_EXP for the arena score (kept with the
arena place). No handler has to remember to tell, and a request that
changes nothing sends none.
"""

from game_server import store as store_module

WATCHED = ("gold", "money", "level", "exp", "action_power", "prestige")


def push_ids(schema):
    """The ids of the pushes this module sends."""
    ids = schema.ids
    return {ids.UPDATE_FORTUNE, ids.UPDATE_CHAR_LEVEL, ids.UPDATE_ACTION_POWER, ids.UPDATE_PRESTIGE,
            ids.UPDATE_RANK_SPORTS_EXP}


def look(store, number):
    """The watched figures of the character, or None when there is no such character."""
    row = store.character(number)
    if row is None:
        return None
    seen = {name: row[name] for name in WATCHED}
    # Not watched, but carried by each fortune update: the client takes one without it as no recharge.
    seen["recharge_total"] = store_module.recharge_total(store.db, number)
    arena = store.db.execute("SELECT score FROM arena WHERE number = ?", (number,)).fetchone()
    seen["arena_score"] = arena["score"] if arena is not None else None
    return seen


def pushes(schema, number, before, after):
    """The (id, message) pushes for what differs between two looks at character number."""
    if before is None or after is None:
        return []
    ids, login = schema.ids, schema.login
    changed = {name for name in WATCHED if before[name] != after[name]}
    out = []
    if changed & {"gold", "money"}:
        out.append((ids.UPDATE_FORTUNE, login.msg_updateFortune(gold=after["gold"], money=after["money"], voucher=0,
                                                                  rechargeTotalMoney=after["recharge_total"])))
    if changed & {"level", "exp"}:
        out.append((ids.UPDATE_CHAR_LEVEL, login.msg_updateCharLevel(
            charId=store_module.char_id(number), level=after["level"], curExp=after["exp"],
            nextLevelExp=store_module.next_level_exp(after["level"]))))
    if "action_power" in changed:
        out.append((ids.UPDATE_ACTION_POWER, login.msg_updateActionPower(actionPower=after["action_power"])))
    if "prestige" in changed:
        out.append((ids.UPDATE_PRESTIGE, login.msg_updatePrestige(prestige=after["prestige"])))
    # A score first seen (the arena row made by this request) is the one the record reports: no change.
    if before["arena_score"] is not None and before["arena_score"] != after["arena_score"]:
        out.append((ids.UPDATE_RANK_SPORTS_EXP, login.msg_updateRankSportsExp(rankSportsExp=after["arena_score"])))
    return out
