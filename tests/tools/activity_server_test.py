"""The activities on the local server with its clock pinned: sign-ins by the server's day and month, with prizes;
the centre's prizes; the memberships bought in the store; the tasks."""

import asyncio
import time

import server_fixtures
from server_fixtures import LocalServerCase, ServerCase

# Noon of 2027-01-01 local time, the first day of the shipped table's month 1.
JANUARY_1 = int(time.mktime((2027, 1, 1, 12, 0, 0, 0, 0, -1)))
DAY = 86400
DRILL_MANUAL = 200101
# The most of one good the bag holds.
BAG_STACK_MOST = 999999


class ClockCase(ServerCase):
    """A server whose clock stands at `start` (set_clock moves it), with the operator's more_options."""

    start = JANUARY_1
    more_options = ()

    def setUp(self):
        self.server_options = ("--clock-at", str(self.start)) + self.more_options
        super().setUp()

    async def claim(self, client, activity_id):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeReq(
            activityId=activity_id), activity.msg_gainActivityPrizeRes)
        self.assertEqual(reply.activityId, activity_id)
        return reply.res == activity.msg_gainActivityPrizeRes.OK

    async def figures(self, client):
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        return info.char.gold, info.char.money, info.char.totalSignInTimes

    async def lists(self, client):
        activity, ids = self.pb.activity, self.pb.ids
        templates = await client.ask(ids.GET_ACTIVITY_LIST, None, activity.msg_getActivityListRes)
        records = await client.ask(ids.GET_PLAYER_ACTIVITY_LIST, None, activity.msg_getPlayerActivityListRes)
        return ([t.templateId for t in templates.activityList],
                {r.templateId: r.isGainPrize for r in records.activityList})

    async def gain(self, client, template_id):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.GAIN_PLAYER_ACTIVITY, activity.msg_gainPlayerActivityReq(
            templateId=template_id), activity.msg_gainPlayerActivityRes)
        return reply.result == activity.msg_gainPlayerActivityRes.SUCCEED


class SignInTest(ClockCase):
    async def test_each_day_earns_its_row_once_and_the_month_restarts_the_count(self):
        ids, codes = self.pb.ids, self.pb.signIn.msg_gainSignInPrizeRes
        ann = await self.new_player("sign_ann", "Ann")
        gold, money, _ = await self.figures(ann)

        first = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)
        self.assertEqual((first.res, first.signInTime, first.totalSignInTimes), (codes.OK, JANUARY_1, 1))
        self.assertEqual(await self.figures(ann), (gold + 1000, money, 1))
        again = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)
        self.assertEqual(again.res, codes.FAILED)
        self.assertEqual(await self.figures(ann), (gold + 1000, money, 1), "a refusal changes nothing")

        # The next day of the server's clock: the second row, 10 money.
        self.set_clock(JANUARY_1 + DAY)
        second = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)
        self.assertEqual((second.res, second.totalSignInTimes), (codes.OK, 2))
        self.assertEqual(await self.figures(ann), (gold + 1000, money + 10, 2))

        # February: the count starts again at the month's first row.
        self.set_clock(JANUARY_1 + 31 * DAY)
        self.assertEqual((await self.figures(ann))[2], 0)
        third = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)
        self.assertEqual((third.res, third.totalSignInTimes), (codes.OK, 1))
        self.assertEqual(await self.figures(ann), (gold + 2000, money + 10, 1))

    async def test_the_login_tells_the_time_of_the_servers_clock(self):
        ann = await self.new_player("sign_bea", "Bea")
        self.assertEqual(ann.login.serverTime, JANUARY_1)


class CentrePrizeTest(ClockCase):
    start = JANUARY_1 + 1800  # 12:30

    async def power(self, client):
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        return info.char.actionPower

    async def test_free_action_power_in_its_window_once_a_day(self):
        ann = await self.new_player("centre_ann", "Ann")
        power = await self.power(ann)
        self.assertTrue(await self.claim(ann, 7001))
        self.assertEqual(await self.power(ann), power + 60)
        self.assertFalse(await self.claim(ann, 7001), "claimed today already")
        self.assertFalse(await self.claim(ann, 7002), "the evening's window is closed at 12:30")
        self.assertEqual(await self.power(ann), power + 60, "refusals change nothing")
        info = await ann.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)
        self.assertEqual(info.lastGainFreeNoonActionPowerTime, self.start)

        # The next day at noon: claimable again; the record of yesterday is no claim of today.
        self.set_clock(self.start + DAY)
        info = await ann.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)
        self.assertEqual(info.lastGainFreeNoonActionPowerTime, 0)
        self.assertTrue(await self.claim(ann, 7001))
        self.set_clock(self.start + DAY + 6 * 3600)  # 18:30
        self.assertTrue(await self.claim(ann, 7002))
        self.assertEqual(await self.power(ann), power + 180)

    async def test_a_level_gift_waits_for_its_level_and_other_prizes_are_refused(self):
        ann = await self.new_player("centre_bea", "Bea")
        gold, money, _ = await self.figures(ann)
        self.assertFalse(await self.claim(ann, 2001), "level 1 is below the gift's level 10")
        self.assertFalse(await self.claim(ann, 3001), "a recharge prize without a recharge")
        self.assertFalse(await self.claim(ann, 99999), "no such prize")
        self.assertEqual((await self.figures(ann))[:2], (gold, money))


class LoginDaysTest(ClockCase):
    start = JANUARY_1 + 1800
    more_options = ("--new-character-level", "12")

    async def log_in_again(self, username):
        client = await self.client()
        self.assertTrue((await client.verify(username)).ok)
        self.assertEqual((await client.log_in()).code, self.pb.login.msg_loginRes.OK)
        return client

    async def login_days(self, client):
        info = await client.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)
        return info.cumulativeLoginDays

    async def test_a_day_prize_waits_for_its_login_days_and_one_is_claimed_a_date(self):
        await self.new_player("days_ann", "Ann")
        ann = await self.log_in_again("days_ann")
        self.assertEqual(await self.login_days(ann), 1, "two logins on one date count once")
        self.assertFalse(await self.claim(ann, 1002))
        self.assertFalse(await self.claim(ann, 1001), "the first day's prize comes with the first login")

        self.set_clock(self.start + DAY)
        ann = await self.log_in_again("days_ann")
        self.set_clock(self.start + 2 * DAY)
        ann = await self.log_in_again("days_ann")
        self.assertEqual(await self.login_days(ann), 3)
        gold, money, _ = await self.figures(ann)
        self.assertTrue(await self.claim(ann, 1002))
        self.assertEqual((await self.figures(ann))[:2], (gold, money), "the second day pays its general alone")
        self.assertEqual((await self.bag(ann))[504206][1], 10, "the souls that activate general 4206")
        self.assertFalse(await self.claim(ann, 1002), "claimed already")
        self.assertFalse(await self.claim(ann, 1003), "one day's prize a date")
        self.assertFalse(await self.claim(ann, 1004), "not before the third day's")

        self.set_clock(self.start + 3 * DAY)
        self.assertTrue(await self.claim(ann, 1003), "three login days reach the third day's prize")
        info = await self.log_in_again("days_ann")
        record = await info.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(record.char.lastGainSevenDayPrizeTime, self.start + 3 * DAY,
                         "a new login hears when the last day's prize was claimed")

    async def test_the_vip_gifts_follow_the_character_level(self):
        ann = await self.new_player("gifts_ann", "Ann")
        money = (await self.figures(ann))[1]
        self.assertEqual([await self.claim(ann, gift) for gift in (13001, 13002, 13003, 13001)],
                         [True, True, False, False], "level 12 reaches the gifts of 7 and 10, each once")
        self.assertEqual((await self.figures(ann))[1], money + 10 + 20)


class PhoneDataTest(LocalServerCase, ClockCase):
    # Noon of 2027-02-06, inside the gift's dates (2027-02-05 to the start of 2027-02-12).
    start = int(time.mktime((2027, 2, 6, 12, 0, 0, 0, 0, -1)))

    async def claim_with(self, client, phone):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeReq(
            activityId=10000, phoneNumber=phone), activity.msg_gainActivityPrizeRes)
        return reply.res == activity.msg_gainActivityPrizeRes.OK

    async def info(self, client):
        return await client.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)

    def phones(self):
        with self.database() as db:
            return db.execute("SELECT phone, claimed FROM phone_prizes").fetchall()

    async def test_the_gift_takes_one_mobile_number_inside_its_dates(self):
        ann = await self.new_player("phone_ann", "Ann")
        info = await self.info(ann)
        self.assertTrue(info.canGainLiuLiangPrize)
        self.assertNotIn(10000, info.gainPrizeActivityIds)
        for wrong in ("", "1381234567", "138 12345678", "+8613812345678", "1381234567890123"):
            self.assertFalse(await self.claim_with(ann, wrong), repr(wrong))
        self.assertEqual(self.phones(), [], "a refusal keeps nothing")

        self.assertTrue(await self.claim_with(ann, "13812345678"))
        self.assertFalse(await self.claim_with(ann, "13812345679"), "once")
        self.assertEqual(self.phones(), [("13812345678", self.start)])
        info = await self.info(ann)
        self.assertEqual((info.canGainLiuLiangPrize, info.gainLiuLiangPrizeTime), (True, self.start))
        self.assertIn(10000, info.gainPrizeActivityIds)

    async def test_the_end_day_closes_the_gift(self):
        ann = await self.new_player("phone_bea", "Bea")
        self.set_clock(self.start - 2 * DAY)  # 2027-02-04, before the first day
        self.assertFalse((await self.info(ann)).canGainLiuLiangPrize)
        self.set_clock(self.start + 5 * DAY)  # 2027-02-11, the last day
        self.assertTrue((await self.info(ann)).canGainLiuLiangPrize)
        self.set_clock(self.start + 6 * DAY - 12 * 3600)  # midnight starting the end day
        self.assertFalse((await self.info(ann)).canGainLiuLiangPrize)
        self.assertFalse(await self.claim_with(ann, "13812345678"))


class ActivityListTest(ClockCase):
    more_options = ("--new-character-level", "12")

    async def test_a_reached_level_activity_gives_its_prize_once(self):
        ann = await self.new_player("list_ann", "Ann")
        self.assertEqual(await self.lists(ann), ([101, 102, 103, 104, 105, 106], {101: False, 102: False}), "level 12")
        gold, money, _ = await self.figures(ann)
        self.assertTrue(await self.gain(ann, 102))
        self.assertEqual((await self.figures(ann))[:2], (gold + 5000, money + 20))
        for refused in (102, 103, 104, 105, 106, 999):
            self.assertFalse(await self.gain(ann, refused), refused)
        self.assertEqual((await self.figures(ann))[:2], (gold + 5000, money + 20), "refusals change nothing")
        self.assertEqual((await self.lists(ann))[1], {101: False, 102: True})


class FirstRechargeActivityTest(ClockCase):
    more_options = ("--confirm-recharges", "0", "--debug-requests")

    async def recharge(self, client, product, last):
        """The store's purchase of the tier and its confirmation's pushes, up to the envelope of id last."""
        recharge = self.pb.recharge
        await client.ask(self.pb.ids.RECHARGE, recharge.msg_rechargeReq(productId=product), recharge.msg_rechargeRes)
        while (envelope := await client.reply(last)).msgId != last:
            pass  # the VIP level's and its mail's
        return envelope

    def last_fortune(self, client):
        body = next(got.msgBody for got in reversed(client.pushes) if got.msgId == self.pb.ids.UPDATE_FORTUNE)
        return self.pb.login.msg_updateFortune.FromString(body)

    async def test_the_first_recharge_opens_its_record_and_its_table_prize_is_claimed_once(self):
        ids, activity = self.pb.ids, self.pb.activity
        ann = await self.new_player("first_ann", "Ann")
        self.assertEqual((await self.lists(ann))[1], {}, "no record before a recharge")
        self.assertFalse(await self.gain(ann, 105))
        pushed = activity.msg_getPlayerActivityListRes.FromString(
            (await self.recharge(ann, "2", ids.GET_PLAYER_ACTIVITY_LIST)).msgBody)
        self.assertEqual([(r.templateId, r.isGainPrize) for r in pushed.activityList], [(105, False)])
        templates = await ann.ask(ids.GET_ACTIVITY_LIST, None, activity.msg_getActivityListRes)
        prize = next(t.prize for t in templates.activityList if t.templateId == 105)
        self.assertEqual((prize.prizeGold, prize.prizeMoney, [(g.templateId, g.count) for g in prize.prizeGoodsItems]),
                         (10000, 100, [(200101, 2)]), "the shipped table's row")

        gold, money, _ = await self.figures(ann)
        manuals = await self.held(ann, DRILL_MANUAL)
        self.assertTrue(await self.gain(ann, 105))
        self.assertEqual((await self.figures(ann))[:2], (gold + 10000, money + 100))
        self.assertEqual(await self.held(ann, DRILL_MANUAL), manuals + 2)
        self.assertFalse(await self.gain(ann, 105), "once")
        await self.recharge(ann, "1", ids.RECHARGE_OK)
        self.assertEqual((await self.figures(ann))[:2], (gold + 10000, money + 100 + 120), "a later recharge")
        self.assertFalse(await self.gain(ann, 105), "nor after a later recharge")
        self.assertEqual(await self.held(ann, DRILL_MANUAL), manuals + 2)
        self.assertEqual((await self.lists(ann))[1], {105: True})

    async def info(self, client):
        return await client.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)

    async def test_the_first_recharge_prize_is_paid_once_through_the_centre_or_the_list(self):
        ids = self.pb.ids
        for first, second in ((self.claim, self.gain), (self.gain, self.claim)):
            name = "Ann" if first == self.claim else "Bob"
            player = await self.new_player("route_" + name, name)
            route = {self.claim: 4001, self.gain: 105}
            self.assertFalse(await self.claim(player, 4001), "no recharge yet")
            await self.recharge(player, "1", ids.GET_PLAYER_ACTIVITY_LIST)
            self.assertTrue(await first(player, route[first]), name)
            gold, money, _ = await self.figures(player)
            self.assertFalse(await second(player, route[second]), "paid once across both routes")
            self.assertFalse(await first(player, route[first]), "and once by the same one")
            self.assertEqual((await self.figures(player))[:2], (gold, money))
            self.assertIn(4001, (await self.info(player)).gainPrizeActivityIds)
            self.assertEqual((await self.lists(player))[1], {105: True})

    async def test_recharges_on_the_characters_first_dates_open_their_days_and_the_second_of_a_date_its_prize(self):
        ids = self.pb.ids
        ann = await self.new_player("days_ann", "Ann")
        await self.recharge(ann, "1", ids.GET_PLAYER_ACTIVITY_LIST)
        info = await self.info(ann)
        self.assertEqual((info.rechargeDay1, info.rechargeDay2, info.secondRechargeTime), (True, False, 0))
        self.assertFalse(await self.claim(ann, 5001), "one recharge on the date")
        self.assertFalse(await self.claim(ann, 9002), "none on the second date")
        money = (await self.figures(ann))[1]
        self.assertTrue(await self.claim(ann, 9001))
        self.assertEqual((await self.figures(ann))[1], money + 10)
        self.assertFalse(await self.claim(ann, 9001), "once")

        # At 23:00 of the same date the second recharge opens the next-day page's prize; past midnight, day 2.
        self.set_clock(JANUARY_1 + 11 * 3600)
        await self.recharge(ann, "1", ids.GET_PRIZE_MAIL_LIST)  # 120: VIP 1 and its mail
        self.assertEqual((await self.info(ann)).secondRechargeTime, JANUARY_1 + 11 * 3600)
        self.assertTrue(await self.claim(ann, 5001))
        self.set_clock(JANUARY_1 + 13 * 3600)
        self.assertFalse(await self.claim(ann, 9002), "the second date's recharge is yet to come")
        await self.recharge(ann, "1", ids.RECHARGE_OK)
        self.assertTrue((await self.info(ann)).rechargeDay2)
        self.assertTrue(await self.claim(ann, 9002))

        # Past the seventh date the page and its prizes are closed.
        bob = await self.new_player("days_bob", "Bob")
        await self.recharge(bob, "1", ids.GET_PLAYER_ACTIVITY_LIST)
        self.set_clock(JANUARY_1 + 13 * 3600 + 7 * DAY)
        self.assertFalse(await self.claim(bob, 9001), "after the first seven dates")

    async def recharge_total(self, client):
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        return info.char.rechargeTotalMoney

    async def test_the_recharge_total_is_told_and_reaches_the_total_recharge_prize(self):
        ids = self.pb.ids
        ann = await self.new_player("total_ann", "Ann")
        self.assertEqual(await self.recharge_total(ann), 0)
        await self.recharge(ann, "1", ids.GET_PLAYER_ACTIVITY_LIST)  # the first: no VIP level yet
        self.assertEqual(self.last_fortune(ann).rechargeTotalMoney, 60, "the tier's money, its bonus left out")
        self.assertFalse(await self.claim(ann, 3001), "60 of the 300 it needs")
        await self.recharge(ann, "2", ids.GET_PRIZE_MAIL_LIST)  # VIP 1 and its mail
        self.assertEqual(self.last_fortune(ann).rechargeTotalMoney, 360)
        self.assertEqual(await self.recharge_total(ann), 360, "the character record tells the stored total")
        info = await ann.ask(ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)
        self.assertEqual(info.firstRechargeTime, JANUARY_1)

        self.set_clock(JANUARY_1 + 5 * DAY)  # 2027-01-06 12:00, after the recharge week
        self.assertFalse(await self.claim(ann, 3001), "outside its activity's dates")
        self.set_clock(JANUARY_1 + DAY)
        money = (await self.figures(ann))[1]
        self.assertTrue(await self.claim(ann, 3001))
        self.assertEqual((await self.figures(ann))[1], money + 100, "the shipped row's money")
        self.assertFalse(await self.claim(ann, 3001), "once")
        self.assertFalse(await self.claim(ann, 3002), "500 not reached")

    async def test_a_sign_in_is_doubled_from_its_vip_level(self):
        ids, codes = self.pb.ids, self.pb.signIn.msg_gainSignInPrizeRes
        ann = await self.new_player("double_ann", "Ann")
        self.assertEqual((await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)).res, codes.OK)
        await self.recharge(ann, "3", ids.GET_PLAYER_ACTIVITY_LIST)  # 680: VIP 2
        self.set_clock(JANUARY_1 + DAY)
        money = (await self.figures(ann))[1]
        self.assertEqual((await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)).res, codes.OK)
        self.assertEqual((await self.figures(ann))[1], money + 2 * 10, "month 1's second row doubles from VIP 2")

    async def test_a_full_bag_refuses_the_claim_and_keeps_it_due(self):
        ann = await self.new_player("full_ann", "Ann")
        await self.recharge(ann, "2", self.pb.ids.GET_PLAYER_ACTIVITY_LIST)
        await self.give(ann, DRILL_MANUAL, BAG_STACK_MOST)
        gold, money, _ = await self.figures(ann)
        codes = self.pb.activity.msg_gainPlayerActivityRes
        reply = await ann.ask(self.pb.ids.GAIN_PLAYER_ACTIVITY, self.pb.activity.msg_gainPlayerActivityReq(
            templateId=105), codes)
        self.assertEqual(reply.result, codes.BAG_FULL)
        self.assertEqual((await self.figures(ann))[:2], (gold, money), "nothing given")
        self.assertEqual((await self.lists(ann))[1], {105: False}, "still to claim")


class FirstSevenDaysTest(ClockCase):
    """The first seven days' prizes, paid by the server at login from the shipped config/first_seven_day_prize.xml."""

    more_options = ("--debug-requests",)

    async def login_pushes(self, client, username=None):
        """What the server sends after an accepted login (of username on a new connection when given, else the
        creation the client just sent): the first-seven-day records (days, lastGainTime), the payment's result
        code or None, and the character's (gold, money, drill manuals)."""
        ids, activity = self.pb.ids, self.pb.activity
        if username is not None:
            self.assertTrue((await client.verify(username)).ok)
            await client.send(ids.LOGIN, self.pb.login.msg_loginReq(zoneId=1))
        await client.send(ids.GET_PLAYER_INFO)
        got = []
        while (envelope := await client.envelope()).msgId != ids.GET_PLAYER_INFO:
            got.append(envelope)
        names = [self.pb.ids.MessageId.Name(envelope.msgId) for envelope in got]
        self.assertEqual(names[names.index("LOGIN"):][1:6], list(server_fixtures.PUSHED_AFTER_LOGIN))
        records = activity.msg_sevenDaysPrizeGainRecords.FromString(
            got[names.index("SEVEN_DAYS_PRIZE_GAIN_RECORDS")].msgBody)
        paid = [activity.msg_gainSevenDaysPrizeRes.FromString(e.msgBody).res
                for e in got if e.msgId == ids.GAIN_SEVEN_DAYS_PRIZE]
        self.assertLessEqual(len(paid), 1)
        char = self.pb.login.msg_playerInfo.FromString(envelope.msgBody).char
        return ((list(records.days), records.lastGainTime), paid[0] if paid else None,
                (char.gold, char.money, await self.held(client, DRILL_MANUAL)))

    async def held(self, client, template_id):
        return (await self.bag(client)).get(template_id, (None, 0))[1]

    async def new_character(self, username, name):
        client = await self.client()
        self.assertTrue((await client.verify(username)).ok)
        self.assertEqual((await client.log_in()).code, self.pb.login.msg_loginRes.CREATE_CHARACTER)
        await client.send(self.pb.ids.CREATE_CHARACTER, self.pb.login.msg_createCharacterReq(gender=1, charName=name))
        return client

    async def test_each_day_pays_its_row_once_whatever_the_logins(self):
        OK = self.pb.activity.msg_gainSevenDaysPrizeRes.OK
        ann = await self.new_character("seven_ann", "Ann")
        records, paid, (gold, money, manuals) = await self.login_pushes(ann)
        self.assertEqual((records, paid), (([], 0), OK), "the creation's login pays day 1")
        self.assertEqual(manuals, 0)
        start = (gold - 1000, money)

        # Logins of day 1 on other connections, while the first plays: nothing more.
        for _ in range(2):
            again = await self.login_pushes(await self.client(), "seven_ann")
            self.assertEqual(again, (([1], self.start), None, (gold, money, 0)))

        # Day 3 skips day 2, which is never paid after it: two connections logging in at once share one payment.
        self.set_clock(self.start + 2 * DAY)
        clients = [await self.client() for _ in range(2)]
        both = await asyncio.gather(*(self.login_pushes(client, "seven_ann") for client in clients))
        self.assertEqual(sorted([paid for _, paid, _ in both], key=str), [OK, None])
        # Each later day pays its row once: the shipped rows of days 4 and 7, summed from day 3 on.
        expected = {4: (2000, 0, 2), 7: (5000, 50, 7)}
        days = [1, 3]
        for day in (4, 4, 7):
            self.set_clock(self.start + (day - 1) * DAY)
            records, paid, held = await self.login_pushes(await self.client(), "seven_ann")
            due = day not in days
            self.assertEqual((records[0], paid), (days, OK if due else None), "day %d" % day)
            days += [day] if due else []
            self.assertEqual(held, (start[0] + 1000 + expected[day][0], start[1] + expected[day][1], expected[day][2]))

        # Past the seventh day nothing is due; the records keep the days paid and the last payment's time.
        self.set_clock(self.start + 7 * DAY)
        records, paid, held = await self.login_pushes(await self.client(), "seven_ann")
        self.assertEqual((records, paid), (([1, 3, 4, 7], self.start + 6 * DAY), None))
        self.assertEqual(held, (start[0] + 6000, start[1] + 50, 7))

    async def test_a_full_bag_pays_nothing_and_a_later_login_of_the_day_pays(self):
        codes = self.pb.activity.msg_gainSevenDaysPrizeRes
        ann = await self.new_character("seven_bea", "Bea")
        await self.login_pushes(ann)
        await self.give(ann, DRILL_MANUAL, BAG_STACK_MOST)
        self.set_clock(self.start + 2 * DAY)  # day 3: two drill manuals
        records, paid, held = await self.login_pushes(await self.client(), "seven_bea")
        self.assertEqual((records[0], paid), ([1], codes.BAG_FULL))
        bea = await self.client()
        self.assertEqual((await self.login_pushes(bea, "seven_bea"))[:2], (records, codes.BAG_FULL), "not recorded")
        item = (await self.bag(bea))[DRILL_MANUAL][0]
        await bea.ask(self.pb.ids.SELL_ITEM, self.pb.goods.msg_sellItemReq(itemId=item, count=2))
        records, paid, (_, _, manuals) = await self.login_pushes(await self.client(), "seven_bea")
        self.assertEqual((records[0], paid, manuals), ([1], codes.OK, BAG_STACK_MOST))

    async def test_prize_messages_a_client_sends_itself_gain_nothing(self):
        ids, activity = self.pb.ids, self.pb.activity
        ann = await self.new_character("seven_cia", "Cia")
        held = (await self.login_pushes(ann))[2]
        for body in (None, activity.msg_gainSevenDaysPrizeReq(day=2), activity.msg_gainSevenDaysPrizeReq(day=1)):
            reply = await ann.ask(ids.GAIN_SEVEN_DAYS_PRIZE, body, activity.msg_gainSevenDaysPrizeRes)
            self.assertEqual(reply.res, activity.msg_gainSevenDaysPrizeRes.FAILED)
        told = await ann.ask(ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS, None, activity.msg_sevenDaysPrizeGainRecords)
        self.assertEqual((list(told.days), told.lastGainTime), ([1], self.start))
        self.assertEqual((await self.login_pushes(await self.client(), "seven_cia"))[1:], (None, held))
        # Before a login the claim is refused alike.
        stranger = await self.client()
        reply = await stranger.ask(ids.GAIN_SEVEN_DAYS_PRIZE, None, activity.msg_gainSevenDaysPrizeRes)
        self.assertEqual(reply.res, activity.msg_gainSevenDaysPrizeRes.FAILED)


class LevelRaceTest(ClockCase):
    """Every new character starts at level 40: the order of creation is the order of reaching it."""

    more_options = ("--new-character-level", "40")

    async def choose(self, client, activity_id, goods):
        activity = self.pb.activity
        reply = await client.ask(self.pb.ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeReq(
            activityId=activity_id, selectGoodsTemplateId=goods), activity.msg_gainActivityPrizeRes)
        return reply.res == activity.msg_gainActivityPrizeRes.OK

    async def test_the_places_in_reaching_level_40_choose_one_goods_of_their_prize(self):
        players = [await self.new_player("race_%d" % n, "Run%d" % n) for n in range(1, 12)]
        first, eleventh = players[0], players[10]
        info = await first.ask(self.pb.ids.GET_ACTIVITY_INFO, None, self.pb.activity.msg_activityInfo)
        self.assertEqual((info.upgrade40LevelRank, info.level40PlayerCount), (1, 11))
        self.assertFalse(await self.choose(first, 6002, 200101), "places 11 to 30")
        for refused in (300101, 0, 999999):  # the other row's goods, none, no goods
            self.assertFalse(await self.choose(first, 6001, refused), refused)
        self.assertTrue(await self.choose(first, 6001, 200101))
        self.assertFalse(await self.choose(first, 6001, 426001), "once")
        self.assertFalse(await self.choose(eleventh, 6001, 200101))
        self.assertTrue(await self.choose(eleventh, 6002, 426001))
        given = [[(template, count) for template, (_, count, _) in sorted((await self.bag(player)).items())
                  if template in (200101, 426001, 300102)] for player in players]
        self.assertEqual(given, [[(200101, 10)]] + [[]] * 9 + [[(426001, 5)]], "the chosen goods alone")


class MembershipTest(ClockCase):
    more_options = ("--confirm-recharges", "0")

    async def buy(self, client, product):
        """The store's purchase of the product: its order and the push that opens the membership."""
        recharge = self.pb.recharge
        reply = await client.ask(self.pb.ids.RECHARGE, recharge.msg_rechargeReq(productId=product),
                                 recharge.msg_rechargeRes)
        return reply.res == recharge.msg_rechargeRes.OK

    async def record(self, client):
        return (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char

    async def card_prize(self, client):
        reply = await client.ask(self.pb.ids.GAIN_MONTH_CARD_VIP_PRIZE, None,
                                 self.pb.activity.msg_gainMonthCardVipPrize)
        return reply.result, reply.monthCardVipGainPrizeMoneySum

    async def test_a_month_card_gives_its_money_once_a_date_for_thirty_dates(self):
        ann = await self.new_player("card_ann", "Ann")
        money = (await self.record(ann)).money
        self.assertEqual(await self.card_prize(ann), (False, 0), "no card")
        self.assertTrue(await self.buy(ann, "monthCardVip"))
        opened = self.pb.activity.msg_openMonthCardVipRes.FromString(
            (await ann.reply(self.pb.ids.OPEN_MONTH_CARD_VIP)).msgBody)
        self.assertEqual((opened.openTime, opened.validDays), (JANUARY_1, 30))
        self.assertFalse(await self.buy(ann, "monthCardVip"), "a running card is not sold again")

        self.assertEqual(await self.card_prize(ann), (True, 50))
        self.assertEqual(await self.card_prize(ann), (False, 0), "once a date")
        self.set_clock(JANUARY_1 + DAY)
        self.assertEqual(await self.card_prize(ann), (True, 100))
        record = await self.record(ann)
        self.assertEqual((record.money, record.monthCardVipStartTime, record.monthCardVipValidDays,
                          record.monthCardVipGainMoneySum), (money + 100, JANUARY_1, 30, 100))
        self.set_clock(JANUARY_1 + 29 * DAY)
        self.assertEqual((await self.card_prize(ann))[0], True, "the 30th date still runs")
        self.set_clock(JANUARY_1 + 30 * DAY)
        self.assertEqual((await self.card_prize(ann))[0], False, "over")

    async def test_a_life_long_member_claims_once_a_date(self):
        ids = self.pb.ids
        ann = await self.new_player("member_ann", "Ann")
        await self.assert_unanswered(ann, ids.GAIN_PERMANENT_VIP_PRIZE)
        self.assertTrue(await self.buy(ann, "permanentVip"))
        await ann.reply(ids.OPEN_PERMANENT_VIP)
        self.assertFalse(await self.buy(ann, "permanentVip"), "a member for good")
        record = await self.record(ann)
        self.assertTrue(record.isSVIP)
        await ann.ask(ids.GAIN_PERMANENT_VIP_PRIZE, None)
        self.assertEqual((await self.record(ann)).money, record.money + 100)
        await self.assert_unanswered(ann, ids.GAIN_PERMANENT_VIP_PRIZE)


class TaskCounts:
    """The character's tasks as the client reads them, and a task's prize collected."""

    async def tasks(self, client):
        # The task list a battle's result pushed is stepped over first: the list read is the one asked for.
        await client.ask(self.pb.ids.GET_PLAYER_INFO)
        reply = await client.ask(self.pb.ids.CHARACTER_TASK, None, self.pb.task.msg_characterTask)
        return {task.taskId: (task.accomplishCount, task.isAccomplished, task.isGainedRewards) for task in reply.tasks}

    async def collect(self, client, task_id):
        task = self.pb.task
        reply = await client.ask(self.pb.ids.GAIN_TASK_PRIZE, task.msg_gainTaskPrizeReq(taskId=task_id),
                                 task.msg_gainTaskPrizeRes)
        self.assertEqual(reply.taskId, task_id)
        return reply.result


class TaskTest(TaskCounts, ClockCase):
    # Level 25: where the chooser opens the street rush, above the first earn-gold section.
    more_options = ("--new-character-level", "25", "--debug-requests")

    async def test_a_task_is_collected_once_it_is_accomplished_and_only_once(self):
        codes = self.pb.task.msg_gainTaskPrizeRes
        ann = await self.new_player("task_ann", "Ann")
        self.assertEqual(await self.tasks(ann), {"t1001": (0, False, False), "t2001": (0, False, False),
                                                 "t2002": (0, False, False), "t2003": (0, False, False)})
        self.assertEqual(await self.collect(ann, "t1001"), codes.FAILED, "not accomplished")
        self.assertEqual(await self.collect(ann, "t9"), codes.FAILED, "no such task")

        # The first section won: the main task is accomplished, the daily one counts the battle.
        await self.fight_alone(ann, self.pb.battle.STORY, chapter=1, section=1)
        self.assertEqual(await self.tasks(ann), {"t1001": (1, True, False), "t2001": (1, False, False),
                                                 "t2002": (0, False, False), "t2003": (0, False, False)})
        gold, money, _ = await self.figures(ann)
        self.assertEqual(await self.collect(ann, "t1001"), codes.SUCCEED)
        self.assertEqual((await self.figures(ann))[:2], (gold + 200, money))
        self.assertEqual(await self.collect(ann, "t1001"), codes.FAILED, "collected already")
        self.assertEqual((await self.tasks(ann))["t1001"], (1, True, True))

        # An earn-gold battle accomplishes the training task, which no other battle counts.
        await self.fight_alone(ann, self.pb.battle.ROBOT_SPORTS, chapter=401, section=3)
        self.assertEqual((await self.tasks(ann))["t2002"], (1, True, False))
        self.assertEqual(await self.collect(ann, "t2002"), codes.SUCCEED)
        self.assertEqual((await self.tasks(ann))["t2003"], (0, False, False))

        # A boss-rush battle accomplishes the boss-rush task alone.
        mode = self.pb.battle_mode
        await ann.ask(self.pb.ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId="10001"),
                      mode.msg_StartBossRushModeRes)
        await self.fight_alone(ann, self.pb.battle.BOSS_RUSH, self.pb.battle.LOST, chapter=301, section=1)
        tasks = await self.tasks(ann)
        self.assertEqual((tasks["t2002"], tasks["t2003"]), ((1, True, True), (1, True, False)))

        # The next day the daily battles count again from none.
        self.set_clock(JANUARY_1 + DAY)
        self.assertEqual((await self.tasks(ann))["t2001"], (0, False, False))
        self.assertEqual((await self.tasks(ann))["t2002"], (0, False, False))
        self.assertEqual((await self.tasks(ann))["t2003"], (0, False, False))

    async def test_a_battle_that_changes_the_tasks_pushes_them_with_their_counts(self):
        ids, task = self.pb.ids, self.pb.task
        ann = await self.new_player("task_eve", "Eve")
        await self.fight_alone(ann, self.pb.battle.STORY, chapter=1, section=1)
        await ann.ask(ids.GET_PLAYER_INFO)  # after what the result pushed
        pushed = [push for push in ann.pushes if push.msgId in (ids.CHARACTER_TASK, ids.ACCOMPLISH_TASK)]
        self.assertEqual([push.msgId for push in pushed], [ids.CHARACTER_TASK, ids.ACCOMPLISH_TASK],
                         "the list first, so the accomplished task arrives with its count")
        listed = task.msg_characterTask.FromString(pushed[0].msgBody)
        self.assertEqual({t.taskId: (t.accomplishCount, t.isAccomplished) for t in listed.tasks},
                         {"t1001": (1, True), "t2001": (1, False), "t2002": (0, False), "t2003": (0, False)})
        self.assertEqual(task.msg_accomplishTask.FromString(pushed[1].msgBody).taskId, "t1001")

    async def test_starts_given_up_count_as_no_battle(self):
        battle, ids = self.pb.battle, self.pb.ids
        ann = await self.new_player("task_cid", "Cid")
        mode = self.pb.battle_mode
        await ann.ask(ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId="10001"),
                      mode.msg_StartBossRushModeRes)
        # Each start gives the one before up; none is reported.
        starts = [battle.msg_StartBattleReq(battleMode=battle.BOSS_RUSH)] * 2 + [
            battle.msg_StartBattleReq(battleMode=battle.STREET_RUSH, streetRushBuildingPos=0,
                                      generals=[await self.first_general(ann)])] * 4
        for start in starts:
            started = await ann.ask(ids.START_BATTLE, start, battle.msg_StartBattleRes)
            self.assertEqual(started.result, battle.msg_StartBattleRes.SUCCEED)
        tasks = await self.tasks(ann)
        self.assertEqual((tasks["t2001"], tasks["t2003"]), ((0, False, False), (0, False, False)))
        self.assertEqual(await self.collect(ann, "t2003"), self.pb.task.msg_gainTaskPrizeRes.FAILED)

    async def test_a_full_bag_refuses_the_prize_and_changes_nothing(self):
        codes = self.pb.task.msg_gainTaskPrizeRes
        ann = await self.new_player("task_bea", "Bea")
        await self.fight_alone(ann, self.pb.battle.STORY, chapter=1, section=1)
        # The bag holds the most of the prize's goods already (no request fills it that far).
        await self.give(ann, 101001, BAG_STACK_MOST)
        gold, money, _ = await self.figures(ann)
        self.assertEqual(await self.collect(ann, "t1001"), codes.BAG_FULL)
        self.assertEqual((await self.figures(ann))[:2], (gold, money))
        self.assertEqual((await self.tasks(ann))["t1001"], (1, True, False), "still to collect")



class EarlyLossTest(TaskCounts, LocalServerCase, ClockCase):
    """Outside the contract: a replayed report is answered once its replay is done, so its refusal is read in the
    server's log."""

    more_options = ("--new-character-level", "25")  # the street rush's

    async def test_a_loss_reported_sooner_than_its_battle_lasted_counts_as_no_battle(self):
        battle, ids, mode = self.pb.battle, self.pb.ids, self.pb.battle_mode
        ann = await self.new_player("task_dan", "Dan")
        await ann.ask(ids.START_BOSS_RUSH_MODE, mode.msg_StartBossRushModeReq(soldierId="10001"),
                      mode.msg_StartBossRushModeRes)
        street = {"streetRushBuildingPos": 0, "generals": [await self.first_general(ann)]}
        # (the mode, its start, its report's section, the battle as the log names it, the day's battles and
        # boss-rush battles once its loss is reported after its time-over)
        for battle_mode, start, section, what, counted in (
                (battle.BOSS_RUSH, {}, {"chapter": 301, "section": 1}, "boss-rush battle %d (map 1)", (1, 1)),
                (battle.STREET_RUSH, street, {}, "street-rush battle %d (building 0)", (2, 1))):
            with self.subTest(mode=battle_mode):
                started = await self.start_alone(ann, battle_mode, **start)
                report = self.alone_report(ann, started, battle_mode, battle.LOST, **section)
                # A modified client's loss, reported at once over the record that loses it: refused, no battle.
                await ann.send(self.pb.replay.OWN_BATTLE_RECORD,
                               self.recorded_battle("boss_rush_idle", started.battleId, ann.login.roleId))
                before = await self.tasks(ann)
                await ann.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
                await self.server.logged("result report refused: %s, a loss of " % (what % started.battleId))
                self.assertEqual(await self.tasks(ann), before)
                # The same loss once its battle could have been played out: the day's battle.
                await self.send_recorded(ann, started.battleId, "boss_rush_idle")
                self.assertEqual((await ann.ask(ids.PLAYER_REPORT_BATTLE_RESULT, report)).msgId, ids.BATTLE_RESULT_BRO)
                tasks = await self.tasks(ann)
                self.assertEqual((tasks["t2001"][0], tasks["t2003"][0]), counted)
        self.assertEqual(await self.collect(ann, "t2003"), self.pb.task.msg_gainTaskPrizeRes.SUCCEED)


if __name__ == "__main__":
    server_fixtures.main()
