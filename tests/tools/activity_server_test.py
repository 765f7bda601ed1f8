"""The activities on the local server with its clock pinned: sign-ins by the server's day and month, with prizes."""

import os
import tempfile
import time

import server_fixtures
from server_fixtures import ServerCase

# Noon of 2027-01-01 local time, the first day of the shipped table's month 1.
JANUARY_1 = int(time.mktime((2027, 1, 1, 12, 0, 0, 0, 0, -1)))
DAY = 86400


class ClockCase(ServerCase):
    """A server whose clock reads the case's clock file, pinned at start to `start`."""

    start = JANUARY_1

    def setUp(self):
        self.clock_folder = self.enterContext(tempfile.TemporaryDirectory())
        self.clock_file = os.path.join(self.clock_folder, "clock")
        self.set_clock(self.start)
        self.server_options = ("--clock", self.clock_file)
        super().setUp()

    def set_clock(self, at):
        with open(self.clock_file, "w") as clock:
            clock.write(str(int(at)))

    async def figures(self, client):
        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        return info.char.gold, info.char.money, info.char.totalSignInTimes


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


if __name__ == "__main__":
    server_fixtures.main()
