"""Battle formations: the line-up of every battle and the arena's defending squad.

A formation is kept per character and formation id (1 or 2). This server
hands out no generals, so a formation may name none: a save that names a
general, the same one twice, an unknown soldier kind or another formation id
is refused (not stored, no reply; the client stores its own at once and
awaits nothing). Until a character saves formation 1 it has a default one,
which its first story battle builds on.
"""

from game_server.handlers.route import PLAYING, Route

FORMATION_IDS = (1, 2)
SOLDIER_IDS = (0, 10001, 10002, 10003)
# What a character fights with until it saves formation 1 (its first story battle builds on it).
DEFAULT_FORMATION = (1, 10001)


def routes(schema):
    ids, battle = schema.ids, schema.battle
    return {
        ids.GET_BATTLE_FORMATION_CONFIGS: Route(None, PLAYING, None, formations),
        ids.SAVE_BATTLE_FORMATION_CONFIG: Route(battle.msg_saveCharacterBattleConfigReq, PLAYING, None, save),
    }


def formations_of(store, number):
    """The character's saved formations: their soldier kind by formation id."""
    rows = store.db.execute("SELECT formation, soldier FROM formations WHERE number = ? ORDER BY formation",
                            (number,))
    return {row["formation"]: row["soldier"] for row in rows}


def formations(session, _=None):
    battle = session.schema.battle
    reply = battle.msg_getBattleFormationConfigsRes()
    stored = formations_of(session.store, session.character_number)
    stored.setdefault(*DEFAULT_FORMATION)
    for formation, soldier in sorted(stored.items()):
        reply.configs.add(formationId=formation, warSoldierTemplateId=soldier, warGeneral1Id="",
                          warGeneral2Id="", warGeneral3Id="", warGeneral4Id="")
    return [(session.schema.ids.GET_BATTLE_FORMATION_CONFIGS, reply)]


def save(session, request):
    config = request.saveConfig
    generals = (config.warGeneral1Id, config.warGeneral2Id, config.warGeneral3Id, config.warGeneral4Id)
    if config.formationId not in FORMATION_IDS or config.warSoldierTemplateId not in SOLDIER_IDS or any(generals):
        return []
    db = session.store.db
    with db:
        db.execute("INSERT OR REPLACE INTO formations (number, formation, soldier) VALUES (?, ?, ?)",
                   (session.character_number, config.formationId, config.warSoldierTemplateId))
    return []
