"""Prize mails and gift codes.

A prize mail is a row of prize_mails: its title, text, sender, send time by
the server's clock and a prize (gold, money, experience, action power,
goods). The list (GET_PRIZE_MAIL_LIST) holds the character's mails whose
prize was not gained yet, newest first; READ_PRIZE_MAIL marks those of its
own it names. GAIN_MAIL_PRIZE gives a mail's prize once, in one transaction:
a mail of another character, an unknown one or one already gained is
refused (FAILED), and a bag that cannot take its goods refuses it too
(BAG_FULL) and changes nothing.

The gift codes are a server setting: the option --gift-codes FILE (a JSON
list, load_codes) writes them into the table gift_codes when the server
starts; the client knows none. A code names its kind, an optional end
(Unix seconds; 0 is never) and the mail it sends. EXCHANGE_CDKEY redeems a
code once per character and kind: an unknown code is NOT_EXIST, one past its
end EXPIRE, a second code of a kind the character redeemed
ALREADY_EXCHANGED_SAME_TYPE. A redeemed code's mail is written in the
redemption's transaction and sent with the reply as a list of that mail.

Reaching VIP level 1, 2 or 3 (vip_mails, from the recharge's confirmation)
sends that level's gift mail, its prize id VIP_PRIZE_IDS' and its prize
VIP_PRIZES'.
"""

import json

from game_server import clock, inventory, store as store_module
from game_server.handlers.route import PLAYING, Route

# The prize keys a mail may carry, each a whole number of at least 0, and "goods", a list of [template, count].
PRIZE_FIGURES = ("gold", "money", "exp", "actionPoint")
LONGEST_CODE = 64
VIP_PRIZE_IDS = {1: 1001, 2: 1002, 3: 1003}
VIP_PRIZES = {1: {"gold": 10000, "goods": [[411002, 1]]}, 2: {"gold": 20000, "money": 20},
              3: {"gold": 50000, "money": 100}}
VIP_SENDER = "VIP"


def routes(schema):
    ids, activity = schema.ids, schema.activity
    return {
        ids.GET_PRIZE_MAIL_LIST: Route(None, PLAYING, None, mail_list),
        ids.READ_PRIZE_MAIL: Route(activity.msg_readPrizeMailReq, PLAYING, None, read_mails),
        ids.GAIN_MAIL_PRIZE: Route(activity.msg_gainMailPrizeReq, PLAYING,
                                   lambda: activity.msg_gainMailPrizeRes(result=activity.msg_gainMailPrizeRes.FAILED),
                                   gain_mail),
        ids.EXCHANGE_CDKEY: Route(activity.msg_exchangeCDKeyReq, PLAYING,
                                  lambda: activity.msg_exchangeCDKeyRes(result=activity.msg_exchangeCDKeyRes.FAILED),
                                  exchange_code),
    }


def valid_prize(prize):
    """Whether a prize of the setting holds only figures and goods this server gives."""
    if not isinstance(prize, dict) or set(prize) - set(PRIZE_FIGURES) - {"goods"}:
        return False
    whole = lambda value: isinstance(value, int) and not isinstance(value, bool) and value >= 0
    goods = prize.get("goods", [])
    return all(whole(prize.get(key, 0)) for key in PRIZE_FIGURES) and isinstance(goods, list) and all(
        isinstance(item, list) and len(item) == 2 and all(whole(value) for value in item) for item in goods)


def load_codes(db, path, log=print):
    """The setting's codes into gift_codes, in place of the setting's earlier ones; a malformed code is left out
    with a line logged. Returns how many were written."""
    try:
        with open(path) as text:
            entries = json.load(text)
    except (OSError, ValueError) as error:
        log("gift codes: %s not read: %s" % (path, error))
        return 0
    rows = []
    for entry in entries if isinstance(entries, list) else []:
        code = entry.get("code") if isinstance(entry, dict) else None
        if not isinstance(code, str) or not 0 < len(code) <= LONGEST_CODE or not valid_prize(entry.get("prize")):
            log("gift codes: %r left out: a code needs a name of 1 to %d characters and a prize" %
                (entry, LONGEST_CODE))
            continue
        rows.append((code, str(entry.get("kind", code)), int(entry.get("expires", 0)), str(entry.get("title", "")),
                     str(entry.get("content", "")), str(entry.get("from", "")), json.dumps(entry["prize"])))
    with db:
        db.execute("DELETE FROM gift_codes")
        db.executemany("INSERT OR REPLACE INTO gift_codes (code, kind, expires, title, content, from_name, prize) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)", rows)
    return len(rows)


def send_mail(db, number, title, content, from_name, prize, now, prize_id=None):
    """Within the caller's transaction: a new mail to the character; returns its row id."""
    cursor = db.execute("INSERT INTO prize_mails (number, title, content, from_name, prize, prize_id, sent) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?)",
                        (number, title, content, from_name, json.dumps(prize), prize_id, now))
    return cursor.lastrowid


def vip_mails(db, number, before, after, now):
    """Within the caller's transaction: the gift mail of each VIP level from above `before` to `after`."""
    for level in range(before + 1, after + 1):
        if level in VIP_PRIZE_IDS:
            send_mail(db, number, "VIP %d" % level, "VIP %d" % level, VIP_SENDER, VIP_PRIZES[level], now,
                      VIP_PRIZE_IDS[level])


def mail_id(row_id):
    return "m%d" % row_id


def row_id_of(text):
    """The row id a mail id names; None for one this server never gave."""
    digits = text[1:] if text.startswith("m") else ""
    return int(digits) if digits.isascii() and digits.isdigit() and len(digits) <= 12 else None


def fill_mail(mail, row):
    prize = json.loads(row["prize"])
    mail.mailId, mail.title, mail.content, mail.fromName = mail_id(row["id"]), row["title"], row["content"], \
        row["from_name"]
    mail.isRead, mail.isGainPrize, mail.sendTime = bool(row["is_read"]), bool(row["gained"]), row["sent"]
    if row["prize_id"] is not None:
        mail.prizeId = row["prize_id"]
    mail.prize.prizeGold, mail.prize.prizeMoney = prize.get("gold", 0), prize.get("money", 0)
    mail.prize.prizeExp, mail.prize.prizeActionPoint = prize.get("exp", 0), prize.get("actionPoint", 0)
    mail.prize.prizeVoucher = 0
    for template_id, count in prize.get("goods", []):
        mail.prize.prizeGoodsItems.add(templateId=template_id, count=count, gender=0)


def list_message(session, rows):
    reply = session.schema.activity.msg_getPrizeMailListRes()
    for row in rows:
        fill_mail(reply.mailList.add(), row)
    return reply


def mail_list(session, _):
    rows = session.store.db.execute("SELECT * FROM prize_mails WHERE number = ? AND gained = 0 "
                                    "ORDER BY sent DESC, id DESC", (session.character_number,)).fetchall()
    return [(session.schema.ids.GET_PRIZE_MAIL_LIST, list_message(session, rows))]


def read_mails(session, request):
    db = session.store.db
    with db:
        for text in request.mailId:
            row_id = row_id_of(text)
            if row_id is not None:
                db.execute("UPDATE prize_mails SET is_read = 1 WHERE id = ? AND number = ?",
                           (row_id, session.character_number))
    return [(session.schema.ids.READ_PRIZE_MAIL, None)]


class _Refused(Exception):
    def __init__(self, result):
        super().__init__(result)
        self.result = result


def gain_mail(session, request):
    """The mail's prize into the character and its bag, once."""
    codes = session.schema.activity.msg_gainMailPrizeRes
    db, number, row_id = session.store.db, session.character_number, row_id_of(request.mailId)
    answer = lambda result: [(session.schema.ids.GAIN_MAIL_PRIZE, codes(result=result, mailId=request.mailId))]
    try:
        with db:
            row = db.execute("SELECT * FROM prize_mails WHERE id = ? AND number = ? AND gained = 0",
                             (row_id, number)).fetchone() if row_id is not None else None
            if row is None:
                raise _Refused(codes.FAILED)
            prize = json.loads(row["prize"])
            for template_id, count in prize.get("goods", []):
                if count > 0 and not inventory.give(db, number, template_id, count):
                    raise _Refused(codes.BAG_FULL)
            db.execute("UPDATE characters SET gold = gold + ?, money = money + ?, exp = exp + ?, "
                       "action_power = action_power + ? WHERE number = ?",
                       (prize.get("gold", 0), prize.get("money", 0), prize.get("exp", 0), prize.get("actionPoint", 0),
                        number))
            store_module.settle_level(db, number)
            db.execute("UPDATE prize_mails SET gained = 1, is_read = 1 WHERE id = ?", (row_id,))
    except _Refused as refusal:
        return answer(refusal.result)
    return answer(codes.SUCCEED)


def exchange_code(session, request):
    """A gift code redeemed once per character and kind: its mail written and sent."""
    codes = session.schema.activity.msg_exchangeCDKeyRes
    db, number, now, text = session.store.db, session.character_number, clock.now(), request.cdkey
    answer = lambda result: (session.schema.ids.EXCHANGE_CDKEY, codes(result=result))
    try:
        with db:
            code = db.execute("SELECT * FROM gift_codes WHERE code = ?", (text,)).fetchone() \
                if 0 < len(text) <= LONGEST_CODE else None
            if code is None:
                raise _Refused(codes.NOT_EXIST)
            if 0 < code["expires"] <= now:
                raise _Refused(codes.EXPIRE)
            if db.execute("SELECT 1 FROM gift_code_uses WHERE number = ? AND kind = ?",
                          (number, code["kind"])).fetchone():
                raise _Refused(codes.ALREADY_EXCHANGED_SAME_TYPE)
            db.execute("INSERT INTO gift_code_uses (number, kind, code, used) VALUES (?, ?, ?, ?)",
                       (number, code["kind"], text, now))
            row_id = send_mail(db, number, code["title"], code["content"], code["from_name"],
                               json.loads(code["prize"]), now)
    except _Refused as refusal:
        return [answer(refusal.result)]
    mail = db.execute("SELECT * FROM prize_mails WHERE id = ?", (row_id,)).fetchall()
    return [answer(codes.SUCCEED), (session.schema.ids.GET_PRIZE_MAIL_LIST, list_message(session, mail))]
