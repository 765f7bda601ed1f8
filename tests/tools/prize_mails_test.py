"""Prize mails and gift codes on the local server: the codes of its setting redeemed once per player and kind,
their mails listed newest first, read, and their prizes gained once; a full bag refuses and changes nothing."""

import json
import tempfile
import os

import server_fixtures
from activity_server_test import JANUARY_1, DAY, ClockCase
from server_fixtures import LocalServerCase

CODES = [
    {"code": "WELCOME", "kind": "welcome", "title": "Welcome", "content": "A gift", "from": "The keep",
     "prize": {"gold": 500, "money": 7, "exp": 3, "actionPoint": 2, "goods": [[101001, 2]]}},
    {"code": "SPRING-A", "kind": "spring", "title": "Spring", "content": "", "from": "", "prize": {"gold": 1}},
    {"code": "SPRING-B", "kind": "spring", "title": "Spring", "content": "", "from": "", "prize": {"gold": 1}},
    {"code": "OLD", "expires": JANUARY_1 - 1, "title": "Old", "content": "", "from": "", "prize": {"gold": 1}},
    {"code": "LATER", "expires": JANUARY_1 + DAY, "title": "Later", "content": "", "from": "", "prize": {}},
    # Left out of the table: a prize this server cannot give, a code without a name.
    {"code": "VOUCHERS", "prize": {"voucher": 5}},
    {"prize": {"gold": 1}},
]


class PrizeMailTest(LocalServerCase, ClockCase):
    """Outside the contract: its gift codes are a start option."""

    def setUp(self):
        self.codes_folder = self.enterContext(tempfile.TemporaryDirectory())
        codes = os.path.join(self.codes_folder, "codes.json")
        with open(codes, "w") as text:
            json.dump(CODES, text)
        self.start_options = ("--gift-codes", codes)
        super().setUp()

    async def redeem(self, client, code):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.EXCHANGE_CDKEY, activity.msg_exchangeCDKeyReq(cdkey=code),
                                 activity.msg_exchangeCDKeyRes)
        if reply.result == activity.msg_exchangeCDKeyRes.SUCCEED:
            pushed = await client.reply(self.pb.ids.GET_PRIZE_MAIL_LIST)
            mails = activity.msg_getPrizeMailListRes()
            mails.ParseFromString(pushed.msgBody)
            self.assertEqual(len(mails.mailList), 1, "the new mail alone")
        return reply.result

    async def mails(self, client):
        reply = await client.ask(self.pb.ids.GET_PRIZE_MAIL_LIST, None, self.pb.activity.msg_getPrizeMailListRes)
        return reply.mailList

    async def gain(self, client, mail_id):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.GAIN_MAIL_PRIZE, activity.msg_gainMailPrizeReq(mailId=mail_id),
                                 activity.msg_gainMailPrizeRes)
        self.assertEqual(reply.mailId, mail_id)
        return reply.result

    async def character(self, client):
        return (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def test_each_code_is_redeemed_once_per_player_and_kind(self):
        codes = self.pb.activity.msg_exchangeCDKeyRes
        ann, bea = await self.new_player("code_ann", "Ann"), await self.new_player("code_bea", "Bea")
        cases = [(ann, "WELCOME", codes.SUCCEED), (ann, "WELCOME", codes.ALREADY_EXCHANGED_SAME_TYPE),
                 (bea, "WELCOME", codes.SUCCEED), (ann, "SPRING-A", codes.SUCCEED),
                 (ann, "SPRING-B", codes.ALREADY_EXCHANGED_SAME_TYPE), (bea, "SPRING-B", codes.SUCCEED),
                 (ann, "OLD", codes.EXPIRE), (ann, "LATER", codes.SUCCEED), (ann, "welcome", codes.NOT_EXIST),
                 (ann, "", codes.NOT_EXIST), (ann, "VOUCHERS", codes.NOT_EXIST), (ann, "x" * 500, codes.NOT_EXIST)]
        for client, code, result in cases:
            self.assertEqual(await self.redeem(client, code), result, code)
        self.assertEqual([mail.title for mail in await self.mails(ann)], ["Later", "Spring", "Welcome"])
        self.assertEqual(len(await self.mails(bea)), 2)

        # The next day: the code that ran to then has ended.
        self.set_clock(JANUARY_1 + DAY)
        carl = await self.new_player("code_carl", "Carl")
        self.assertEqual(await self.redeem(carl, "LATER"), codes.EXPIRE)

    async def test_a_mail_is_listed_newest_first_read_and_its_prize_gained_once(self):
        codes = self.pb.activity.msg_gainMailPrizeRes
        ann, bea = await self.new_player("mail_ann", "Ann"), await self.new_player("mail_bea", "Bea")
        await self.redeem(ann, "WELCOME")
        self.set_clock(JANUARY_1 + 60)
        await self.redeem(ann, "SPRING-A")
        spring, welcome = await self.mails(ann)
        self.assertEqual((spring.title, spring.sendTime, welcome.sendTime), ("Spring", JANUARY_1 + 60, JANUARY_1))
        self.assertEqual((welcome.fromName, welcome.content, welcome.isRead, welcome.isGainPrize),
                         ("The keep", "A gift", False, False))
        self.assertEqual((welcome.prize.prizeGold, welcome.prize.prizeMoney, welcome.prize.prizeExp,
                          welcome.prize.prizeActionPoint), (500, 7, 3, 2))
        self.assertEqual([(item.templateId, item.count) for item in welcome.prize.prizeGoodsItems], [(101001, 2)])

        await ann.ask(self.pb.ids.READ_PRIZE_MAIL, self.pb.activity.msg_readPrizeMailReq(mailId=[welcome.mailId]))
        await bea.ask(self.pb.ids.READ_PRIZE_MAIL, self.pb.activity.msg_readPrizeMailReq(mailId=[spring.mailId]))
        self.assertEqual([mail.isRead for mail in await self.mails(ann)], [False, True], "Bea reads none of Ann's")

        before = await self.character(ann)
        self.assertEqual(await self.gain(bea, welcome.mailId), codes.FAILED, "another's mail")
        self.assertEqual(await self.gain(ann, welcome.mailId), codes.SUCCEED)
        after = await self.character(ann)
        self.assertEqual((after.gold - before.gold, after.money - before.money), (500, 7))
        self.assertEqual(await self.gain(ann, welcome.mailId), codes.FAILED, "gained already")
        for unknown in ("m999", "x1", "", "m-1"):
            self.assertEqual(await self.gain(ann, unknown), codes.FAILED, unknown)
        self.assertEqual([mail.title for mail in await self.mails(ann)], ["Spring"])
        self.assertEqual((await self.character(ann)).gold, after.gold, "the refusals changed nothing")

    async def test_a_full_bag_refuses_the_prize_and_keeps_the_mail(self):
        codes = self.pb.activity.msg_gainMailPrizeRes
        ann = await self.new_player("full_ann", "Ann")
        await self.redeem(ann, "WELCOME")
        (mail,) = await self.mails(ann)
        with self.database() as db:
            db.execute("INSERT INTO goods_items (number, template_id, count) "
                       "SELECT number, 101001, 999999 FROM characters WHERE name = 'Ann'")
        before = await self.character(ann)
        self.assertEqual(await self.gain(ann, mail.mailId), codes.BAG_FULL)
        self.assertEqual((await self.character(ann)).gold, before.gold)
        self.assertEqual([kept.mailId for kept in await self.mails(ann)], [mail.mailId])


if __name__ == "__main__":
    server_fixtures.main()
