"""The activity centre's prizes that the character's paid recharges and the level-40 race open.

The first recharge's prize (FIRST_RECHARGE) is due once any recharge of
the character is paid. The activity list's first-recharge activity gives
the same prize, so a claim through either route closes both: the rule is
first_recharge_due, which handlers/activity.py and handlers/activity_list.py
both ask. The next-day prize (SECOND_RECHARGE) is due once a second paid
recharge fell on the local date of the first. The seven-day recharge
prizes (day N is SEVEN_DAYS[N - 1]) are due while the character is in its
first seven local dates, once a paid recharge fell on its N-th date. The
level-rank prizes are due by the place the character took in reaching
level 40 (level_40_ranks, filled by the database's triggers); their claim
names one of the row's goods, which alone is given.
"""

import time

from game_server import tables

FIRST_RECHARGE, SECOND_RECHARGE = 4001, 5001
# The activity list's template of the first recharge, whose claim is kept in player_activities.
LIST_FIRST_RECHARGE = 105
SEVEN_DAYS = tuple(range(9001, 9008))
# Prize id: the places (first, last) in reaching level 40 that it is for.
LEVEL_RANKS = {6001: (1, 10), 6002: (11, 30)}
RANK_LEVEL = 40
DAY = 86400


def paid_times(db, number):
    """When each of the character's recharges was paid, in order."""
    rows = db.execute("SELECT paid_at FROM recharge_orders WHERE number = ? AND paid = 1 ORDER BY paid_at, id",
                      (number,))
    return [row["paid_at"] for row in rows]


def first_recharge_claimed(db, number):
    """Whether the first recharge's prize was claimed through the centre or the activity list."""
    centre = db.execute("SELECT 1 FROM activity_claims WHERE number = ? AND activity_id = ?",
                        (number, FIRST_RECHARGE)).fetchone()
    listed = db.execute("SELECT 1 FROM player_activities WHERE number = ? AND template_id = ?",
                        (number, LIST_FIRST_RECHARGE)).fetchone()
    return centre is not None or listed is not None


def first_recharge_due(db, number):
    return bool(paid_times(db, number)) and not first_recharge_claimed(db, number)


def local_date(at):
    return time.strftime("%Y-%m-%d", time.localtime(at))


def second_recharge_time(db, number):
    """When the character's second recharge was paid; 0 before it."""
    paid = paid_times(db, number)
    return paid[1] if len(paid) > 1 else 0


def character_dates(db, number):
    """The local dates of the character's first seven days, from its creation's."""
    created = db.execute("SELECT created FROM characters WHERE number = ?", (number,)).fetchone()["created"]
    first = time.mktime(time.strptime(created[:10], "%Y-%m-%d"))
    # Noon of each date, clear of a daylight-saving hour.
    return [local_date(first + DAY // 2 + day * DAY) for day in range(len(SEVEN_DAYS))]


def recharge_days(db, number):
    """For each of the character's first seven dates, whether a paid recharge fell on it."""
    paid = {local_date(at) for at in paid_times(db, number)}
    return [date in paid for date in character_dates(db, number)]


def level_40_place(db, number):
    """The character's place in reaching level 40 (1 the first); 0 while below it."""
    row = db.execute("SELECT rank FROM level_40_ranks WHERE number = ?", (number,)).fetchone()
    if row is None:
        return 0
    return db.execute("SELECT COUNT(*) FROM level_40_ranks WHERE rank <= ?", (row["rank"],)).fetchone()[0]


def level_40_count(db):
    return db.execute("SELECT COUNT(*) FROM level_40_ranks").fetchone()[0]


def is_recharge_prize(prize_id):
    return prize_id in (FIRST_RECHARGE, SECOND_RECHARGE) or prize_id in SEVEN_DAYS or prize_id in LEVEL_RANKS


def due(db, number, prize_id, claimed, now):
    """Whether the prize is due now; claimed is whether the centre's claim of it is kept already."""
    if prize_id == FIRST_RECHARGE:
        return first_recharge_due(db, number)
    if claimed:
        return False
    if prize_id == SECOND_RECHARGE:
        paid = paid_times(db, number)
        return len(paid) > 1 and local_date(paid[0]) == local_date(paid[1])
    if prize_id in SEVEN_DAYS:
        dates = character_dates(db, number)
        return local_date(now) in dates and recharge_days(db, number)[SEVEN_DAYS.index(prize_id)]
    first, last = LEVEL_RANKS[prize_id]
    return first <= level_40_place(db, number) <= last


def chosen_goods(prize_id, selected):
    """(template, count) of the level-rank prize's goods that the claim selected; None when its row has none such."""
    row = next((row for row in tables.rows("activity_prize.json") if row.get("ActivityId") == prize_id), {})
    goods = {row.get("Goods%dTemplateId" % n, 0): row.get("Goods%dCount" % n, 0) for n in range(1, 5)}
    return (selected, goods[selected]) if selected > 0 and goods.get(selected, 0) > 0 else None


def info_fields(db, number):
    """The activity info's figures of these prizes."""
    days = recharge_days(db, number)
    fields = {"secondRechargeTime": second_recharge_time(db, number), "level40PlayerCount": level_40_count(db),
              "upgrade40LevelRank": level_40_place(db, number)}
    fields.update({"rechargeDay%d" % (day + 1): paid for day, paid in enumerate(days)})
    return fields
