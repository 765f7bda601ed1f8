#!/usr/bin/python3
"""What the client takes for granted of the local game server's activity, task and social replies.

Every reply under an id whose client handler parses a body carries one
(empty for an empty message), parses whole (no enum value out of range, no
field the schema lacks), names the subject it answers, and the activity
lists come in the order asked, templates first. Unasked, the server tells
friends of each login and leaving.

Usage: client_assumptions_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import server_fixtures
from server_fixtures import ServerCase


class ClientAssumptionsTest(ServerCase):
    def assert_whole(self, envelope, reply_type):
        """The envelope's body parsed as reply_type, having checked it is there and nothing in it is unknown."""
        self.assertTrue(envelope.HasField("msgBody"), "reply %d without a body" % envelope.msgId)
        reply = reply_type.FromString(envelope.msgBody)
        self.assertTrue(reply.IsInitialized())
        known = reply_type.FromString(envelope.msgBody)
        known.DiscardUnknownFields()
        self.assertEqual(known.SerializeToString(), envelope.msgBody, "reply %d has unknown values" % envelope.msgId)
        return reply

    async def test_empty_lists_carry_an_empty_body(self):
        ids, pb = self.pb.ids, self.pb
        client = await self.new_player("lists", "Lia")
        for msg_id, reply_type in ((ids.GET_PRIZE_MAIL_LIST, pb.activity.msg_getPrizeMailListRes),
                                   (ids.FRIEND_LIST, pb.im.msg_friendList),
                                   (ids.ADD_FRIEND_REQUESTS, pb.im.msg_addFriendRequests),
                                   (ids.GET_RECOMMEND_FRIEND, pb.im.msg_getRecommendFriends),
                                   (ids.SEND_GIFT_LOGS, pb.gift.msg_sendGiftLogs),
                                   (ids.FRIEND_GREETING_LOGS, pb.im.msg_friendGreetingLogs)):
            with self.subTest(msg_id=msg_id):
                await client.send(msg_id)
                got = await client.reply()
                self.assertEqual(got.msgId, msg_id)
                self.assertEqual(self.assert_whole(got, reply_type).ByteSize(), 0)

    async def test_activity_lists_come_in_the_order_asked(self):
        ids, activity = self.pb.ids, self.pb.activity
        client = await self.new_player("order", "Ole")
        await client.send(ids.GET_ACTIVITY_LIST)
        await client.send(ids.GET_PLAYER_ACTIVITY_LIST)
        # The records are also a push (after a first recharge): asked for by id, after the templates.
        templates, records = await client.reply(), await client.reply(ids.GET_PLAYER_ACTIVITY_LIST)
        self.assertNotIn(ids.GET_PLAYER_ACTIVITY_LIST, [push.msgId for push in client.pushes],
                         "no records before the templates")
        self.assertEqual((templates.msgId, records.msgId), (ids.GET_ACTIVITY_LIST, ids.GET_PLAYER_ACTIVITY_LIST))
        self.assert_whole(templates, activity.msg_getActivityListRes)
        self.assert_whole(records, activity.msg_getPlayerActivityListRes)

    async def test_refusals_name_what_they_answer(self):
        ids, activity, task, im = self.pb.ids, self.pb.activity, self.pb.task, self.pb.im
        client = await self.new_player("echo", "Eco")
        cases = (
            (ids.GAIN_PLAYER_ACTIVITY, activity.msg_gainPlayerActivityReq(templateId=77),
             activity.msg_gainPlayerActivityRes, "templateId", 77),
            (ids.GAIN_MAIL_PRIZE, activity.msg_gainMailPrizeReq(mailId="m9"), activity.msg_gainMailPrizeRes,
             "mailId", "m9"),
            (ids.GAIN_TASK_PRIZE, task.msg_gainTaskPrizeReq(taskId="t4"), task.msg_gainTaskPrizeRes, "taskId", "t4"),
            (ids.GAIN_ACTIVITY_PRIZE, activity.msg_gainActivityPrizeReq(activityId=12),
             activity.msg_gainActivityPrizeRes, "activityId", 12),
            (ids.GAIN_FRIEND_GREETING, im.msg_gainGreeting(friendCharId="c999"), im.msg_gainGreeting,
             "friendCharId", "c999"),
        )
        for msg_id, request, reply_type, field, subject in cases:
            with self.subTest(field=field):
                await client.send(msg_id, request)
                got = await client.reply()
                self.assertEqual(got.msgId, msg_id)
                self.assertEqual(getattr(self.assert_whole(got, reply_type), field), subject)

    async def test_a_chat_line_returns_to_its_sender_signed_in_full(self):
        ids, im = self.pb.ids, self.pb.im
        client = await self.new_player("chat", "Cha")
        await client.send(ids.CHAT_MSG, im.msg_chatMsg(type=im.WORLD, content="0|hello"))
        line = self.assert_whole(await client.reply(), im.msg_chatMsg)
        for field in ("srcCharId", "srcCharName", "srcGender", "srcVip", "srcScore", "time"):
            self.assertTrue(line.HasField(field), field)

    async def test_friends_hear_of_each_login_and_leaving(self):
        ids, im = self.pb.ids, self.pb.im
        ann, bob = await self.new_player("ann", "Ann"), await self.new_player("bob", "Bob")
        bob_id = (await bob.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)).char.charId
        await ann.ask(ids.ADD_FRIEND, im.msg_addFriendReq(charId=bob_id))
        agree = im.msg_processAddFriendRequestsReq(opSingleOrAll=False, agree=True)
        await bob.ask(ids.PROCESS_ADD_FRIEND_REQUESTS, agree, im.msg_processAddFriendRequestsRes)
        # The asker hears of the new friendship by a push of its friend list.
        friends = im.msg_friendList.FromString((await ann.reply(ids.FRIEND_LIST)).msgBody)
        self.assertEqual([(f.charId, f.online) for f in friends.friends], [(bob_id, True)])

        await bob.close()
        self.clients.remove(bob)
        left = self.assert_whole(await ann.reply(), im.msg_updateOnlineStatus)
        self.assertEqual((left.status.charId, left.status.online), (bob_id, False))
        again = await self.client()
        self.assertTrue((await again.verify("bob")).ok)
        self.assertEqual((await again.log_in()).code, self.pb.login.msg_loginRes.OK)
        back = self.assert_whole(await ann.reply(), im.msg_updateOnlineStatus)
        self.assertEqual((back.status.charId, back.status.online), (bob_id, True))


if __name__ == "__main__":
    server_fixtures.main()
