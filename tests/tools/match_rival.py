"""python3 match_rival.py PB_DIR WS_PORT USERNAME NAME SEARCHING_FILE [elite | accept]

A second player for the C++ tests of the find-opponent mode and of the
elite season: creates the account's character on a connection of its own,
searches for an online match (with "elite": an elite match of the week's
first general of each quality) and then creates SEARCHING_FILE, so the
test's own search is paired at once, and, once paired, stays for the
battle's loading start and a moment after it. With "accept" it searches
for nothing: it creates SEARCHING_FILE once it is in play and accepts the
first fight invitation it hears, which pairs it as a search would. Exits 0
when it was paired and the loading started, 1 otherwise.
"""

import asyncio
import sys

import server_fixtures  # first: puts tools/ on the module path
from game_server import schema


async def search_request(pb, client, elite):
    match = pb.match
    if not elite:
        return match.msg_matchPlayersReq(mode=match.ONLINE_MODE)
    await client.send(pb.ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS)
    week = match.msg_getThisWeekEliteMatchGeneralsRes.FromString(
        (await client.next_of(pb.ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS)).msgBody)
    generals = [week.quality5Generals[0], week.quality4Generals[0], week.quality3Generals[0],
                week.quality2Generals[0]]
    return match.msg_matchPlayersReq(mode=match.ELITE_MATCH_MODE, eliteMatchSelectGenerals=generals)


async def play(port, username, name, searching_file, mode):
    pb = schema.load(server_fixtures.PB_DIR)
    client = await server_fixtures.Client.open(pb, port)
    try:
        if not (await client.verify(username)).ok:
            return False
        await client.log_in()
        await client.create(name)
        await client.next_of(pb.ids.LOGIN)
        match = pb.match
        if mode != "accept":
            await client.send(pb.ids.MATCH_PLAYER, await search_request(pb, client, mode == "elite"))
        # The server handles a connection's frames in order: a reply to a
        # later request means the search is registered.
        await client.send(pb.ids.GET_PLAYER_INFO)
        await client.next_of(pb.ids.GET_PLAYER_INFO)
        open(searching_file, "w").close()
        if mode == "accept":
            invitation = match.msg_InviteMatchBro.FromString((await client.next_of(pb.ids.INVITE_MATCH)).msgBody)
            await client.send(pb.ids.ACCEPT_INVITE_MATCH, match.msg_AcceptInviteMatchReq(charId=invitation.fromCharId))
        found = match.msg_matchPlayersRes.FromString((await client.next_of(pb.ids.MATCH_PLAYER)).msgBody)
        if found.res != match.msg_matchPlayersRes.OK:
            return False
        await client.next_of(pb.ids.BATTLE_LOADING_START)
        await asyncio.sleep(2)
        return True
    finally:
        await client.close()


def main():
    server_fixtures.PB_DIR = sys.argv[1]
    mode = sys.argv[6] if len(sys.argv) > 6 else ""
    return 0 if asyncio.run(play(int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], mode)) else 1


if __name__ == "__main__":
    sys.exit(main())
