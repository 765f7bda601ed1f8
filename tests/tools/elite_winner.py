"""python3 elite_winner.py PB_DIR WS_PORT USERNAME NAME WINS

A player of the elite season with honour won, for the C++ tests of the
honour shop: creates the account's character, and a rival's on a connection
of its own (named Rival), and plays WINS elite matches from the two searches to the
result, each won by the character as the server's replay shows it: the rival
flees (10 honour a win). The
server's clock must be in the season's open hours. Exits 0 when every match
was paired and its result broadcast, 1 otherwise.
"""

import asyncio
import sys

import server_fixtures  # first: puts tools/ on the module path
from game_server import schema


async def player(pb, port, username, name):
    client = await server_fixtures.Client.open(pb, port)
    if not (await client.verify(username)).ok:
        raise RuntimeError("account %s refused" % username)
    await client.log_in()
    if (await client.create(name)).code != pb.login.msg_createCharacterRes.OK:
        raise RuntimeError("character %s refused" % name)
    await client.next_of(pb.ids.LOGIN)
    return client


async def week_set(pb, client):
    """The week's first general of each quality, in slot order."""
    match = pb.match
    await client.send(pb.ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS)
    week = await client.next_of(pb.ids.GET_THIS_WEEK_ELITE_MATCH_GENERALS, match.msg_getThisWeekEliteMatchGeneralsRes)
    return [week.quality5Generals[0], week.quality4Generals[0], week.quality3Generals[0], week.quality2Generals[0]]


async def won_match(pb, winner, loser, name, generals):
    """One elite match of the two clients that `name`'s client wins; True when its result was broadcast."""
    ids, match, battle = pb.ids, pb.match, pb.battle
    for client in (winner, loser):
        await client.send(ids.MATCH_PLAYER, match.msg_matchPlayersReq(mode=match.ELITE_MATCH_MODE,
                                                                       eliteMatchSelectGenerals=generals))
    for client in (winner, loser):
        if (await client.next_of(ids.MATCH_PLAYER, match.msg_matchPlayersRes)).res != match.msg_matchPlayersRes.OK:
            return False
    setup = [await client.next_of(ids.BATTLE_LOADING_START, battle.msg_BattleLoadingStartBro)
             for client in (winner, loser)][0]
    own = {player.charName: player for player in setup.players}
    rival = next(player for player in setup.players if player.charName != name)
    for client, each in ((winner, own[name]), (loser, rival)):
        await client.send(ids.BATTLE_LOADING_PROGRESS,
                          battle.msg_BattleLoadingProgress(charId=each.charId, progress=100))
    for client in (winner, loser):
        await client.next_of(ids.BATTLE_START_BRO)
    report = battle.msg_PlayerReportBattleResultReq(battleId=setup.battleId, battleMode=battle.ELITE_MATCH,
                                                    battleTime=90)
    for each, result in ((own[name], battle.WIN), (rival, battle.LOST)):
        report.playerResults.add(charId=each.charId, charName=each.charName, level=1, team=each.team, sex=1,
                                 result=result)
    # The rival flees: the server's replay shows the character the winner once its battle took the leave.
    await loser.send(ids.BATTLE_PLAYPER_LEAVE, battle.msg_BattlePlayerLeaveReq(charId=rival.charId,
                                                                               reason=battle.LEAVE_FLEE))
    await winner.saw_leave()
    await winner.send(ids.PLAYER_REPORT_BATTLE_RESULT, report)
    await winner.next_of(ids.BATTLE_RESULT_BRO)
    return True


async def play(port, username, name, wins):
    pb = schema.load(server_fixtures.PB_DIR)
    winner = await player(pb, port, username, name)
    loser = await player(pb, port, username + "-rival", "Rival")
    try:
        generals = await week_set(pb, winner)
        for _ in range(wins):
            if not await won_match(pb, winner, loser, name, generals):
                return False
        return True
    finally:
        await winner.close()
        await loser.close()


def main():
    server_fixtures.PB_DIR = sys.argv[1]
    won = asyncio.run(play(int(sys.argv[2]), sys.argv[3], sys.argv[4], int(sys.argv[5])))
    return 0 if won else 1


if __name__ == "__main__":
    sys.exit(main())
