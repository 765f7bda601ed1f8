"""The players' file's one schema: every table of the server, made and changed by numbered steps.

MIGRATIONS[0] takes an empty file to version 1, MIGRATIONS[1] version 1 to
version 2, and so on; the file's version is PRAGMA user_version. A fresh
file and an old one run the same steps, the fresh one from the first: no
store or handler makes a table of its own, so a step that changes a table
finds it on every file. A new table or a changed one is a step appended
here; a step that shipped is never edited.

The first two steps write CREATE TABLE IF NOT EXISTS: files of the server
before versions (at version 0, with the first three tables) and of the
first version (whose other tables were made on first use, some or none)
then end with the same tables as a fresh one.
"""

import sqlite3

MIGRATIONS = [
    # 1: the accounts, their characters and the client's reports.
    """
    CREATE TABLE IF NOT EXISTS accounts (
        user_id   INTEGER PRIMARY KEY,
        username  TEXT NOT NULL UNIQUE,
        token     TEXT NOT NULL,
        gender    INTEGER NOT NULL DEFAULT 1,
        created   TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS characters (
        number          INTEGER PRIMARY KEY,
        user_id         INTEGER NOT NULL REFERENCES accounts(user_id),
        zone_id         INTEGER NOT NULL,
        name            TEXT NOT NULL UNIQUE,
        gender          INTEGER NOT NULL,
        level           INTEGER NOT NULL DEFAULT 1,
        exp             INTEGER NOT NULL DEFAULT 0,
        gold            INTEGER NOT NULL DEFAULT 1000,
        money           INTEGER NOT NULL DEFAULT 100,
        action_power    INTEGER NOT NULL DEFAULT 60,
        forbid_push     INTEGER NOT NULL DEFAULT 0,
        forbid_invite   INTEGER NOT NULL DEFAULT 0,
        guide_progress  TEXT NOT NULL DEFAULT '',
        guide_param     TEXT NOT NULL DEFAULT '',
        guide_done      TEXT NOT NULL DEFAULT '',
        reconnect_token TEXT NOT NULL DEFAULT '',
        created         TEXT NOT NULL,
        UNIQUE (user_id, zone_id)
    );
    CREATE TABLE IF NOT EXISTS client_reports (
        number    INTEGER PRIMARY KEY,
        path      TEXT NOT NULL,
        body      BLOB NOT NULL,
        received  TEXT NOT NULL
    );
    """,
    # 2: the tables of the chapters, the social side and the modes.
    """
    CREATE TABLE IF NOT EXISTS pve_passes (
        number   INTEGER NOT NULL REFERENCES characters(number),
        map_id   INTEGER NOT NULL,
        chapter  INTEGER NOT NULL,
        section  INTEGER NOT NULL,
        times    INTEGER NOT NULL DEFAULT 1,
        stars    INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (number, chapter, section)
    );
    CREATE TABLE IF NOT EXISTS pve_battles (
        number        INTEGER NOT NULL REFERENCES characters(number),
        map_id        INTEGER NOT NULL,
        chapter       INTEGER NOT NULL,
        section       INTEGER NOT NULL,
        battles       INTEGER NOT NULL DEFAULT 0,
        last_battle   INTEGER NOT NULL DEFAULT 0,
        resets        INTEGER NOT NULL DEFAULT 0,
        last_reset    INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (number, chapter, section)
    );
    CREATE TABLE IF NOT EXISTS pve_shop_items (
        number       INTEGER NOT NULL REFERENCES characters(number),
        slot         INTEGER NOT NULL,
        template_id  INTEGER NOT NULL,
        count        INTEGER NOT NULL,
        gold_price   INTEGER NOT NULL,
        money_price  INTEGER NOT NULL,
        sold         INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (number, slot)
    );
    CREATE TABLE IF NOT EXISTS pve_star_prizes (
        number    INTEGER NOT NULL REFERENCES characters(number),
        prize_id  INTEGER NOT NULL,
        PRIMARY KEY (number, prize_id)
    );
    CREATE TABLE IF NOT EXISTS pve_purchases (
        number  INTEGER NOT NULL REFERENCES characters(number),
        kind    TEXT NOT NULL,
        count   INTEGER NOT NULL DEFAULT 0,
        last    INTEGER NOT NULL DEFAULT 0,
        PRIMARY KEY (number, kind)
    );
    CREATE TABLE IF NOT EXISTS friends (
        owner   INTEGER NOT NULL,
        friend  INTEGER NOT NULL,
        PRIMARY KEY (owner, friend)
    );
    CREATE TABLE IF NOT EXISTS friend_requests (
        sender    INTEGER NOT NULL,
        receiver  INTEGER NOT NULL,
        PRIMARY KEY (sender, receiver)
    );
    CREATE TABLE IF NOT EXISTS gifts (
        sender    INTEGER NOT NULL,
        receiver  INTEGER NOT NULL,
        power     INTEGER NOT NULL,
        time      INTEGER NOT NULL,
        gained    INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE IF NOT EXISTS greetings (
        sender    INTEGER NOT NULL,
        receiver  INTEGER NOT NULL,
        time      INTEGER NOT NULL
    );
    CREATE TABLE IF NOT EXISTS sign_ins (
        number  INTEGER PRIMARY KEY,
        last    INTEGER NOT NULL,
        total   INTEGER NOT NULL
    );
    CREATE TABLE IF NOT EXISTS sign_in_records (
        number  INTEGER NOT NULL,
        time    INTEGER NOT NULL
    );
    -- A file of before the records kept only the last sign-in: it is the first record.
    INSERT INTO sign_in_records (number, time)
        SELECT number, last FROM sign_ins WHERE number NOT IN (SELECT number FROM sign_in_records);
    CREATE TABLE IF NOT EXISTS signatures (
        number  INTEGER PRIMARY KEY,
        text    TEXT NOT NULL
    );
    CREATE TABLE IF NOT EXISTS formations (
        number    INTEGER NOT NULL REFERENCES characters(number),
        formation INTEGER NOT NULL,
        soldier   INTEGER NOT NULL,
        PRIMARY KEY (number, formation)
    );
    CREATE TABLE IF NOT EXISTS arena (
        number   INTEGER PRIMARY KEY REFERENCES characters(number),
        rank     INTEGER NOT NULL UNIQUE,
        score    INTEGER NOT NULL DEFAULT 0,
        honour   INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE IF NOT EXISTS arena_sold (
        number   INTEGER NOT NULL REFERENCES characters(number),
        shop     TEXT NOT NULL,
        item_id  INTEGER NOT NULL,
        PRIMARY KEY (number, shop, item_id)
    );
    CREATE TABLE IF NOT EXISTS achievements (
        number  INTEGER NOT NULL REFERENCES characters(number),
        type    INTEGER NOT NULL,
        value   INTEGER NOT NULL,
        PRIMARY KEY (number, type)
    );
    CREATE TABLE IF NOT EXISTS boss_rush (
        number         INTEGER PRIMARY KEY REFERENCES characters(number),
        map            INTEGER NOT NULL DEFAULT 1,
        boss_soldiers  INTEGER NOT NULL DEFAULT 0,
        soldier_id     TEXT NOT NULL DEFAULT '',
        box            INTEGER NOT NULL DEFAULT 0,
        tickets        INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE IF NOT EXISTS boss_rush_sold (
        number    INTEGER NOT NULL REFERENCES characters(number),
        goods_id  INTEGER NOT NULL,
        PRIMARY KEY (number, goods_id)
    );
    CREATE TABLE IF NOT EXISTS street_rush (
        number     INTEGER NOT NULL REFERENCES characters(number),
        pos        INTEGER NOT NULL,
        passed     INTEGER NOT NULL DEFAULT 0,
        gained     INTEGER NOT NULL DEFAULT 0,
        garrison   TEXT NOT NULL DEFAULT '',
        PRIMARY KEY (number, pos)
    );
    """,
    # 3: every battle the server hands an id to, and its result once reported (ids never repeat);
    # the day's exchanges of money and the action power's last recovery.
    """
    CREATE TABLE battles (
        battle_id  INTEGER PRIMARY KEY AUTOINCREMENT,
        number     INTEGER,
        mode       INTEGER NOT NULL,
        chapter    INTEGER,
        section    INTEGER,
        building   INTEGER,
        started    INTEGER NOT NULL,
        result     INTEGER,
        claimed    INTEGER NOT NULL DEFAULT 0
    );
    ALTER TABLE characters ADD COLUMN gold_exchanges INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE characters ADD COLUMN last_gold_exchange INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE characters ADD COLUMN power_purchases INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE characters ADD COLUMN last_power_purchase INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE characters ADD COLUMN last_power_recovery INTEGER NOT NULL DEFAULT 0;
    """,
    # 4: the characters' goods (inventory.py); an item's number is its id and is never reused.
    """
    CREATE TABLE goods_items (
        item         INTEGER PRIMARY KEY AUTOINCREMENT,
        number       INTEGER NOT NULL REFERENCES characters(number),
        template_id  INTEGER NOT NULL,
        count        INTEGER NOT NULL CHECK (count > 0)
    );
    CREATE INDEX goods_items_of ON goods_items (number, template_id);
    """,
    # 5: the activity centre's prizes and the task prizes each character claimed, with the time of the last claim.
    """
    CREATE TABLE activity_claims (
        number       INTEGER NOT NULL REFERENCES characters(number),
        activity_id  INTEGER NOT NULL,
        claimed      INTEGER NOT NULL,
        PRIMARY KEY (number, activity_id)
    );
    CREATE TABLE task_claims (
        number        INTEGER NOT NULL REFERENCES characters(number),
        task_item_id  INTEGER NOT NULL,
        claimed       INTEGER NOT NULL,
        PRIMARY KEY (number, task_item_id)
    );
    """,
    # 6: the shop: the mall's buy records, the recharge orders (paid once the store's side confirms) and the
    # card draws' record.
    """
    CREATE TABLE buy_records (
        number       INTEGER NOT NULL REFERENCES characters(number),
        template_id  INTEGER NOT NULL,
        count        INTEGER NOT NULL,
        last_buy     INTEGER NOT NULL,
        PRIMARY KEY (number, template_id)
    );
    CREATE TABLE recharge_orders (
        id       INTEGER PRIMARY KEY AUTOINCREMENT,
        number   INTEGER NOT NULL REFERENCES characters(number),
        level    INTEGER NOT NULL,
        money    INTEGER NOT NULL,
        created  INTEGER NOT NULL,
        paid     INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE draw_records (
        number              INTEGER PRIMARY KEY REFERENCES characters(number),
        last_free_normal    INTEGER NOT NULL,
        free_normal_today   INTEGER NOT NULL,
        last_free_advanced  INTEGER NOT NULL,
        advanced_drawn      INTEGER NOT NULL
    );
    """,
    # 7: the characters' generals: each owned general, its aides (owner '' is the character) and what hired its
    # innate abilities; a character's starting set is given once (general_starts).
    """
    CREATE TABLE generals (
        general      INTEGER PRIMARY KEY AUTOINCREMENT,
        number       INTEGER NOT NULL REFERENCES characters(number),
        template_id  INTEGER NOT NULL,
        level        INTEGER NOT NULL DEFAULT 1,
        exp          INTEGER NOT NULL DEFAULT 0,
        skill_id     INTEGER NOT NULL,
        star         INTEGER NOT NULL DEFAULT 0,
        UNIQUE (number, template_id)
    );
    CREATE TABLE general_aides (
        number  INTEGER NOT NULL REFERENCES characters(number),
        owner   TEXT NOT NULL,
        pos     INTEGER NOT NULL CHECK (pos BETWEEN 1 AND 5),
        aide    INTEGER NOT NULL REFERENCES generals(general),
        PRIMARY KEY (number, owner, pos),
        UNIQUE (number, aide)
    );
    CREATE TABLE general_talents (
        general    INTEGER NOT NULL REFERENCES generals(general),
        slot       INTEGER NOT NULL CHECK (slot BETWEEN 1 AND 5),
        talent_id  INTEGER NOT NULL,
        hire_time  INTEGER NOT NULL,
        PRIMARY KEY (general, slot)
    );
    CREATE TABLE general_starts (
        number  INTEGER PRIMARY KEY REFERENCES characters(number)
    );
    """,
    # 8: the characters' equipment (handlers/equipment.py): pieces worn by the leader (general_id '', the
    # piece of a worn fashion item) or by a general, the gems set in their holes, and the worn fashions.
    """
    CREATE TABLE equip_pieces (
        piece             INTEGER PRIMARY KEY AUTOINCREMENT,
        number            INTEGER NOT NULL REFERENCES characters(number),
        general_id        TEXT NOT NULL DEFAULT '',
        item              INTEGER,
        equip_id          INTEGER NOT NULL DEFAULT 0,
        strengthen_level  INTEGER NOT NULL DEFAULT 0,
        quality           INTEGER NOT NULL DEFAULT 0,
        UNIQUE (number, item)
    );
    CREATE TABLE equip_gems (
        piece  INTEGER NOT NULL REFERENCES equip_pieces(piece),
        pos    INTEGER NOT NULL,
        item   INTEGER NOT NULL,
        PRIMARY KEY (piece, pos)
    );
    CREATE INDEX equip_gems_of ON equip_gems (item);
    CREATE TABLE worn_fashions (
        number  INTEGER NOT NULL REFERENCES characters(number),
        slot    TEXT NOT NULL,
        item    INTEGER NOT NULL,
        PRIMARY KEY (number, slot)
    );
    """,
    # 9: the arena's challenges (handlers/arena.py): those used on the day of the last one, and the fights
    # each challenge ended in, both sides' places after it.
    """
    CREATE TABLE arena_challenges (
        number  INTEGER PRIMARY KEY REFERENCES characters(number),
        used    INTEGER NOT NULL,
        last    INTEGER NOT NULL
    );
    CREATE TABLE arena_fights (
        battle_id  INTEGER PRIMARY KEY,
        winner     INTEGER NOT NULL REFERENCES characters(number),
        loser      INTEGER NOT NULL REFERENCES characters(number),
        winner_rank INTEGER NOT NULL,
        loser_rank  INTEGER NOT NULL,
        time       INTEGER NOT NULL
    );
    """,
    # 10: the activities' memberships (the month card's start, length and last prize; the life-long membership
    # and its last prize), the store orders that open them, the local dates each character logged in on, and
    # the mobile number each phone-data gift goes to, and the activity list's claims.
    """
    CREATE TABLE memberships (
        number             INTEGER PRIMARY KEY REFERENCES characters(number),
        card_start         INTEGER NOT NULL DEFAULT 0,
        card_days          INTEGER NOT NULL DEFAULT 0,
        card_last_prize    INTEGER NOT NULL DEFAULT 0,
        card_money_sum     INTEGER NOT NULL DEFAULT 0,
        life_long          INTEGER NOT NULL DEFAULT 0,
        life_long_prize    INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE membership_orders (
        id       INTEGER PRIMARY KEY AUTOINCREMENT,
        number   INTEGER NOT NULL REFERENCES characters(number),
        product  TEXT NOT NULL,
        created  INTEGER NOT NULL,
        paid     INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE login_days (
        number  INTEGER NOT NULL REFERENCES characters(number),
        day     TEXT NOT NULL,
        PRIMARY KEY (number, day)
    );
    CREATE TABLE player_activities (
        number       INTEGER NOT NULL REFERENCES characters(number),
        template_id  INTEGER NOT NULL,
        claimed      INTEGER NOT NULL,
        PRIMARY KEY (number, template_id)
    );
    CREATE TABLE phone_prizes (
        number   INTEGER PRIMARY KEY REFERENCES characters(number),
        phone    TEXT NOT NULL,
        claimed  INTEGER NOT NULL
    );
    """,
    # 11: the leader's own general figures (handlers/leader.py): its star, its war skill and its skills by slot;
    # the generals a saved formation fights with, by slot (handlers/formation.py).
    """
    CREATE TABLE formation_generals (
        number     INTEGER NOT NULL REFERENCES characters(number),
        formation  INTEGER NOT NULL,
        slot       INTEGER NOT NULL,
        general    TEXT NOT NULL,
        PRIMARY KEY (number, formation, slot)
    );
    CREATE TABLE leader_stars (
        number     INTEGER PRIMARY KEY REFERENCES characters(number),
        star       INTEGER NOT NULL DEFAULT 0,
        war_skill  INTEGER NOT NULL
    );
    CREATE TABLE leader_skills (
        number    INTEGER NOT NULL REFERENCES characters(number),
        slot      INTEGER NOT NULL,
        skill_id  INTEGER NOT NULL,
        PRIMARY KEY (number, slot)
    );
    """,
    # 12: the climbing tower's current floor of each character (handlers/tower.py).
    """
    CREATE TABLE pve_tower (
        number  INTEGER PRIMARY KEY REFERENCES characters(number),
        floor   INTEGER NOT NULL DEFAULT 0
    );
    """,
    # 13: the greetings each player gave, kept after their receivers collect them: the days' limits count them.
    """
    CREATE TABLE IF NOT EXISTS greetings_given (
        sender    INTEGER NOT NULL,
        receiver  INTEGER NOT NULL,
        time      INTEGER NOT NULL
    );
    """,
    # 14: the leader's innate abilities by slot (handlers/leader.py), which a refresh exchanges.
    """
    CREATE TABLE leader_innates (
        number     INTEGER NOT NULL REFERENCES characters(number),
        slot       INTEGER NOT NULL,
        innate_id  INTEGER NOT NULL,
        PRIMARY KEY (number, slot)
    );
    """,
    # 15: the elite season (handlers/elite.py): score, honour and the day's entries, the honour shop's items
    # sold by offer hour, and the live seal's entries bought and used on their last days.
    """
    CREATE TABLE elite (
        number        INTEGER PRIMARY KEY REFERENCES characters(number),
        score         INTEGER NOT NULL DEFAULT 0,
        honour        INTEGER NOT NULL DEFAULT 0,
        entries_used  INTEGER NOT NULL DEFAULT 0,
        entries_last  INTEGER NOT NULL DEFAULT 0
    );
    CREATE TABLE elite_sold (
        number   INTEGER NOT NULL REFERENCES characters(number),
        hour     INTEGER NOT NULL,
        item_id  INTEGER NOT NULL,
        PRIMARY KEY (number, hour, item_id)
    );
    CREATE TABLE live_seal_entries (
        number       INTEGER PRIMARY KEY REFERENCES characters(number),
        bought       INTEGER NOT NULL DEFAULT 0,
        bought_last  INTEGER NOT NULL DEFAULT 0,
        used         INTEGER NOT NULL DEFAULT 0,
        used_last    INTEGER NOT NULL DEFAULT 0
    );
    """,
    # 16: the suit levels of the leader (general_id '') and the generals (handlers/equipment.py), stored when a
    # quality step changes them.
    """
    CREATE TABLE suit_levels (
        number      INTEGER NOT NULL REFERENCES characters(number),
        general_id  TEXT NOT NULL,
        level       INTEGER NOT NULL,
        PRIMARY KEY (number, general_id)
    );
    """,
    # 17: prize mails, the gift codes of the server's setting and their redemptions (handlers/prize_mails.py);
    # the training attempts of each character's date (handlers/training.py).
    """
    CREATE TABLE prize_mails (
        id         INTEGER PRIMARY KEY AUTOINCREMENT,
        number     INTEGER NOT NULL REFERENCES characters(number),
        title      TEXT NOT NULL,
        content    TEXT NOT NULL,
        from_name  TEXT NOT NULL,
        prize      TEXT NOT NULL,
        prize_id   INTEGER,
        sent       INTEGER NOT NULL,
        is_read    INTEGER NOT NULL DEFAULT 0,
        gained     INTEGER NOT NULL DEFAULT 0
    );
    CREATE INDEX prize_mails_of ON prize_mails (number, gained);
    CREATE TABLE gift_codes (
        code       TEXT PRIMARY KEY,
        kind       TEXT NOT NULL,
        expires    INTEGER NOT NULL DEFAULT 0,
        title      TEXT NOT NULL,
        content    TEXT NOT NULL,
        from_name  TEXT NOT NULL,
        prize      TEXT NOT NULL
    );
    CREATE TABLE gift_code_uses (
        number  INTEGER NOT NULL REFERENCES characters(number),
        kind    TEXT NOT NULL,
        code    TEXT NOT NULL,
        used    INTEGER NOT NULL,
        PRIMARY KEY (number, kind)
    );
    CREATE TABLE training_days (
        number  INTEGER PRIMARY KEY REFERENCES characters(number),
        day     TEXT NOT NULL,
        used    INTEGER NOT NULL DEFAULT 0,
        bought  INTEGER NOT NULL DEFAULT 0
    );
    """,
    # 18: the characters' soldiers, one of each kind unlocked (soldiers.py).
    """
    CREATE TABLE soldiers (
        number       INTEGER NOT NULL REFERENCES characters(number),
        soldier_id   TEXT NOT NULL,
        template_id  INTEGER NOT NULL,
        since        TEXT NOT NULL,
        PRIMARY KEY (number, soldier_id)
    );
    """,
    # 19: the popularity the presents a character received brought it (handlers/social.py).
    """
    ALTER TABLE characters ADD COLUMN popularity INTEGER NOT NULL DEFAULT 0;
    """,
    # 20: the leader's innate abilities hired for a day, by slot (handlers/innate_hires.py).
    """
    CREATE TABLE leader_hires (
        number     INTEGER NOT NULL REFERENCES characters(number),
        slot       INTEGER NOT NULL CHECK (slot BETWEEN 1 AND 5),
        talent_id  INTEGER NOT NULL,
        hire_time  INTEGER NOT NULL,
        PRIMARY KEY (number, slot)
    );
    """,
    # 21: the seed the server chose for an arena battle, which its replay starts from (replay.py).
    """
    ALTER TABLE battles ADD COLUMN seed_high INTEGER;
    ALTER TABLE battles ADD COLUMN seed_low INTEGER;
    """,
    # 22: a general has one piece of each equipment its template names (handlers/equipment.py).
    """
    CREATE UNIQUE INDEX equip_pieces_of_generals ON equip_pieces (number, general_id, equip_id) WHERE general_id != '';
    """,
    # 23: the hour of the star shop's offer, which the free hourly refresh renews only once it turned (pve.py).
    """
    ALTER TABLE pve_shop_items ADD COLUMN hour INTEGER NOT NULL DEFAULT 0;
    """,
    # 24: when a recharge order was paid, the first of which the activity info reports (handlers/recharge.py).
    """
    ALTER TABLE recharge_orders ADD COLUMN paid_at INTEGER NOT NULL DEFAULT 0;
    """,
    # 25: the opponent an arena battle was started against, and whether the loser of an arena fight has heard
    # of it (fights stored before are taken as heard: arena.py).
    """
    ALTER TABLE battles ADD COLUMN opponent INTEGER;
    ALTER TABLE arena_fights ADD COLUMN told INTEGER NOT NULL DEFAULT 1;
    """,
    # 26: the validity of a renewed item, from its first renewal on: its start and days, none once permanent
    # (handlers/mall.py).
    """
    CREATE TABLE goods_validity (
        item   INTEGER PRIMARY KEY,
        begin  INTEGER NOT NULL,
        days   INTEGER
    );
    """,
    # 27: when the mystery award battle was last opened for the character, and when it last started a battle
    # of a chapter from 101 on, which ends it (handlers/pve.py).
    """
    ALTER TABLE characters ADD COLUMN mystery_activated INTEGER NOT NULL DEFAULT 0;
    ALTER TABLE characters ADD COLUMN mystery_entered INTEGER NOT NULL DEFAULT 0;
    """,
    # 28: the order in which characters reached level 40, for the level-rank prizes (handlers/recharge_prizes.py):
    # triggers keep it whatever raises a level; the characters already there come in their numbers' order.
    """
    CREATE TABLE level_40_ranks (
        rank    INTEGER PRIMARY KEY AUTOINCREMENT,
        number  INTEGER NOT NULL UNIQUE REFERENCES characters(number)
    );
    INSERT INTO level_40_ranks (number) SELECT number FROM characters WHERE level >= 40 ORDER BY number;
    CREATE TRIGGER level_40_reached_at_creation AFTER INSERT ON characters WHEN NEW.level >= 40
    BEGIN INSERT OR IGNORE INTO level_40_ranks (number) VALUES (NEW.number); END;
    CREATE TRIGGER level_40_reached AFTER UPDATE OF level ON characters WHEN NEW.level >= 40
    BEGIN INSERT OR IGNORE INTO level_40_ranks (number) VALUES (NEW.number); END;
    """,
    # 29: the opponent's record (a BattlePlayerDef's bytes) an arena battle was started against, which its
    # replay fights (handlers/arena.py).
    """
    ALTER TABLE battles ADD COLUMN opponent_record BLOB;
    """,
    # 30: what a street-rush or boss-rush battle is built from, kept at its start for its replay (a
    # BattleReplayDef's bytes with those fields alone: handlers/rush_replay.py).
    """
    ALTER TABLE battles ADD COLUMN built_from BLOB;
    """,
    # 31: the boss-rush battles each soldier started since the run's reset, which weaken it (handlers/boss_rush.py).
    """
    CREATE TABLE boss_rush_soldiers (
        number      INTEGER NOT NULL REFERENCES characters(number),
        soldier_id  TEXT NOT NULL,
        battles     INTEGER NOT NULL,
        PRIMARY KEY (number, soldier_id)
    );
    """,
    # 32: the answer a settled battle's report got (a msg_BattleResultBro's bytes), which a repeat of that
    # report gets again (handlers/battle_start.py).
    """
    ALTER TABLE battles ADD COLUMN answer BLOB;
    """,
    # 33: the rows whose character, account, general or piece is gone, which no foreign key kept out before the
    # store turned them on (store.py): parents first, so that a child of a row deleted here goes too.
    """
    DELETE FROM characters WHERE user_id NOT IN (SELECT user_id FROM accounts);
    DELETE FROM pve_passes WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM pve_battles WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM pve_shop_items WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM pve_star_prizes WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM pve_purchases WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM formations WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM arena WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM arena_sold WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM achievements WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM boss_rush WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM boss_rush_sold WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM street_rush WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM goods_items WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM activity_claims WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM task_claims WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM buy_records WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM recharge_orders WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM draw_records WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM generals WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM general_starts WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM equip_pieces WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM worn_fashions WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM arena_challenges WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM memberships WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM membership_orders WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM login_days WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM player_activities WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM phone_prizes WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM formation_generals WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM leader_stars WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM leader_skills WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM pve_tower WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM leader_innates WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM elite WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM elite_sold WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM live_seal_entries WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM suit_levels WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM prize_mails WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM gift_code_uses WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM training_days WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM soldiers WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM leader_hires WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM level_40_ranks WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM boss_rush_soldiers WHERE number NOT IN (SELECT number FROM characters);
    DELETE FROM arena_fights WHERE winner NOT IN (SELECT number FROM characters)
        OR loser NOT IN (SELECT number FROM characters);
    DELETE FROM general_aides WHERE number NOT IN (SELECT number FROM characters)
        OR aide NOT IN (SELECT general FROM generals);
    DELETE FROM general_talents WHERE general NOT IN (SELECT general FROM generals);
    DELETE FROM equip_gems WHERE piece NOT IN (SELECT piece FROM equip_pieces);
    """,
    # 34: the generals who took a street-rush building, one of whom stays as its garrison (street_rush.py).
    """
    ALTER TABLE street_rush ADD COLUMN fought TEXT NOT NULL DEFAULT '';
    """,
    # 35: the prestige the character's won and swept sections brought it (handlers/battle_results.py, pve.py).
    """
    ALTER TABLE characters ADD COLUMN prestige INTEGER NOT NULL DEFAULT 0;
    """,
    # 36: the days of its first seven whose prize each character was paid, and when (handlers/first_seven_days.py).
    """
    CREATE TABLE first_seven_days (
        number  INTEGER NOT NULL REFERENCES characters(number),
        day     INTEGER NOT NULL,
        paid    INTEGER NOT NULL,
        PRIMARY KEY (number, day)
    );
    """,
]


class NewerDatabase(Exception):
    """players.db was written by a newer server than this one."""


def version_of(db):
    return db.execute("PRAGMA user_version").fetchone()[0]


def upgrade(db, migrations=None):
    """Brings db to version len(migrations) (MIGRATIONS when None), one step and its version per transaction."""
    migrations = MIGRATIONS if migrations is None else migrations
    latest = len(migrations)
    version = version_of(db)
    if version > latest:
        raise NewerDatabase("players.db is at version %d, this server knows up to %d" % (version, latest))
    for step in range(version, latest):
        # executescript commits first; BEGIN makes the step and its bump one transaction.
        try:
            db.executescript("BEGIN;\n%s;\nPRAGMA user_version = %d;\nCOMMIT;" % (migrations[step], step + 1))
        except sqlite3.Error:
            db.rollback()
            raise
