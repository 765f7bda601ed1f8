"""The tutorial's progress on the local server: forward moves are stored, anything else is refused whole; a test
option starts new characters past it."""

import server_fixtures
from server_fixtures import ServerCase


class GuideProgressTest(ServerCase):
    async def test_the_tutorial_moves_only_forward(self):
        ids, login = self.pb.ids, self.pb.login
        client = await self.new_player("rookie", "Tam")

        async def update(**fields):
            reply = await client.ask(ids.UPDATE_NEWCOMER_GUIDE, login.msg_newcomerGuide(**fields),
                                     login.msg_newcomerGuide)
            return reply.progress, reply.guide, reply.param

        # (proposed, the stored state the reply carries)
        for proposed, stored in (
                ({"progress": "2", "param": "BagPanel|MallPanel|"}, ("2", "", "BagPanel|MallPanel|")),
                ({"progress": "2"}, ("2", "", "BagPanel|MallPanel|")),  # the same step again
                ({"progress": "1"}, ("2", "", "BagPanel|MallPanel|")),  # back: refused
                ({"progress": "3x"}, ("2", "", "BagPanel|MallPanel|")),  # no number: refused
                ({"progress": "\u00b2"}, ("2", "", "BagPanel|MallPanel|")),  # a digit, but not ASCII
                ({"progress": "\u0663"}, ("2", "", "BagPanel|MallPanel|")),
                ({"progress": "4", "param": "BagPanel"}, ("2", "", "BagPanel|MallPanel|")),  # drops a module
                ({"guide": "pvp"}, ("2", "pvp", "BagPanel|MallPanel|")),
                ({"guide": "first_fight"}, ("2", "pvp", "BagPanel|MallPanel|")),  # forgets pvp
                ({"guide": "pvp|first_fight", "progress": "3"}, ("3", "pvp|first_fight", "BagPanel|MallPanel|"))):
            with self.subTest(proposed=proposed):
                self.assertEqual(await update(**proposed), stored)
        kept = await client.ask(ids.GET_NEWCOMER_GUIDE, None, login.msg_newcomerGuide)
        self.assertEqual((kept.progress, kept.guide), ("3", "pvp|first_fight"))


class PastGuidesTest(ServerCase):
    server_options = ("--new-character-past-guides",)

    async def test_a_new_character_starts_past_the_tutorial_and_the_guided_match(self):
        ids, login, pve = self.pb.ids, self.pb.login, self.pb.pve
        client = await self.new_player("veteran", "Vel")
        guide = await client.ask(ids.GET_NEWCOMER_GUIDE, None, login.msg_newcomerGuide)
        self.assertEqual(guide.progress, "3")
        records = await client.ask(ids.PVE_PASS_RECORDS, None, pve.msg_pvePassRecords)
        self.assertEqual([(r.chapter, r.section) for r in records.records], [(401, 1)])


if __name__ == "__main__":
    server_fixtures.main()
