"""The soldiers' carvings: the carving types and templates of this server's stand-in tables, and each soldier's cells.

No shipped table holds carvings: the types and templates are the server's
(TYPES, TEMPLATES). CARVING_TYPES, which the client asks for once after its
login, is answered with the templates first (CARVING_TEMPLATES, which the
client never asks for and takes whenever it comes) and then the types.
Carving is not built here: every soldier of the character carries the cells
of SOLDIER_CELLS, one whose secret value is dormant and one whose secret
value is active, and SOLDIER_CARVINGS answers them for each soldier the
character holds.
"""

from game_server import store as store_module
from game_server.handlers.route import PLAYING, Route

# The protocol's AttributeType numbers of the attributes the stand-in carvings raise.
ATTACK, DEFENCE, CRIT_RATE, EVADE = 1, 2, 5, 7
# (type id, name, resource, open attribute, secret attribute).
TYPES = [(1, "Fang", "carving_fang", ATTACK, CRIT_RATE), (2, "Shell", "carving_shell", DEFENCE, EVADE)]
# (template id, name, type, level, colour (CarvingColor), open value's bounds, secret value's bounds).
TEMPLATES = [(101, "Fang of the scout", 1, 1, 2, (20, 40), (5, 15)),
             (201, "Shell of the guard", 2, 1, 3, (10, 30), (4, 12))]
# (cell, template, open value, secret value, whether the secret value counts).
SOLDIER_CELLS = [(1, 101, 30, 12, False), (2, 201, 24, 9, True)]


def routes(schema):
    ids, soldier = schema.ids, schema.soldier
    return {
        ids.CARVING_TYPES: Route(None, PLAYING, None, lambda session, _: [
            (ids.CARVING_TEMPLATES, templates(soldier)), (ids.CARVING_TYPES, types(soldier))]),
        ids.SOLDIER_CARVINGS: Route(None, PLAYING, None, soldier_carvings),
    }


def templates(soldier):
    reply = soldier.msg_carvingTemplates()
    for template_id, name, kind, level, colour, (open_min, open_max), (secret_min, secret_max) in TEMPLATES:
        reply.templates.add(templateId=template_id, name=name, type=kind, level=level, color=colour,
                            openAttributeMaxValue=open_max, openAttributeMinValue=open_min,
                            secretAttributeMaxValue=secret_max, secretAttributeMinValue=secret_min)
    return reply


def types(soldier):
    reply = soldier.msg_carvingTypes()
    for type_id, name, resource, open_attribute, secret_attribute in TYPES:
        reply.types.add(typeId=type_id, name=name, resource=resource, openAttributeId=open_attribute,
                        secretAttributeId=secret_attribute)
    return reply


def soldier_carvings(session, _):
    soldier = session.schema.soldier
    number = session.character_number
    reply = soldier.msg_soldierCarvings()
    for row in session.store.db.execute("SELECT soldier_id FROM soldiers WHERE number = ? ORDER BY soldier_id",
                                        (number,)):
        for pos, template_id, open_value, secret_value, secret_active in SOLDIER_CELLS:
            reply.carvings.add(soldierId=row["soldier_id"], charId=store_module.char_id(number), pos=pos,
                               status=soldier.OPEN, carvingTemplateId=template_id, openAttributeValue=open_value,
                               secretAttributeValue=secret_value, isSecretAttributeActive=secret_active)
    return [(session.schema.ids.SOLDIER_CARVINGS, reply)]
