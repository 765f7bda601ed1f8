"""What a start of a battle the client computes alone must meet: its chapter's own mode and that mode's rules.

Each chapter of the PVE table is played in its own mode only. The story's
chapters (below 100) open section by section (pve.section_locked) within
the section's battles of the day; the newcomer's first fight (100-100) is
a story battle while the tutorial has not passed it; a mystery chapter
(101 to 199) starts while the server's mystery window is open (an hour from
its activation, until a battle of a chapter from 101 on starts); the corpse mode
(201) while a battle of the day is left, each section at the level of its
difficulty; chapter 301 is the boss rush's and the live seal's, never a
story's; of chapter 401 the guide's battle (section 1) is a story battle
until it is won, the others are training (ROBOT_SPORTS) within the day's
attempts; the tower (501) starts on the floor above the climb's. Every
section needs the character level its row names (NeedLevel), the modes the
level-open table names (the arena, the street rush) the level it gives
them, and the modes of the client's instance-mode chooser (the corpse mode,
the live seal, the tower, the street rush) the level the chooser opens them
at, so the street rush needs the higher of its two. A live seal start names
its difficulty (a section of chapter 301) in a message of its own
(battle_start): it needs that difficulty's level and an entry left. A
boss-rush start needs a run not over, no box waiting and a map of the
table (boss_rush.start_refusal).

A refusal is a sentence for the log; the client hears FAILED.
"""

import re

from game_server import clock, pve_store, tables
from game_server.handlers import arena, boss_rush, elite, pve, street_rush, tower, training

NEWCOMER_SECTION = (100, 100)
FIRST_FIGHT_PROGRESS = 1  # the tutorial's step once the first fight is over
MYSTERY_CHAPTERS = range(101, 200)
MYSTERY_WINDOW = 3600  # seconds a mystery battle stays open after its activation
LIVE_SEAL_CHAPTER = 301  # the boss rush's chapter too
BOSS_RUSH_CHAPTER = 301
TRAINING_CHAPTER = 401
GUIDE_SECTION = (TRAINING_CHAPTER, 1)  # the guided first PVP match, a story battle
# The character level each difficulty of the live seal (1 to 3) and of the corpse mode (1 to 5) needs, as
# their panels fix them.
LIVE_SEAL_LEVELS = (10, 25, 40)
CORPSE_LEVELS = (10, 20, 30, 40, 50)
# The level-open table's titles of the features the server opens by level.
ARENA, STREET_RUSH = "Arena", "Street rush"
# The character level at which the client's instance-mode chooser opens each mode it leads to: its cards stay grey
# and refuse a touch below it.
CORPSE_MODE, LIVE_SEAL, TOWER, STREET_RUSH_MODE = "corpse mode", "live seal", "tower", "street rush"
CHOOSER_LEVELS = {CORPSE_MODE: 12, LIVE_SEAL: 15, TOWER: 24, STREET_RUSH_MODE: 25}


def level_refusal(session, title):
    """Why the character's level does not open the level-open table's feature, or None."""
    needed, level = tables.level_open(title), session.character()["level"]
    return None if level >= needed else "%s opens at level %d, not %d" % (title.lower(), needed, level)


def chooser_refusal(session, mode):
    """Why the character's level does not open the chooser's mode, or None."""
    needed, level = CHOOSER_LEVELS[mode], session.character()["level"]
    return None if level >= needed else "the %s opens at level %d, not %d" % (mode, needed, level)


def tutorial_step(progress):
    """The step of a progress text as the client reads it: its leading digits, 0 without any."""
    digits = re.match(r"\d*", progress.strip()).group()
    return int(digits) if digits else 0


def mystery_open(character, now):
    """Whether the character's mystery battle is open: activated at most MYSTERY_WINDOW seconds ago and not
    entered since."""
    activated = character["mystery_activated"]
    return activated > 0 and 0 <= now - activated <= MYSTERY_WINDOW and character["mystery_entered"] <= activated


def _client_modes(battle):
    return (battle.STORY, battle.ROBOT_SPORTS, battle.RANK_SPORTS, battle.BOSS_RUSH, battle.LIVE,
            battle.STREET_RUSH)


def refusal(session, request):
    """Why the start cannot be, or None when it can."""
    battle = session.schema.battle
    if request.battleMode not in _client_modes(battle) or session.game.battles.of(session) is not None:
        return "not a mode of the client's own"
    if request.battleMode == battle.STORY:
        return _section_refusal(session, request) or _story_refusal(session, request.chapter, request.section)
    if request.battleMode == battle.ROBOT_SPORTS:
        return _section_refusal(session, request) or _training_refusal(session, request.chapter, request.section)
    if request.battleMode == battle.RANK_SPORTS:
        return level_refusal(session, ARENA) or _arena_refusal(session, request)
    if request.battleMode == battle.STREET_RUSH:
        return _street_rush_refusal(session, request)
    if request.battleMode == battle.LIVE:
        return _live_refusal(session, request)
    return boss_rush.start_refusal(session, {section for chapter, section in pve.SECTIONS
                                             if chapter == BOSS_RUSH_CHAPTER})


def _section_refusal(session, request):
    section = pve.SECTIONS.get((request.chapter, request.section))
    if section is None:
        return "no such section"
    level = session.character()["level"]
    if level < section.get("NeedLevel", 0):
        return "the section needs level %d, not %d" % (section["NeedLevel"], level)
    return None


def _story_refusal(session, chapter, section):
    number, now = session.character_number, clock.now()
    character = session.character()
    locked = pve.section_locked(session, chapter, section)
    if locked is not None:
        return locked
    limit = pve.SECTIONS[(chapter, section)].get("DailyMaxJoinCount", 0)
    if limit > 0 and pve_store.of(session.store).today_battles(number, chapter, section, now) >= limit:
        return "the section's battles of the day are used"
    if chapter < pve.FIRST_SPECIAL_CHAPTER:
        return None
    if (chapter, section) == NEWCOMER_SECTION:
        past = tutorial_step(character["guide_progress"]) >= FIRST_FIGHT_PROGRESS
        return "the first fight is over" if past else None
    if chapter in MYSTERY_CHAPTERS:
        return None if mystery_open(character, now) else "no mystery battle open"
    if chapter == pve.CORPSE_CHAPTER:
        return _corpse_refusal(session, section)
    if chapter == tower.CHAPTER:
        if section != tower.next_floor(session):
            return "not the tower's next floor"
        return chooser_refusal(session, TOWER)
    if (chapter, section) == GUIDE_SECTION:
        passed = pve_store.of(session.store).passed(number, chapter, section) is not None
        return "the guide's battle is won" if passed else None
    return "chapter %d is not a story's" % chapter


def _corpse_refusal(session, section):
    if pve.corpse_entries(session)[0] < 1:
        return "no corpse-mode battle left today"
    return chooser_refusal(session, CORPSE_MODE) or _difficulty_refusal(session, CORPSE_LEVELS, section)


def _difficulty_refusal(session, levels, difficulty):
    if not 1 <= difficulty <= len(levels):
        return "no difficulty %d" % difficulty
    level = session.character()["level"]
    needed = levels[difficulty - 1]
    return None if level >= needed else "difficulty %d needs level %d, not %d" % (difficulty, needed, level)


def _training_refusal(session, chapter, section):
    if chapter != TRAINING_CHAPTER or (chapter, section) == GUIDE_SECTION:
        return "not a training section"
    if training.remaining(session.store.db, session.character_number, clock.now()) < 1:
        return "no training attempt left today"
    return None


def _street_rush_refusal(session, request):
    if not request.HasField("streetRushBuildingPos") or request.streetRushBuildingPos != street_rush.next_building(
            session):
        return "not the street's next building"
    return level_refusal(session, STREET_RUSH) or chooser_refusal(session, STREET_RUSH_MODE)


def _arena_refusal(session, request):
    if arena.challenges(session, session.character_number, clock.now())[0] < 1:
        return "no arena challenge left today"
    return None


def _live_refusal(session, request):
    if elite.live_entries_left(session.store.db, session.character_number, clock.now()) < 1:
        return "no live seal entry left today"
    if not request.HasField("chapter") or request.chapter != LIVE_SEAL_CHAPTER:
        return "a live seal start names no difficulty of chapter %d" % LIVE_SEAL_CHAPTER
    return chooser_refusal(session, LIVE_SEAL) or _difficulty_refusal(session, LIVE_SEAL_LEVELS, request.section)
