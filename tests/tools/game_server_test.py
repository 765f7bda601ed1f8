#!/usr/bin/python3
"""The local game server (tools/game_server) run as a process and asked over real sockets on loopback.

Usage: game_server_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import json

import server_fixtures
from server_fixtures import ACCESS_KEY as KEY, LocalServer, LocalServerCase, ServerCase, build_envelope

# The client reports the local server keeps, the newest.
KEPT_CLIENT_REPORTS = 256


class HttpServicesTest(ServerCase):
    async def test_zone_list_names_the_game_connection(self):
        status, body = self.server.get("/zones?channel=&key=" + KEY)
        self.assertEqual(status, 200)
        zones = json.loads(body)["Zones"]
        self.assertEqual([(z["ZoneId"], z["ServerIP"], z["ServerPort"], z["Status"]) for z in zones],
                         [(zone, self.server.ws_host, self.server.ws, status)
                          for zone, status in ((1, "new"), (2, "repair"), (3, "normal"))])
        opening = zones[2]["CreateTime"]
        self.assertTrue(opening > json.loads(body)["ServerTime"] and opening.endswith(" 09:05:00"), opening)
        client = await self.client()  # the named port takes game connections
        self.assertTrue((await client.verify("from_zone_list")).ok)

    async def test_answers_and_refusals_by_path(self):
        cases = [
            ("/notice//announcement?key=%s&channel=1.0.0" % KEY, 200, b'"configs"'),
            ("/update/version?version=1.0.0&key=%s&system=windows&channel=beta" % KEY, 200,
             b'"updatePackageUrl": ["http://'),
            ("/update/packages/res_1.0.1.zip", 200, b"PK\x03\x04"),
            ("/update/packages/..%2Fplayers.zip", 404, b"not found"),
            ("/zones?channel=&key=wrong", 403, b"forbidden"),
            ("/notice/announcement?channel=1.0.0", 403, b"forbidden"),
            ("/update/version?version=1.0.0&key=wrong", 200, b"failed"),
            ("/update/version?key=" + KEY, 200, b"failed"),
            ("/nothing/here", 404, b"not found"),
        ]
        for path, status, part in cases:
            with self.subTest(path=path):
                got_status, body = self.server.get(path)
                self.assertEqual(got_status, status)
                self.assertIn(part, body)

    async def test_reports_are_taken_and_large_bodies_refused(self):
        self.assertEqual(self.server.post("/client_report", b'{"type": "10"}')[0], 200)
        self.assertEqual(self.server.post("/report", b"x" * (65 << 10))[0], 413)


class LocalServerTest(LocalServerCase):
    """Outside the contract: what the local server keeps in its database and folder."""

    async def test_the_store_keeps_the_newest_reports_alone(self):
        # Anyone may report.
        for n in range(KEPT_CLIENT_REPORTS + 5):
            self.assertEqual(self.server.post("/report", b"%d" % n)[0], 200)
        with self.database() as db:
            kept = [bytes(row[0]) for row in db.execute("SELECT body FROM client_reports ORDER BY number")]
        self.assertEqual(kept, [b"%d" % n for n in range(5, KEPT_CLIENT_REPORTS + 5)])

    async def test_the_player_persists_across_a_restart(self):
        login = self.pb.login
        client = await self.new_player("keeper", "Cato")
        guide = login.msg_newcomerGuide(progress="3", param="BagPanel|MallPanel")
        await client.ask(self.pb.ids.UPDATE_NEWCOMER_GUIDE, guide, login.msg_newcomerGuide)
        first_id = (await client.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char.charId
        await client.close()
        self.assertTrue(await asyncio.to_thread(self.server.stop))
        self.clients.clear()

        self.server = await asyncio.to_thread(LocalServer, self.folder.name, self.start_options)
        again = await self.client()
        self.assertTrue((await again.verify("keeper")).ok)
        logged_in = await again.log_in()
        self.assertEqual((logged_in.code, logged_in.roleId, logged_in.roleName),
                         (login.msg_loginRes.OK, first_id, "Cato"))
        kept = await again.ask(self.pb.ids.GET_NEWCOMER_GUIDE, None, login.msg_newcomerGuide)
        self.assertEqual((kept.progress, kept.param), ("3", "BagPanel|MallPanel"))




class LoginTest(ServerCase):
    async def test_new_player_creates_a_character_and_gets_the_start_up_replies(self):
        login = self.pb.login
        client = await self.client()
        self.assertTrue((await client.verify("store_7")).ok)
        self.assertEqual((await client.log_in()).code, login.msg_loginRes.CREATE_CHARACTER)
        name = await client.ask(self.pb.ids.RANDOM_NAME, login.msg_getRandomNameReq(boy=False),
                                login.msg_getRandomNameRes)
        self.assertTrue(0 < len(name.randomName) <= 7)
        for wrongful in ("", "EightChr", " Lead", "tab\there"):
            with self.subTest(name=wrongful):
                self.assertEqual((await client.create(wrongful)).code, login.msg_createCharacterRes.CHAR_NAME_WRONGFUL)
        self.assertEqual((await client.create("Alde")).code, login.msg_createCharacterRes.OK)
        reply = await client.reply()
        logged_in = login.msg_loginRes.FromString(reply.msgBody)
        self.assertEqual((reply.msgId, logged_in.code, logged_in.roleName), (1, login.msg_loginRes.OK, "Alde"))
        self.assertTrue(logged_in.reconnect_token and logged_in.serverTime > 0)
        self.assertEqual(await client.pushes_after_login(),
                         [self.pb.ids.SIGN_IN_CONFIGS, self.pb.ids.SIGN_IN_RECORDS,
                          self.pb.ids.GAIN_SIGN_IN_PRIZE_RECORD, self.pb.ids.OPEN_MONTH_CARD_VIP,
                          self.pb.ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS])

        info = await client.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual((info.char.charId, info.char.charName, info.user.username),
                         (logged_in.roleId, "Alde", "store_7"))
        starts = [(self.pb.ids.GET_PLAYER_USER_DATA, login.msg_playerUserData),
                  (self.pb.ids.GET_NEWCOMER_GUIDE, login.msg_newcomerGuide),
                  (self.pb.ids.AVATAR_INFO, self.pb.fashion.msg_avatarInfo),
                  (self.pb.ids.PRICE_FACTOR, self.pb.goods.msg_priceFactor)]
        for msg_id, reply_type in starts:
            with self.subTest(msg_id=msg_id):
                self.assertTrue((await client.ask(msg_id, None, reply_type)).IsInitialized())

    async def test_players_choosing_at_once_are_never_offered_one_name(self):
        login = self.pb.login
        names = []
        for number in range(40):
            client = await self.client()
            self.assertTrue((await client.verify("chooser_%d" % number)).ok)
            await client.log_in()
            for _ in range(2):  # a second proposal frees the first for others, never for itself
                name = await client.ask(self.pb.ids.RANDOM_NAME, login.msg_getRandomNameReq(boy=True),
                                        login.msg_getRandomNameRes)
            names.append(name.randomName)
        self.assertEqual(len(set(names)), len(names), names)

    async def test_a_taken_name_is_refused_to_another_account(self):
        await self.new_player("first", "Bren")
        other = await self.client()
        self.assertTrue((await other.verify("second")).ok)
        await other.log_in()
        self.assertEqual((await other.create("Bren")).code, self.pb.login.msg_createCharacterRes.CHAR_NAME_EXIST)


class SessionTest(ServerCase):
    server_options = ("--fail-zone-lists", "1", "--refuse-reconnects", "1")

    async def test_a_second_login_logs_the_first_connection_off(self):
        login = self.pb.login
        first = await self.new_player("twin", "Juno")
        second = await self.client()
        self.assertTrue((await second.verify("twin")).ok)  # the same store token on another device
        self.assertEqual((await second.log_in()).code, login.msg_loginRes.OK)
        self.assertEqual((await first.reply()).msgId, self.pb.ids.LOGIN_IN_OTHER_PLACE)
        refused = await first.ask(self.pb.ids.GET_PLAYER_INFO)
        self.assertFalse(refused.HasField("msgBody"), "the first connection plays no more")
        # A battle order it still sends is refused alike: no body, which its client tells from a tick.
        battle = self.pb.battle
        order = battle.msg_BattlePlayerActReq(soldierOpt=battle.SoldierOpt(
            charId=first.login.roleId, fromMapCityIds=[1], toMapCityId=2))
        self.assertFalse((await first.ask(self.pb.ids.BATTLE_ACTION, order)).HasField("msgBody"))
        # Its token was replaced by the second login: coming back with it must not knock the other off.
        self.assertTrue((await first.verify("twin")).ok)
        self.assertEqual((await first.log_in(token=first.login.reconnect_token)).code, login.msg_loginRes.FAILED)

    async def test_a_reconnection_is_refused_once_then_resumes_with_the_token(self):
        login = self.pb.login
        client = await self.new_player("roamer", "Ivo")
        await client.close()
        for ok in (False, True):
            with self.subTest(ok=ok):
                again = await self.client()
                verify = login.msg_verifyUser(username="roamer", token="secret", reconnect=True)
                self.assertEqual((await again.ask(self.pb.ids.VERIFY_USER, verify, login.msg_verifyUserRes)).ok, ok)
        resumed = await again.log_in(token=client.login.reconnect_token)
        self.assertEqual((resumed.code, resumed.roleName), (login.msg_loginRes.OK, "Ivo"))
        self.assertNotEqual(resumed.reconnect_token, client.login.reconnect_token)

    async def test_the_zone_list_fails_once_on_demand(self):
        path = "/zones?channel=&key=" + KEY
        self.assertEqual([self.server.get(path)[0] for _ in range(2)], [500, 200])


class RefusalTest(ServerCase):
    async def test_requests_out_of_turn_or_malformed_get_the_protocols_refusal(self):
        ids, login = self.pb.ids, self.pb.login
        client = await self.client()
        def bodiless(reply):
            return not reply.HasField("msgBody")

        def verify_refused(reply):
            return not login.msg_verifyUserRes.FromString(reply.msgBody).ok

        def login_failed(reply):
            return login.msg_loginRes.FromString(reply.msgBody).code == login.msg_loginRes.FAILED

        # (label, id, body bytes or None, what the reply must be)
        cases = [
            ("unknown id", 60000, None, bodiless),
            ("player info before login", ids.GET_PLAYER_INFO, None, bodiless),
            ("login before verify", ids.LOGIN, login.msg_loginReq(zoneId=1).SerializeToString(), login_failed),
            ("verify of bad bytes", ids.VERIFY_USER, b"\xff\xff\xff", verify_refused),
            ("verify without a user name", ids.VERIFY_USER, b"", verify_refused),
        ]
        for label, msg_id, body, expected in cases:
            with self.subTest(label):
                await client.ws.send(build_envelope(self.pb, msg_id, body, 1))
                reply = await client.reply()
                self.assertEqual(reply.msgId, msg_id)
                self.assertTrue(expected(reply))
        # The connection still serves a well-formed request after all of them.
        self.assertTrue((await client.verify("still_here")).ok)
        self.assertEqual((await client.log_in(zone=77)).code, login.msg_loginRes.FAILED)
        self.assertEqual((await client.create("Dara")).code, login.msg_createCharacterRes.FAILED)

    async def test_a_text_field_that_is_not_utf8_is_refused_and_stores_nothing(self):
        ids, im, goods, login = self.pb.ids, self.pb.im, self.pb.goods, self.pb.login
        client = await self.new_player("not_text", "Nora")
        await client.ask(ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture="kept"))
        # The placeholder's bytes become bytes that are no UTF-8 in the body as sent.
        place, not_text = "QQQQ", b"\xff\xfe\xc3\x28"
        for label, msg_id, request in (
                ("a signature", ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture=place)),
                ("a chat line", ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content=place)),
                ("an item id", ids.SELL_ITEM, goods.msg_sellItemReq(itemId=place, count=1))):
            with self.subTest(label):
                body = request.SerializeToString().replace(place.encode(), not_text)
                await client.ws.send(build_envelope(self.pb, msg_id, body, 1))
                self.assertEqual((await client.reply()).msgId, msg_id)
        # Nothing was stored: the record, which carries the signature, is answered as before.
        info = await client.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual(info.char.signiture, "kept")

    async def test_an_account_named_before_logins_carried_their_channel_stays_its_players(self):
        login = self.pb.login
        before = await self.new_player("u7", "Orla")
        kept = (await before.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char.charId
        await before.close()
        # Another's token does not take it over: a new account, no character.
        stranger = await self.client()
        self.assertTrue((await stranger.verify("web_u7", token="other")).ok)
        self.assertEqual((await stranger.log_in()).code, login.msg_loginRes.CREATE_CHARACTER)
        await stranger.close()
        updated = await self.client()
        self.assertTrue((await updated.verify("firm_u7")).ok)
        self.assertEqual((await updated.log_in()).code, login.msg_loginRes.OK)
        self.assertEqual((await updated.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char.charId, kept)

    async def test_another_players_account_and_records_stay_out_of_reach(self):
        login = self.pb.login
        owner = await self.new_player("owner", "Ewan")
        owner_id = (await owner.ask(self.pb.ids.GET_PLAYER_INFO, None, login.msg_playerInfo)).char.charId
        thief = await self.client()
        self.assertFalse((await thief.verify("owner", token="guessed")).ok)
        self.assertEqual((await thief.log_in()).code, login.msg_loginRes.FAILED)
        # An account made without a token would be anyone's: a verify must bring one.
        self.assertFalse((await thief.verify("tokenless", token="")).ok)
        self.assertTrue((await thief.verify("tokenless", token="secret")).ok)  # nothing was made

        lookup = login.msg_getPlayerDetailInfoReq(charIds=[owner_id, "c999", "c01", "c\u0661", "c1' OR '1'='1", "x", ""])
        details = await owner.ask(self.pb.ids.GET_PLAYER_DETAIL_INFO, lookup, login.msg_getPlayerDetailInfoRes)
        self.assertEqual([(i.charId, i.charName) for i in details.infos], [(owner_id, "Ewan")])

    async def test_frames_that_are_no_envelope_close_the_connection(self):
        cases = [("bytes that are no envelope", b"\xff\xff", 1002), ("a text frame", "hello", 1003),
                 ("an oversized frame", bytes((1 << 20) + 1), 1009)]
        for label, frame, code in cases:
            with self.subTest(label):
                client = await self.client()
                await client.ws.send(frame)
                self.assertEqual(await client.closed_with(), code)
        self.assertTrue((await (await self.client()).verify("after_all")).ok)


if __name__ == "__main__":
    server_fixtures.main()
