#!/usr/bin/python3
"""What one game connection may send: each request's body within its bound, refused unread past it, and bytes
within the connection's budget, past which it is closed while every other player goes on; and what a client may
hold: connections within their bounds in all and by address, new accounts by address within a window. Outside
the contract: the refusals are read in the server's log, the bounds set on the command line.

Usage: connection_limits_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import asyncio
import unittest

import websockets

import server_fixtures
from server_fixtures import Client, LocalServerCase
from game_server import admission, server, session
from game_server.handlers import route


class ConnectionLimitsTest(LocalServerCase):
    def chat(self, content):
        return self.pb.im.msg_chatMsg(type=self.pb.im.CHAT, content=content)

    def record(self, orders):
        """A battle record of that many orders, each a pause of its own frame: real entries' size."""
        record = self.pb.replay.msg_BattleRecord(battleId=1)
        for frame in range(orders):
            record.orders.add(frame=frame, paused=True)
        return record

    async def closing(self, client):
        """(the code the server closed the connection with, how many replies it sent before)."""
        replies = 0
        try:
            while True:
                await client.envelope()
                replies += 1
        except websockets.ConnectionClosed as closed:
            return closed.rcvd.code if closed.rcvd else None, replies

    async def test_a_body_over_its_bound_is_refused_unread_and_the_largest_honest_record_is_read(self):
        ids, own = self.pb.ids, self.pb.replay
        client = await self.new_player("bounds", "Bond")
        line = self.chat("x" * (session.MAX_BODY + 1))
        self.assertEqual((await client.ask(ids.CHAT_MSG, line)).msgId, ids.CHAT_MSG)  # the chat's refusal
        await self.server.logged("message %d: a body of %d bytes, over its bound of %d, refused unread" % (
            ids.CHAT_MSG, len(line.SerializeToString()), session.MAX_BODY))
        # A record of the most orders a report may hold is read (refused later, as no battle's); one far longer
        # is not.
        for orders, read in ((4096, True), (60000, False)):
            with self.subTest(orders=orders):
                record = self.record(orders)
                body = record.SerializeToString()
                self.assertEqual(len(body) <= session.MAX_RECORD_BODY, read)
                await client.send(own.OWN_BATTLE_RECORD, record)
                await client.send(ids.GET_PLAYER_INFO)
                # A record kept is unanswered; a refused one gets an envelope of its id without body.
                expected = ids.GET_PLAYER_INFO if read else own.OWN_BATTLE_RECORD
                self.assertEqual((await client.reply()).msgId, expected)
                if not read:
                    await self.server.logged("a body of %d bytes, over its bound of %d" % (len(body),
                                                                                            session.MAX_RECORD_BODY))

    async def test_a_loop_of_big_frames_is_closed_by_its_budget_while_another_player_plays(self):
        ids = self.pb.ids
        hostile = await self.new_player("flood", "Flo")
        other = await self.new_player("calm", "Cal")
        line = self.chat("x" * (session.MAX_FRAME - 64))
        # The budget holds one frame of the largest size at once: of a loop of twenty, the server answers
        # (refuses) the first few and closes the connection.
        try:
            for _ in range(20):
                await hostile.send(ids.CHAT_MSG, line)
        except websockets.ConnectionClosed:
            pass
        code, answered = await self.closing(hostile)
        self.assertEqual(code, session.CLOSE_POLICY_VIOLATION)
        self.assertLessEqual(answered, 4)
        await self.server.logged("connection closed: it sent more than its budget of %d bytes a second" %
                                 session.BUDGET_RATE)
        info = await other.ask(ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(info.char.charName, "Cal")

    async def test_a_loop_of_tiny_frames_is_closed_by_its_budget(self):
        # Envelopes of 4 bytes, an id no route knows: each costs the loop its answer and a log line whatever its
        # size, so a frame spends at least FRAME_COST of the budget.
        hostile = await self.new_player("specks", "Spe")
        frame = server_fixtures.build_envelope(self.pb, 999999)
        try:
            for _ in range(4 * session.BUDGET_BURST // session.FRAME_COST):
                await hostile.ws.send(frame)
        except websockets.ConnectionClosed:
            pass
        code, answered = await self.closing(hostile)
        self.assertEqual(code, session.CLOSE_POLICY_VIOLATION)
        self.assertLess(answered, 2 * session.BUDGET_BURST // session.FRAME_COST)

    async def test_a_loop_of_ranking_requests_is_closed_by_the_work_it_asks_for(self):
        # Tiny frames whose answers read over every character: a frame's bytes would let a thousand through.
        ids = self.pb.ids
        hostile = await self.new_player("ranker", "Ran")
        other = await self.new_player("viewer", "Vie")
        try:
            for _ in range(64):
                await hostile.send(ids.GET_RANK_PLAYER_LIST)
        except websockets.ConnectionClosed:
            pass
        code, answered = await self.closing(hostile)
        self.assertEqual(code, session.CLOSE_POLICY_VIOLATION)
        self.assertLessEqual(answered, session.BUDGET_BURST // route.READ_OVER_ALL + 1)
        await self.server.logged("connection closed: it asked for more of the server's work than its budget")
        # One as a view opens is answered.
        listed = await other.ask(ids.GET_RANK_PLAYER_LIST, None, self.pb.rank.msg_getRankPlayerList)
        self.assertIn("Vie", [entry.charName for entry in listed.playerList])


class AdmissionTest(LocalServerCase):
    start_options = ("--max-connections", "4", "--max-connections-per-address", "3",
                     "--new-accounts-per-address", "3")

    async def client_from(self, address):
        """A game connection from that loopback address (the server listens on 127.0.0.1)."""
        ws = await websockets.connect("ws://127.0.0.1:%d/ws/" % self.server.ws, subprotocols=["default-protocol"],
                                      max_size=None, ping_interval=None, local_addr=(address, 0))
        client = Client(self.pb, ws)
        self.clients.append(client)
        return client

    async def assert_refused_and_closed(self, client, username):
        """The connection's verify is answered as refused, naming its user, and the server closes it."""
        refused = await client.verify(username)
        self.assertEqual((refused.ok, refused.username), (False, username))
        self.assertEqual(await client.closed_with(), server.CLOSE_TRY_AGAIN_LATER)

    async def test_a_loop_of_new_accounts_is_refused_past_the_bound_and_makes_none(self):
        old = await self.new_player("settled", "Set")  # its address's first of three
        looper = await self.client()
        made = [(await looper.verify("free_%d" % number)).ok for number in range(5)]
        self.assertEqual(made, [True, True, False, False, False])
        await self.server.logged("verify: a new account refused: 127.0.0.1 made 3 within 3600 s, its bound")
        accounts = [row[0] for row in self.database().execute("SELECT username FROM accounts ORDER BY user_id")]
        self.assertEqual(accounts, ["settled", "free_0", "free_1"])
        # The refused verify left the connection unverified; accounts already made verify, and another address
        # makes its own.
        self.assertEqual((await looper.log_in()).code, self.pb.login.msg_loginRes.FAILED)
        self.assertTrue((await looper.verify("free_1")).ok)
        self.assertTrue((await (await self.client()).verify("settled")).ok)
        self.assertTrue((await (await self.client_from("127.0.0.2")).verify("elsewhere")).ok)
        info = await old.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(info.char.charName, "Set")

    async def test_connections_past_the_bounds_are_refused_while_a_player_is_answered(self):
        player = await self.new_player("steady", "Ste")
        held = [await self.client() for _ in range(2)]  # three from 127.0.0.1 with the player's
        await self.assert_refused_and_closed(await self.client(), "fourth")
        await self.server.logged("a connection from 127.0.0.1 refused: 3 connections are open from 127.0.0.1")
        # Another address takes the last place in all; past it every address is refused.
        other = await self.client_from("127.0.0.2")
        await self.assert_refused_and_closed(await self.client_from("127.0.0.3"), "fifth")
        await self.server.logged("a connection from 127.0.0.3 refused: the server holds 4 connections")
        info = await player.ask(self.pb.ids.GET_PLAYER_INFO, None, self.pb.login.msg_playerInfo)
        self.assertEqual(info.char.charName, "Ste")
        self.assertTrue((await other.verify("other")).ok)
        # A connection closed gives its place back.
        await held[0].close()
        deadline = asyncio.get_running_loop().time() + server_fixtures.PATIENCE
        while not (await (await self.client()).verify("back")).ok:  # refused until the server sees the close
            self.assertLess(asyncio.get_running_loop().time(), deadline, "the closed connection's place stays taken")
        self.assertEqual([row[0] for row in self.database().execute("SELECT username FROM accounts ORDER BY user_id")],
                         ["steady", "other", "back"], "a refused connection makes no account")


class NewAccountsWindowTest(unittest.TestCase):
    def test_an_address_makes_its_bound_within_the_window_and_more_as_it_passes(self):
        at = [0.0]
        accounts = admission.NewAccounts(2, 60, lambda: at[0])
        for when, address, admitted in ((0, "a", True), (10, "a", True), (59, "a", False), (59, "b", True),
                                        (60, "a", True), (65, "a", False), (70, "a", True)):
            at[0] = when
            with self.subTest(when=when, address=address):
                self.assertEqual(accounts.admit(address), admitted)


if __name__ == "__main__":
    server_fixtures.main()
