"""Battle formations: the line-up of every battle and the arena's defending squad; the war soldier.

A formation is kept per character and formation id (1 or 2), with its
soldier kind and up to four war generals of the character's own: a save
that names a general the character does not own, the same one twice, a
soldier kind of which the character holds no soldier (soldiers.py) or
another formation id, or a formation 1 naming a general who serves as an
aide (generals.py), is refused (not stored, no reply; the client stores its
own at once and awaits nothing). Until a character saves formation 1 it
has a default one, which its first story battle builds on; kind 0 names none.

CHARACTER_SOLDIERS answers the character's soldiers, formation 1's kind
marked as the war soldier. CHANGE_WAR_SOLDIER names one of the character's
soldiers by its id and makes its kind formation 1's soldier, its war
generals kept; an id the character does not hold is refused (FAILED) and
nothing changes.

The formations' answer comes with the character's fighting-power report
(FIGHTING_POWER, arena.fighting_power_report), which the client never asks
for: the figure the server ranks and matches the character by.
"""

from game_server import soldiers
from game_server.handlers import arena
from game_server.handlers import generals as generals_handlers
from game_server.handlers.route import PLAYING, Route

FORMATION_IDS = (1, 2)
STORY_FORMATION = 1
# What a character fights with until it saves formation 1 (its first story battle builds on it).
DEFAULT_FORMATION = (1, 10001)


def routes(schema):
    ids, battle = schema.ids, schema.battle
    return {
        ids.GET_BATTLE_FORMATION_CONFIGS: Route(None, PLAYING, None, formations),
        ids.SAVE_BATTLE_FORMATION_CONFIG: Route(battle.msg_saveCharacterBattleConfigReq, PLAYING, None, save),
        ids.CHARACTER_SOLDIERS: Route(None, PLAYING, None, character_soldiers),
        ids.CHANGE_WAR_SOLDIER: Route(schema.soldier.msg_changeWarSoldierReq, PLAYING,
                                      lambda: schema.soldier.msg_changeWarSoldierRes(
                                          res=schema.soldier.msg_changeWarSoldierRes.FAILED),
                                      change_war_soldier),
    }


def soldier_unlocked(db, number, template_id):
    """Whether the character may fight with the soldier kind (0: none named)."""
    return template_id == 0 or soldiers.owns_kind(db, number, template_id)


def war_soldier(store, number):
    """Formation 1's soldier kind, the default one until the character saves it."""
    return formations_of(store, number).get(STORY_FORMATION, DEFAULT_FORMATION[1])


def formations_of(store, number):
    """The character's saved formations: their soldier kind by formation id."""
    rows = store.db.execute("SELECT formation, soldier FROM formations WHERE number = ? ORDER BY formation",
                            (number,))
    return {row["formation"]: row["soldier"] for row in rows}


def war_generals(store, number, formation):
    """The four war general ids of a saved formation, by slot ('' for an empty one)."""
    slots = ["", "", "", ""]
    for row in store.db.execute("SELECT slot, general FROM formation_generals WHERE number = ? AND formation = ?",
                                (number, formation)):
        slots[row["slot"] - 1] = row["general"]
    return slots


def _may_fight(db, number, formation, general):
    """Whether the general id is the character's own and, for the battle formation, serves as no aide."""
    row = generals_handlers.owned(db, number, general)
    return row is not None and not (formation == STORY_FORMATION and generals_handlers.serves_as_aide(db, number, row))


def formations(session, _=None):
    battle = session.schema.battle
    reply = battle.msg_getBattleFormationConfigsRes()
    number = session.character_number
    stored = formations_of(session.store, number)
    stored.setdefault(*DEFAULT_FORMATION)
    for formation, soldier in sorted(stored.items()):
        ids = war_generals(session.store, number, formation)
        reply.configs.add(formationId=formation, warSoldierTemplateId=soldier, warGeneral1Id=ids[0],
                          warGeneral2Id=ids[1], warGeneral3Id=ids[2], warGeneral4Id=ids[3])
    return [(session.schema.ids.GET_BATTLE_FORMATION_CONFIGS, reply), arena.fighting_power_report(session)]


def save(session, request):
    config = request.saveConfig
    generals = (config.warGeneral1Id, config.warGeneral2Id, config.warGeneral3Id, config.warGeneral4Id)
    named = [general for general in generals if general]
    db, number = session.store.db, session.character_number
    with db:
        if (config.formationId not in FORMATION_IDS or not soldier_unlocked(db, number, config.warSoldierTemplateId)
                or len(set(named)) != len(named)
                or not all(_may_fight(db, number, config.formationId, general) for general in named)):
            return []
        db.execute("INSERT OR REPLACE INTO formations (number, formation, soldier) VALUES (?, ?, ?)",
                   (number, config.formationId, config.warSoldierTemplateId))
        db.execute("DELETE FROM formation_generals WHERE number = ? AND formation = ?", (number, config.formationId))
        db.executemany("INSERT INTO formation_generals (number, formation, slot, general) VALUES (?, ?, ?, ?)",
                       [(number, config.formationId, slot, general)
                        for slot, general in enumerate(generals, 1) if general])
    return []


def character_soldiers(session, _):
    db, number = session.store.db, session.character_number
    with db:
        soldiers.grant(db, number)
    reply = soldiers.add_to(session.schema.soldier.msg_characterSoldiers(), db, number,
                            war_soldier(session.store, number))
    return [(session.schema.ids.CHARACTER_SOLDIERS, reply)]


def change_war_soldier(session, request):
    Res = session.schema.soldier.msg_changeWarSoldierRes
    db, number = session.store.db, session.character_number
    with db:
        template_id = soldiers.kind_of(db, number, request.soldierId)
        if template_id is not None:
            # A formation 1 not yet saved keeps no generals: only its soldier is stored.
            db.execute("INSERT OR REPLACE INTO formations (number, formation, soldier) VALUES (?, ?, ?)",
                       (number, STORY_FORMATION, template_id))
    reply = Res(res=Res.OK, warSoldierId=request.soldierId) if template_id is not None else Res(res=Res.FAILED)
    return [(session.schema.ids.CHANGE_WAR_SOLDIER, reply)]
