#!/usr/bin/python3
"""The local game server's social answers (tools/game_server/handlers/social.py), asked over loopback.

Usage: social_server_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ACCESS_KEY, PUSHED_AFTER_LOGIN, LocalServerCase, ServerCase

NOON = 1767268800  # 2026-01-01 12:00 UTC
DAY = 86400
# The most friends a player has.
MAX_FRIENDS = 50
# The text key of the line that tells a speaker he chats too fast, which the client shows as an alert.
SPEED_REFUSAL = "CHAT_SPEED_TIPS"
# The local server's key of the operator's announcements, when it is started without one.
LOCAL_OPERATOR_KEY = "local-operator"


class SocialCase(ServerCase):
    async def friends_of(self, client):
        reply = await client.ask(self.pb.ids.FRIEND_LIST, None, self.pb.im.msg_friendList)
        return [info.charName for info in reply.friends]


class SocialTest(SocialCase):
    async def test_a_request_agreed_makes_friends_on_both_sides(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        for target in (bob_id, ann_id, "c999", "x"):  # oneself and unknown ids are dropped
            await ann.send(ids.ADD_FRIEND, im.msg_addFriendReq(charId=target))
            self.assertEqual((await ann.reply()).msgId, ids.ADD_FRIEND)
        await cid.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        requests = await bob.ask(ids.ADD_FRIEND_REQUESTS, None, im.msg_addFriendRequests)
        self.assertEqual([r.charName for r in requests.requests], ["Ann", "Cid"])

        codes = im.msg_processAddFriendRequestsRes
        stranger = await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                                 im.msg_processAddFriendRequestsReq(opSingleOrAll=True, agree=True, charId="c999"),
                                 codes)
        self.assertEqual(stranger.res, codes.FAILED)
        one = await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                            im.msg_processAddFriendRequestsReq(opSingleOrAll=True, agree=True, charId=ann_id), codes)
        self.assertEqual((one.res, list(one.charIds)), (codes.OK, [ann_id]))
        # Agreeing sends the new friend lists: the agreer's as a reply, the asker's pushed.
        for client, friend in ((bob, "Ann"), (ann, "Bob")):
            listed = im.msg_friendList.FromString((await client.reply(ids.FRIEND_LIST)).msgBody)
            self.assertEqual([f.charName for f in listed.friends], [friend])
        rest = await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                             im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=False), codes)
        self.assertEqual((rest.res, rest.deleteAll), (codes.OK, True))
        self.assertEqual(await self.friends_of(bob), ["Ann"])
        self.assertEqual(await self.friends_of(ann), ["Bob"])
        self.assertEqual(await self.friends_of(cid), [])

        deleted = await ann.ask(ids.DEL_FRIEND, im.msg_delFriendReq(friendCharId=cid_id), im.msg_delFriendRes)
        self.assertEqual(deleted.res, im.msg_delFriendRes.FAILED)
        deleted = await ann.ask(ids.DEL_FRIEND, im.msg_delFriendReq(friendCharId=bob_id), im.msg_delFriendRes)
        self.assertEqual((deleted.res, deleted.friendCharId), (im.msg_delFriendRes.OK, bob_id))
        pushed = im.msg_friendList.FromString((await bob.reply(ids.FRIEND_LIST)).msgBody)
        self.assertEqual(list(pushed.friends), [], "the deleted side hears at once")
        self.assertEqual(await self.friends_of(bob), [])

    async def test_gifts_go_to_friends_once_a_day_and_only_the_receiver_gains_them(self):
        ids, im, gift = self.pb.ids, self.pb.im, self.pb.gift
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                      im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True),
                      im.msg_processAddFriendRequestsRes)
        for client in (bob, ann):  # the new friend lists
            await client.reply(ids.FRIEND_LIST)
        codes = gift.msg_sendGiftRes
        results = []
        for target in (cid_id, bob_id, bob_id):
            sent = await ann.ask(ids.SEND_GIFT, gift.msg_sendGiftReq(charId=target, actionPower=1000), codes)
            results.append(sent.res)
        self.assertEqual(results, [codes.FAILED, codes.OK, codes.TO_CHAR_EXCEED_MAX_RECEIVE_TIMES])
        # The gift given reaches the receiver's logs at once.
        pushed = gift.msg_sendGiftLogs.FromString((await bob.reply(ids.SEND_GIFT_LOGS)).msgBody)
        self.assertEqual([(log.fromCharId, log.isGained) for log in pushed.logs], [(ann_id, False)])

        given = await ann.ask(ids.FRIEND_LIST, None, im.msg_friendList)
        self.assertGreater(given.friends[0].lastSendActionPowerTime, 0)  # the asker's last gift to that friend
        untouched = await bob.ask(ids.FRIEND_LIST, None, im.msg_friendList)
        self.assertEqual(untouched.friends[0].lastSendActionPowerTime, 0)
        logs = await bob.ask(ids.SEND_GIFT_LOGS, None, gift.msg_sendGiftLogs)
        self.assertEqual([(l.fromCharId, l.actionPower, l.isGained) for l in logs.logs], [(ann_id, 2, False)])
        self.assertEqual(len((await cid.ask(ids.SEND_GIFT_LOGS, None, gift.msg_sendGiftLogs)).logs), 0)
        stolen = await cid.ask(ids.GAIN_GIFT, gift.msg_gainGiftReq(fromCharId=ann_id), gift.msg_gainGiftRes)
        self.assertEqual(stolen.res, gift.msg_gainGiftRes.FAILED)
        gained = await bob.ask(ids.GAIN_GIFT, gift.msg_gainGiftReq(fromCharId=ann_id), gift.msg_gainGiftRes)
        self.assertEqual((gained.res, gained.fromCharId), (gift.msg_gainGiftRes.OK, ann_id))
        again = await bob.ask(ids.GAIN_GIFT, gift.msg_gainGiftReq(fromCharId=ann_id), gift.msg_gainGiftRes)
        self.assertEqual(again.res, gift.msg_gainGiftRes.FAILED)
        info = await bob.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(info.char.actionPower, 62)
        # The giver's record counts the day's gifts given, the refused ones not.
        counts = [(await c.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.sendGiftTimes
                  for c in (ann, bob)]
        self.assertEqual(counts, [1, 0])

    async def test_chat_is_signed_by_the_session_and_search_finds_by_number(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        line = await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, srcCharId=bob_id, srcCharName="Bob",
                                                          content="0|hi %s"), im.msg_chatMsg)
        self.assertEqual((line.srcCharId, line.srcCharName, line.content), (ann_id, "Ann", "0|hi %s"))
        heard = await bob.reply()
        self.assertEqual((heard.msgId, im.msg_chatMsg.FromString(heard.msgBody)), (ids.CHAT_MSG, line))
        whisper = await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.CHAT, dstCharId=bob_id, content="0|psst"),
                                im.msg_chatMsg)
        self.assertEqual(im.msg_chatMsg.FromString((await bob.reply()).msgBody), whisper)
        self.assertEqual((line.srcGender, line.srcVip, line.srcScore), (1, 0, 0))
        self.assertTrue(line.HasField("srcVip") and line.HasField("srcScore"))
        self.assertEqual(whisper.toCharName, "Bob")
        for refused in (im.msg_chatMsg(type=im.SYSTEM, content="fake"),
                        im.msg_chatMsg(type=im.CHAT, dstCharId="c999", content="0|x"),
                        im.msg_chatMsg(type=im.CHAT, content="0|to nobody"),
                        im.msg_chatMsg(type=im.WORLD, dstCharId=bob_id, content="0|to one")):
            await self.assert_unanswered(ann, ids.CHAT_MSG, refused)

        bob_number = (await bob.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.charNumber
        found = await ann.ask(ids.SEARCH_PLAYER, im.msg_searchPlayerReq(charNumber=bob_number), im.msg_searchPlayerRes)
        self.assertEqual(found.result.charName, "Bob")
        nobody = await ann.ask(ids.SEARCH_PLAYER, im.msg_searchPlayerReq(charNumber=999), im.msg_searchPlayerRes)
        self.assertFalse(nobody.HasField("result"))
        recommended = await ann.ask(ids.GET_RECOMMEND_FRIEND, None, im.msg_getRecommendFriends)
        self.assertEqual([r.charName for r in recommended.results], ["Bob"])

        saved = await ann.ask(ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture="Robert'); DROP TABLE x;--"),
                              im.msg_updatePlayerInfo)
        self.assertEqual(saved.signiture, "Robert'); DROP TABLE x;--")
        await self.assert_unanswered(ann, ids.IM_UPDATE_PLAYER_INFO, im.msg_updatePlayerInfo(signiture="x" * 41))
        found = await bob.ask(ids.SEARCH_PLAYER, im.msg_searchPlayerReq(charNumber=bob_number - 1),
                              im.msg_searchPlayerRes)
        self.assertEqual(found.result.signiture, "Robert'); DROP TABLE x;--")
        greetings = await ann.ask(ids.FRIEND_GREETING_LOGS, None, im.msg_friendGreetingLogs)
        self.assertEqual(len(greetings.logs), 0)
        # Nothing to gain: the reply still names the friend.
        gained = await ann.ask(ids.GAIN_FRIEND_GREETING, im.msg_gainGreeting(friendCharId=bob_id), im.msg_gainGreeting)
        self.assertEqual(gained.friendCharId, bob_id)

    async def test_another_batch_of_recommended_players_goes_round_the_strangers(self):
        ids, im = self.pb.ids, self.pb.im
        names = ["Ann", "Bob", "Cid", "Dan", "Eve", "Fay", "Gus", "Hal"]
        (ann, bob, *_), (ann_id, bob_id, *_) = await self.players(*names)
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                      im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True),
                      im.msg_processAddFriendRequestsRes)
        for client in (bob, ann):
            await client.reply(ids.FRIEND_LIST)
        batches = []
        for _ in range(3):
            batch = await ann.ask(ids.GET_RECOMMEND_FRIEND, None, im.msg_getRecommendFriends)
            batches.append([r.charName for r in batch.results])
        # Neither oneself nor a friend; five strangers a batch, the next starting where the last ended.
        self.assertEqual(batches, [["Hal", "Gus", "Fay", "Eve", "Dan"], ["Cid", "Hal", "Gus", "Fay", "Eve"],
                                   ["Dan", "Cid", "Hal", "Gus", "Fay"]])

    async def test_social_requests_before_login_are_refused(self):
        ids = self.pb.ids
        client = await self.client()
        self.assertTrue((await client.verify("early")).ok)
        await client.send(ids.FRIEND_LIST)
        self.assertFalse((await client.reply()).HasField("msgBody"))
        refusal = await client.ask(ids.SEND_GIFT, self.pb.gift.msg_sendGiftReq(charId="c1", actionPower=2),
                                   self.pb.gift.msg_sendGiftRes)
        self.assertEqual(refusal.res, self.pb.gift.msg_sendGiftRes.FAILED)


class LocalSocialTest(LocalServerCase, SocialCase):
    """Outside the contract: friends are written into the server's database, and the announcements' key is the
    local server's."""

    async def test_the_friend_limit_holds_for_both_sides_and_agreeing_to_all_settles_every_request(self):
        ids, im = self.pb.ids, self.pb.im
        codes = im.msg_processAddFriendRequestsRes
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        for asker, target in ((ann, bob_id), (cid, bob_id), (bob, ann_id)):  # Ann and Bob ask each other
            await asker.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=target))
        with self.database() as db:
            cid_number = db.execute("SELECT number FROM characters WHERE name = 'Cid'").fetchone()[0]
            db.executemany("INSERT INTO friends (owner, friend) VALUES (?, ?)",
                           ((cid_number, 1000 + i) for i in range(MAX_FRIENDS)))
        # Cid, an asker, has his fill: agreeing to him, alone or with all, is refused and changes nothing.
        agree_all = im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True)
        for agree in (agree_all, im.msg_processAddFriendRequestsReq(opSingleOrAll=True, agree=True, charId=cid_id)):
            self.assertEqual((await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS, agree, codes)).res,
                             codes.EXCEED_FRIEND_MAX_LIMIT)
        self.assertEqual(await self.friends_of(bob), [])
        with self.database() as db:
            db.execute("DELETE FROM friends WHERE friend >= 1000")
        self.assertEqual((await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS, agree_all, codes)).res, codes.OK)
        self.assertEqual(await self.friends_of(bob), ["Ann", "Cid"])
        # Ann's request from Bob was settled with hers: her request list comes again, without it.
        pushed = [await ann.reply() for _ in range(2)]
        self.assertEqual([e.msgId for e in pushed], [ids.FRIEND_LIST, ids.ADD_FRIEND_REQUESTS])
        self.assertEqual(list(im.msg_addFriendRequests.FromString(pushed[1].msgBody).requests), [])
        self.assertEqual((await cid.reply()).msgId, ids.FRIEND_LIST)

    async def test_a_player_holds_no_more_requests_than_his_list_can_take(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob), (_, bob_id) = await self.players("Ann", "Bob")
        with self.database() as db:
            bob_number = db.execute("SELECT number FROM characters WHERE name = 'Bob'").fetchone()[0]
            db.executemany("INSERT INTO friend_requests (sender, receiver) VALUES (?, ?)",
                           ((1000 + i, bob_number) for i in range(MAX_FRIENDS)))

        def askers():
            return [row[0] for row in self.database().execute(
                "SELECT sender FROM friend_requests WHERE receiver = ? AND sender < 1000", (bob_number,))]
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        self.assertEqual(askers(), [])
        await self.server.logged("friend request refused: character %d holds %d requests" % (bob_number, MAX_FRIENDS))
        with self.database() as db:
            db.execute("DELETE FROM friend_requests WHERE sender >= 1000")
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        self.assertEqual(len(askers()), 1)

    async def test_an_announcement_reaches_every_player_in_play(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob), _ = await self.players("Ann", "Bob")
        key = "?key=" + LOCAL_OPERATOR_KEY
        self.assertEqual(self.server.post("/announce", "Maintenance <soon>".encode())[0], 403)
        # The access key every client ships opens the zone list, not the operator's announcements.
        self.assertEqual(self.server.post("/announce?key=" + ACCESS_KEY, b"Fake")[0], 403)
        self.assertEqual(self.server.post("/announce" + key, b"  ")[0], 400)
        self.assertEqual(self.server.post("/announce" + key, "Maintenance <soon>".encode()), (200, b"ok"))
        for client in (ann, bob):
            line = im.msg_chatMsg.FromString((await client.reply(ids.CHAT_MSG)).msgBody)
            self.assertEqual((line.type, line.content, line.srcCharName), (im.SYSTEM, "Maintenance <soon>", ""))


class OtherPlayerTest(ServerCase):
    """What others see of a player: the VIP level his paid recharges reached and his avatar (his elite score:
    elite_test.py, where elite matches leave it)."""

    server_options = ("--confirm-recharges", "0", "--debug-requests")

    async def test_a_line_and_a_card_carry_the_vip_level_score_and_avatar_the_server_holds(self):
        ids, im, fashion = self.pb.ids, self.pb.im, self.pb.fashion
        (ann, bob), (ann_id, _) = await self.players("Ann", "Bob")
        await ann.ask(ids.RECHARGE, self.pb.recharge.msg_rechargeReq(productId="3"), self.pb.recharge.msg_rechargeRes)
        while (await ann.reply()).msgId != ids.GET_PRIZE_MAIL_LIST:
            pass  # the paid recharge's pushes, up to the VIP level's mail
        await ann.ask(ids.DEBUG_CREATE_GOODS, self.pb.goods.msg_debugCreateGoods(templateId=101001, count=1))
        bag = await ann.ask(ids.CHARACTER_GOODS_ITEMS, None, self.pb.goods.msg_characterGoodsItems)
        cap = next(item.itemId for item in bag.items if item.templateId == 101001)
        await ann.send(ids.EQUIP_FASHION, fashion.msg_equipFashion(fashionItemId=cap))
        await ann.reply(ids.AVATAR_INFO)
        await ann.reply(ids.GET_EQUIP_LIST)  # the first wear makes the cap's piece

        line = await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content="0|hello"), im.msg_chatMsg)
        heard = im.msg_chatMsg.FromString((await bob.reply(ids.CHAT_MSG)).msgBody)
        self.assertEqual(heard.srcVip, 2, "680 recharged: VIP 2")
        self.assertEqual(heard, line)
        number = (await ann.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.charNumber
        card = (await bob.ask(ids.SEARCH_PLAYER, im.msg_searchPlayerReq(charNumber=number),
                              im.msg_searchPlayerRes)).result
        self.assertEqual((card.charId, card.avatarInfo.hat, card.avatarInfo.hatTemplateId), (ann_id, cap, 101001))
        ranked = await bob.ask(ids.GET_RANK_PLAYER_LIST, None, self.pb.rank.msg_getRankPlayerList)
        row = next(entry for entry in ranked.playerList if entry.charId == ann_id)
        self.assertEqual((row.vipLevel, row.avatarInfo.hatTemplateId, row.battlePlayer.vip), (2, 101001, 2))
        lookup = self.pb.login.msg_getPlayerDetailInfoReq(charIds=[ann_id])
        details = await bob.ask(ids.GET_PLAYER_DETAIL_INFO, lookup, self.pb.login.msg_getPlayerDetailInfoRes)
        self.assertEqual(details.infos[0].vipLevel, 2, "the details a chat name or a ranking row opens")


class ClockedCase(ServerCase):
    """A server whose clock stands at noon (set_clock moves it)."""

    server_options = ("--clock-at", str(NOON))


class ChatWaitTest(ClockedCase):
    async def test_chat_waits_between_lines_and_refuses_long_ones(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob), (ann_id, bob_id) = await self.players("Ann", "Bob")
        world = im.msg_chatMsg(type=im.WORLD, content="0|one")
        await ann.ask(ids.CHAT_MSG, world, im.msg_chatMsg)
        # Within the wait a line to everyone goes nowhere, and its speaker hears why; a private one still goes.
        too_soon = im.msg_chatMsg(type=im.SYSTEM, content=SPEED_REFUSAL)
        self.assertEqual(await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.ALL, content="0|two"), im.msg_chatMsg),
                         too_soon)
        await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.CHAT, dstCharId=bob_id, content="0|p"), im.msg_chatMsg)
        self.assertEqual(await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.CHAT, dstCharId=bob_id, content="0|q"),
                                       im.msg_chatMsg), too_soon)
        # The wait is whole seconds of the server's clock: five are within it, the sixth is past it.
        self.set_clock(NOON + 5)
        self.assertEqual(await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.ALL, content="0|two"), im.msg_chatMsg),
                         too_soon)
        self.set_clock(NOON + 6)
        self.assertEqual((await ann.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.ALL, content="0|two"),
                                        im.msg_chatMsg)).content, "0|two")
        # The refused and the private lines did not restart another player's wait.
        await bob.reply()  # the first world line
        await bob.reply()  # the private one
        await bob.reply()  # the second world line
        # The limit counts the typed characters: 96 brackets are 96, though 384 once escaped.
        await self.assert_unanswered(bob, ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content="0|" + "x" * 97))
        brackets = "0|" + "&lt;&gt;" * 48
        heard = await bob.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content=brackets), im.msg_chatMsg)
        self.assertEqual((heard.srcCharId, heard.content), (bob_id, brackets))
        # Controls, direction overrides and line separators go; a line of nothing else goes nowhere.
        await self.assert_unanswered(bob, ids.CHAT_MSG, im.msg_chatMsg(type=im.CHAT, dstCharId=ann_id,
                                                                       content="\u202e\u200f\x07"))
        forged = "0|\u202eevil\u202c \x1b[2Jok\u2028\u2066x\u2069"
        heard = await bob.ask(ids.CHAT_MSG, im.msg_chatMsg(type=im.CHAT, dstCharId=ann_id, content=forged),
                              im.msg_chatMsg)
        self.assertEqual(heard.content, "0|evil [2Jokx")


class PresentTest(ClockedCase):
    """Presents by the server's clock."""

    async def test_a_present_reaches_the_friend_once_a_day_for_its_price_and_a_refusal_changes_nothing(self):
        ids, im = self.pb.ids, self.pb.im
        (ann, bob, cid), (ann_id, bob_id, cid_id) = await self.players("Ann", "Bob", "Cid")
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS,
                      im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True),
                      im.msg_processAddFriendRequestsRes)
        for client in (bob, ann):
            await client.reply(ids.FRIEND_LIST)

        async def money(client):
            return (await client.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.money

        async def present(friend, good):
            """The greeting as the client sends it: the gift good in a message of the game's own before it."""
            own = self.pb.replay
            await ann.send(own.OWN_FRIEND_GIFT, own.msg_FriendGift(friendCharId=friend, giftTemplateId=good))
            return await ann.ask(ids.FRIEND_GREETING, im.msg_friendGreeting(friendCharId=friend), im.msg_friendGreeting)

        before = await money(ann)
        rose, jade, spear = 402201, 402203, 401101
        # A stranger, a good that is no gift, one beyond the purse, an unknown good: refused, nothing paid.
        for friend, good in ((cid_id, rose), (bob_id, spear), (bob_id, jade), (bob_id, 1), ("x", rose)):
            with self.subTest(friend=friend, good=good):
                refused = await present(friend, good)
                self.assertFalse(refused.HasField("friendCharId"))
        without_gift = await ann.ask(ids.FRIEND_GREETING, im.msg_friendGreeting(friendCharId=bob_id),
                                     im.msg_friendGreeting)
        self.assertFalse(without_gift.HasField("friendCharId"), "no gift good named")
        self.assertEqual(await money(ann), before)

        given = await present(bob_id, rose)
        self.assertEqual(given.friendCharId, bob_id)
        self.assertGreater(given.greetingTime, 0)
        pushed = im.msg_friendGreetingLogs.FromString((await bob.reply(ids.FRIEND_GREETING_LOGS)).msgBody)
        self.assertEqual([log.friendCharId for log in pushed.logs], [ann_id])
        # The rose's 5 popularity is Bob's, stored and pushed to him.
        popularity = self.pb.login.msg_updatePopularity.FromString((await bob.reply(ids.UPDATE_POPULARITY)).msgBody)
        self.assertEqual((popularity.popularity, popularity.charId), (5, bob_id))
        self.assertEqual(await money(ann), before - 10)
        # Collected, it is gone; the day's present to Bob stays given.
        await bob.ask(ids.GAIN_FRIEND_GREETING, im.msg_gainGreeting(friendCharId=ann_id), im.msg_gainGreeting)
        self.assertEqual(len((await bob.ask(ids.FRIEND_GREETING_LOGS, None, im.msg_friendGreetingLogs)).logs), 0)
        again = await present(bob_id, rose)
        self.assertFalse(again.HasField("friendCharId"))
        self.assertEqual(await money(ann), before - 10)
        # The server's next day: another present.
        self.set_clock(NOON + DAY)
        tomorrow = await present(bob_id, rose)
        self.assertEqual((tomorrow.friendCharId, tomorrow.greetingTime), (bob_id, NOON + DAY))
        await bob.reply(ids.FRIEND_GREETING_LOGS)
        popularity = self.pb.login.msg_updatePopularity.FromString((await bob.reply(ids.UPDATE_POPULARITY)).msgBody)
        self.assertEqual(popularity.popularity, 10)


class ActivityTest(ServerCase):
    async def test_sign_in_once_a_day_and_claims_of_nothing_given_are_refused(self):
        ids, activity, task, sign_in = self.pb.ids, self.pb.activity, self.pb.task, self.pb.signIn
        ann = await self.new_player("ann", "Ann")
        codes = sign_in.msg_gainSignInPrizeRes
        first = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)
        self.assertEqual((first.res, first.totalSignInTimes), (codes.OK, 1))
        self.assertGreater(first.signInTime, 0)
        self.assertEqual((await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, codes)).res, codes.FAILED)

        prize = await ann.ask(ids.GAIN_TASK_PRIZE, task.msg_gainTaskPrizeReq(taskId="t1"), task.msg_gainTaskPrizeRes)
        self.assertEqual((prize.result, prize.taskId), (task.msg_gainTaskPrizeRes.FAILED, "t1"))
        mails = await ann.ask(ids.GET_PRIZE_MAIL_LIST, None, activity.msg_getPrizeMailListRes)
        self.assertEqual(len(mails.mailList), 0)
        claim = await ann.ask(ids.GAIN_MAIL_PRIZE, activity.msg_gainMailPrizeReq(mailId="m"),
                              activity.msg_gainMailPrizeRes)
        self.assertEqual(claim.result, activity.msg_gainMailPrizeRes.FAILED)
        code = await ann.ask(ids.EXCHANGE_CDKEY, activity.msg_exchangeCDKeyReq(cdkey="x"),
                             activity.msg_exchangeCDKeyRes)
        self.assertEqual(code.result, activity.msg_exchangeCDKeyRes.NOT_EXIST)
        info = await ann.ask(ids.GET_ACTIVITY_INFO, None, activity.msg_activityInfo)
        self.assertEqual(info.cumulativeLoginDays, 1)
        general = await ann.ask(ids.GENERAL_ACTIVITY, None, activity.msg_generalActivityRes)
        self.assertEqual(general.generalTemplateId, 0)

    async def test_the_next_login_brings_the_sign_ins_kept_and_todays_prize_record(self):
        ids, sign_in, login = self.pb.ids, self.pb.signIn, self.pb.login
        ann = await self.new_player("ann", "Ann")
        before = await ann.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual((before.char.lastSignInTime, before.char.totalSignInTimes), (0, 0))
        signed = await ann.ask(ids.GAIN_SIGN_IN_PRIZE, None, sign_in.msg_gainSignInPrizeRes)

        again = await self.client()
        self.assertTrue((await again.verify("ann")).ok)
        reply = await again.ask(ids.LOGIN, login.msg_loginReq(zoneId=1), login.msg_loginRes)
        self.assertEqual(reply.code, login.msg_loginRes.OK)
        pushes = {}
        for _ in PUSHED_AFTER_LOGIN:
            pushed = await again.reply()
            pushes[pushed.msgId] = pushed.msgBody
        self.assertEqual(sorted(pushes), sorted([ids.SIGN_IN_CONFIGS, ids.SIGN_IN_RECORDS,
                                                 ids.GAIN_SIGN_IN_PRIZE_RECORD, ids.OPEN_MONTH_CARD_VIP,
                                                 ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS]))
        records = sign_in.msg_signInRecords.FromString(pushes[ids.SIGN_IN_RECORDS])
        self.assertEqual(list(records.signInRecords), [signed.signInTime])
        prize = sign_in.msg_gainSignInPrizeRecords.FromString(pushes[ids.GAIN_SIGN_IN_PRIZE_RECORD])
        self.assertEqual((prize.signInDays, prize.isGained, prize.gainTime), (1, True, signed.signInTime))
        card = self.pb.activity.msg_openMonthCardVipRes.FromString(pushes[ids.OPEN_MONTH_CARD_VIP])
        self.assertEqual((card.openTime, card.validDays), (0, 0))
        seven = self.pb.activity.msg_sevenDaysPrizeGainRecords.FromString(pushes[ids.SEVEN_DAYS_PRIZE_GAIN_RECORDS])
        self.assertEqual((list(seven.days), seven.HasField("lastGainTime")), ([1], True), "paid at the creation")
        after = await again.ask(ids.GET_PLAYER_INFO, None, login.msg_playerInfo)
        self.assertEqual((after.char.lastSignInTime, after.char.totalSignInTimes), (signed.signInTime, 1))


if __name__ == "__main__":
    server_fixtures.main()
