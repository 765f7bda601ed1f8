"""Lockstep battles between two players: matching, loading, the tick relay, leaving and results.

Two players searching for an online match (from the find-opponent mode's
level, 9) are paired into a battle (MATCH_SPORTS), two searching for an
elite match (handlers/elite.py checks the search and keeps the season's
figures) into an elite battle (ELITE_MATCH); one who finds nobody of its
mode within the match wait hears that the search failed. Paired players get
the match reply and the same set-up (BATTLE_LOADING_START, one seed), each
side with its worn fashion, suit level, VIP level, star and fighting power,
and with the line-up it saved as the server stores it (line_up.py): its war
generals, skills, innate abilities, war soldier and attributes. A player
whose loading reaches 100 is loaded; when all are, or when the loading
time-out has passed, every player hears who timed out
(BATTLE_LOADING_COMPLETE) and the loaded ones get the start
(BATTLE_START_BRO). From then on a tick (BATTLE_ACTION) goes to them every
tick interval with the orders received since the last one, in arrival order,
numbered from 1. A client may send orders (its state checks travel as
prop-skill orders) only for its own side in its own running battle, one
order a request; anything else is dropped with a log line, and so is an
order no honest client sends: an army count, soldiers per wave or "keep the
city's soldiers" (the story script's alone), a send rate the battle screen
does not offer, or a troop order from more cities than the map holds or from
one city twice. A player's orders past its share of the replay's bound
(relayed_replay.MOST_ORDERS, state checks aside) are refused, and so is a
state check of a frame past what the ticks relayed let a client reach. Ten
ticks before the last tick the replay keeps (relayed_replay.MOST_TICKS),
every player still in who has not reported has left, and the last one ends
the relay: the replay decides from what was kept, so neither a flood of
orders nor a player who never reports pushes the battle into a draw. The
server compares the state checks it relays: a player's
checks come at rising checkpoint frames, and when two players' checks of one
frame differ, the tick carrying them goes out at once (each client then
writes its state of that frame) and the battle ends out of step. A leave
(the player's own BATTLE_PLAYPER_LEAVE, its connection ending, or nothing
heard from it for the silence bound while it owes its result) is told to the
others (BATTLE_PLAYER_LEAVE_BRO), whose clients take it at the next tick's
frame; a battle that nobody plays any more ends,
and so does the hold on a player whose loading timed out. Silence is counted
on the battle's own clock, which each tick moves on by one tick interval at
most: a stall of the server's loop makes nobody silent. A search of a player
the server still holds in a battle is refused. A result report must name
each of the battle's players once, on its team, with one winning team or a
draw for all; another is refused. A player who leaves before the result
takes its report with it. Once every player still in has reported
(PLAYER_REPORT_BATTLE_RESULT), the server replays the battle from what it
sent and relayed (relayed_replay.py), whatever the reports say: all of them
hear the replay's result (BATTLE_RESULT_BRO) and the battle ends, each
player's line (a reported one where there is one, in the server's order of
players) a win for the team the replay shows the winner and a loss for the
others; a replay without a winner, or one that cannot run, is a draw for
every player and no award, as after differing checks. A report that claims
another end than the replay's is logged and changes nothing. An elite match
of the open hours awards each player's outcome (elite.py), all in one
transaction.

Each battle's stream is recorded in <data>/battles/<battle id>.stream (ids
go on from the store's across restarts, so no record is replaced): what
its players were sent, each envelope once, and each result report as it
came in, as envelopes of 4-byte big-endian length and their bytes. No
request reads a record once its battle is over, so the folder keeps the
streams of the last RECORDS_KEPT battles (and of every battle still
running), for whoever looks into one: a new battle removes the older ones.
"""

import asyncio
import functools
import json
import os
import struct
import xml.etree.ElementTree as ElementTree

from game_server import chance, clock, envelope, store as store_module, tables
from game_server.handlers import (battle_start, elite, equipment, exchange, fashion, leader, line_up,
                                  player as player_module, relayed_replay)
from game_server.handlers.route import PLAYING, Route

TICK_SECONDS, LOADING_TIMEOUT, MATCH_WAIT, SILENCE = 0.3, 30.0, 2.0, 15.0
# The relayed battles whose streams the data folder keeps, the newest; a running battle's is kept too.
RECORDS_KEPT = 64
# Orders a player may queue for one tick; more are dropped.
MAX_ORDERS_PER_TICK = 32
# A state check travels as a prop-skill order of this id at a frame of every
# CHECK_INTERVAL (Classes/battle/net/BattleStateCheck.h); a player's checks
# may run at most MAX_CHECKS_AHEAD checkpoints ahead of the slowest player's.
CHECK_SKILL, CHECK_INTERVAL, MAX_CHECKS_AHEAD = -1, 24, 256
# The ticks a battle relays after it takes its unreported players as leaving, before its last one the replay
# keeps: the replay takes the leaves at their tick's frame and ends on them some frames later.
LAST_TICKS_AFTER_LEAVES = 10
# A map of the shipped PVP map table (res/dbc/pvp_map.json), which the clients build the battle on.
MAP_ID = 5001
# The most cities a troop order may start from on a map whose file cannot be read (above any shipped map's).
MAX_FROM_CITIES = 32


def map_row(map_id):
    return next((r for r in tables.rows("pvp_map.json") if r.get("MapId") == map_id), None)


def start_cities(map_id, team):
    """The map's start cities of a team (1, 2, ...): its row's "StartPosInfo" is a list of
    the teams' city lists or an object of them keyed by team; none for anything else."""
    row = map_row(map_id)
    try:
        positions = json.loads(row.get("StartPosInfo")) if row else None
    except (TypeError, ValueError):
        return []
    if isinstance(positions, dict):
        cities = positions.get(str(team))
    elif isinstance(positions, list) and 0 < team <= len(positions):
        cities = positions[team - 1]
    else:
        cities = None
    return [city for city in cities if isinstance(city, int)] if isinstance(cities, list) else []


@functools.lru_cache(maxsize=None)
def map_city_count(map_id):
    """The number of cities in the map file its row names (its "cityInfo" holds one "|" piece a city);
    MAX_FROM_CITIES when the row or the file is missing or does not parse."""
    row = map_row(map_id)
    path = row.get("ConfigPath") if row else None
    try:
        cities = ElementTree.parse(tables.resource(path)).getroot().findtext("cityInfo")
    except (OSError, TypeError, ElementTree.ParseError):
        return MAX_FROM_CITIES
    pieces = [piece for piece in (cities or "").split("|") if piece.strip()]
    return len(pieces) if pieces else MAX_FROM_CITIES


ORDER_FIELDS = ("soldierOpt", "cityOpt", "playerOpt", "propSkillOpt")
# The fields of a troop order that only the story script sets; the logic ignores them on relayed orders.
SCRIPT_ONLY_FIELDS = ("sendArmyCount", "sendArmySoldierCount", "isDecFormCitySoldier")
# The send rates the battle screen offers (Classes/battle/include/BattleDef.h, kSendtroopsRates).
SEND_RATES = (100, 75, 50, 25)


def refusal(request, city_count):
    """Why no honest client sends this order on a map of city_count cities, or None."""
    if is_check(request) and (request.propSkillOpt.execFrame <= 0 or request.propSkillOpt.execFrame % CHECK_INTERVAL):
        return "a state check of frame %d" % request.propSkillOpt.execFrame
    if request.HasField("soldierOpt"):
        sent = [name for name in SCRIPT_ONLY_FIELDS if request.soldierOpt.HasField(name)]
        if sent:
            return "script-only %s" % ", ".join(sent)
        cities = request.soldierOpt.fromMapCityIds
        if len(cities) > city_count:
            return "%d cities to send from on a map of %d" % (len(cities), city_count)
        if len(set(cities)) != len(cities):
            return "a city to send from named twice"
    if request.HasField("playerOpt") and request.playerOpt.HasField("sendtroopsRate"):
        if request.playerOpt.sendtroopsRate not in SEND_RATES:
            return "send rate %d" % request.playerOpt.sendtroopsRate
    return None


def is_check(request):
    return request.HasField("propSkillOpt") and request.propSkillOpt.propSkillId == CHECK_SKILL


def routes(schema):
    ids, battle, match = schema.ids, schema.battle, schema.match
    return {
        ids.MATCH_PLAYER: Route(
            match.msg_matchPlayersReq, PLAYING,
            lambda: match.msg_matchPlayersRes(res=match.msg_matchPlayersRes.FAILED), match_player),
        ids.CANCEL_MATCH_PLAYER: Route(None, PLAYING, None, cancel_match),
        ids.BATTLE_LOADING_PROGRESS: Route(battle.msg_BattleLoadingProgress, PLAYING, None, loading_progress),
        ids.BATTLE_ACTION: Route(battle.msg_BattlePlayerActReq, PLAYING, None, action),
        ids.BATTLE_PLAYPER_LEAVE: Route(battle.msg_BattlePlayerLeaveReq, PLAYING, None, leave),
        ids.PLAYER_REPORT_BATTLE_RESULT: Route(battle.msg_PlayerReportBattleResultReq, PLAYING, None, report),
    }


def match_player(session, request):
    match = session.schema.match
    refusal = None if request.mode == match.ONLINE_MODE else "not a mode of matching"
    if request.mode == match.ONLINE_MODE:
        refusal = below_find_opponent_level(session)
    if request.mode == match.ELITE_MATCH_MODE:
        refusal = elite.search_refusal(session.store.db, session.character_number,
                                       list(request.eliteMatchSelectGenerals), clock.now())
    if refusal is not None:
        session.log("search of mode %d refused: %s" % (request.mode, refusal))
        return [(session.schema.ids.MATCH_PLAYER, match.msg_matchPlayersRes(res=match.msg_matchPlayersRes.FAILED,
                                                                             mode=request.mode))]
    session.game.battles.search(session, request.mode)
    return []


def below_find_opponent_level(session):
    """Why the character may not play the find-opponent mode (its search and invitations), or None."""
    level = player_module.MODULE_LEVELS["PVPFindOpponentMode"]
    return None if session.character()["level"] >= level else "below the find-opponent mode's level %d" % level


def cancel_match(session, _):
    session.game.battles.cancel(session)
    return []


def loading_progress(session, request):
    battle = own_battle(session, request.charId, "loading progress")
    if battle is not None:
        battle.progress(session, request.progress)
    return []


def action(session, request):
    present = [name for name in ORDER_FIELDS if request.HasField(name)]
    char_id = getattr(request, present[0]).charId if len(present) == 1 else None
    battle = own_battle(session, char_id, "battle order (one order a request)")
    if battle is not None:
        battle.order(session, request)
    return []


def leave(session, request):
    battles = session.game.battles
    over = battles.last_over(session)
    if battles.of(session) is None and over is not None and request.charId == own_id(session):
        # A client leaves the battle it saw end: one out of step leaves after the draw.
        session.log("leave of %s after the end of battle %d: nothing to leave" % (request.charId, over))
        return []
    battle = own_battle(session, request.charId, "leave")
    if battle is not None:
        battle.leave(session, request.reason)
    return []


def report(session, request):
    battle = session.game.battles.of(session)
    if battle is None:
        return battle_start.report(session, request)
    battle.heard(session)
    if request.battleId != battle.battle_id:
        session.log("result report refused: not of the sender's battle")
        return []
    battle.report(session, request)
    return []


def own_battle(session, char_id, what):
    """The sender's battle when char_id is the sender's own, else None (logged)."""
    battle = session.game.battles.of(session)
    if battle is None or char_id != own_id(session):
        session.log("%s of %s refused: not the sender's own side in its battle" % (what, char_id))
        return None
    battle.heard(session)
    return battle


def own_id(session):
    return store_module.char_id(session.character_number)


class Battles:
    """The server's battles and the player waiting for an opponent, one of each match mode."""

    def __init__(self, schema, record_dir, new_id, tick_seconds=TICK_SECONDS, loading_timeout=LOADING_TIMEOUT,
                 match_wait=MATCH_WAIT, silence=SILENCE, desync_states=None, records_kept=RECORDS_KEPT):
        """new_id: a function of no arguments giving an id no battle of the data folder had;
        desync_states (a desync_states.DesyncStates, or None) hears each battle's players;
        records_kept: how many ended battles' streams the folder keeps, the newest."""
        self.schema = schema
        self.new_id = new_id
        self.record_dir = record_dir
        self.tick_seconds = tick_seconds
        self.loading_timeout = loading_timeout
        self.match_wait = match_wait
        self.silence = silence
        self.desync_states = desync_states
        self.records_kept = records_kept
        self.waiting = {}  # match mode -> session
        self.wait_timers = {}
        self.playing = {}  # session -> Battle
        self.over = {}  # session -> the id of the last battle it played, once that is over
        self.invitations = Invitations()

    def of(self, session):
        return self.playing.get(session)

    def last_over(self, session):
        """The id of the battle the session played last when that is over and no other has begun, else None."""
        return self.over.get(session)

    def search(self, session, mode=None):
        match = self.schema.match
        mode = match.ONLINE_MODE if mode is None else mode
        if session in self.playing:
            session.log("search refused: still in battle %d" % self.playing[session].battle_id)
            session.push(self.schema.ids.MATCH_PLAYER,
                         match.msg_matchPlayersRes(res=match.msg_matchPlayersRes.FAILED, mode=mode))
            return
        waiting = self.waiting.get(mode)
        if waiting is session:
            return
        self.cancel(session)
        if waiting is None or waiting.character_number is None:
            self.cancel(waiting)
            self.waiting[mode] = session
            self.wait_timers[mode] = asyncio.get_running_loop().call_later(self.match_wait, self.nobody_found, mode)
            return
        self.pair([waiting, session], mode)

    def pair(self, sessions, mode, invited=False):
        """A battle of the sessions, their searches ended; invited: it comes of an accepted invitation."""
        for session in sessions:
            self.cancel(session)
            self.invitations.withdraw(session)
        battle = Battle(self, self.new_id(), sessions, mode, invited)
        for player in battle.players:
            self.playing[player.session] = battle
            self.over.pop(player.session, None)
        battle.begin()

    def cancel(self, session):
        for mode, waiting in list(self.waiting.items()):
            if session is not None and waiting is session:
                del self.waiting[mode]
                self.wait_timers.pop(mode).cancel()

    def nobody_found(self, mode):
        match, session = self.schema.match, self.waiting.pop(mode)
        self.wait_timers.pop(mode, None)
        session.push(self.schema.ids.MATCH_PLAYER,
                     match.msg_matchPlayersRes(res=match.msg_matchPlayersRes.FAILED, mode=mode))

    def disconnected(self, session):
        self.cancel(session)
        self.invitations.withdraw(session)
        battle = self.playing.get(session)
        if battle is not None:
            battle.leave(session, self.schema.battle.LEAVE_OFFLINE)
        self.over.pop(session, None)

    def prune_records(self, log):
        """Removes the streams of ended battles past the newest records_kept; one that cannot be removed is
        told to log and stays."""
        running = {battle.battle_id for battle in self.playing.values()}
        try:
            stems = [name[:-len(".stream")] for name in os.listdir(self.record_dir) if name.endswith(".stream")]
        except OSError as failure:
            log("the battles' streams are not read: %s" % failure)
            return
        ended = sorted(int(stem) for stem in stems if stem.isdigit() and int(stem) not in running)
        for battle_id in ended[:max(0, len(ended) - self.records_kept)]:
            try:
                os.remove(os.path.join(self.record_dir, "%d.stream" % battle_id))
            except OSError as failure:
                log("the stream of battle %d is not removed: %s" % (battle_id, failure))

    def ended(self, battle):
        for session in [s for s, b in self.playing.items() if b is battle]:
            del self.playing[session]
        for player in battle.players:
            if player.session not in self.playing:
                self.over[player.session] = battle.battle_id
        self.prune_records(battle.log)


class Invitations:
    """The fight invitations still open, by the inviting session: whom each names (None: anyone) and the
    timer that withdraws it once the inviter's panel has counted down."""

    def __init__(self):
        self.open = {}  # session -> (number invited or None, timer)

    def is_open(self, session):
        return session in self.open

    def add(self, session, invited, seconds):
        self.withdraw(session)
        timer = asyncio.get_running_loop().call_later(seconds, self.open.pop, session, None)
        self.open[session] = (invited, timer)

    def withdraw(self, session):
        taken = self.open.pop(session, None)
        if taken is not None:
            taken[1].cancel()

    def inviter(self, char_id, number):
        """The session whose open invitation of char_id the character of the number may accept, or None."""
        for session, (invited, _) in self.open.items():
            # A connection that left its character (a new verification) invites nobody any more.
            if session.character_number is None or session.character_number == number:
                continue
            if own_id(session) == char_id and invited in (None, number):
                return session
        return None


class Player:
    def __init__(self, session, team):
        self.session = session
        # Who plays, as at the pairing: a second login takes the session's character away in mid-battle.
        self.number = session.character_number
        self.row = session.character()
        self.char_id = own_id(session)
        self.team = team
        self.loaded = False
        self.playing = True
        self.queued = 0
        self.orders = 0  # its orders relayed, state checks left out
        self.last_heard = 0.0  # on the battle's clock
        self.last_check = 0  # the frame of its last state check relayed


class Battle:
    """One battle of two players, from its set-up to its result."""

    def __init__(self, battles, battle_id, sessions, mode, invited=False):
        self.battles = battles
        self.schema = battles.schema
        self.battle_id = battle_id
        self.mode = mode
        self.invited = invited
        self.elite = mode == self.schema.match.ELITE_MATCH_MODE
        self.counted = False  # an elite match of the open hours, whose result changes the season's figures
        self.players = [Player(session, team) for team, session in enumerate(sessions, 1)]
        self.started = False
        self.over = False
        self.ticks = 0
        self.orders = []
        self.checks = {}  # frame -> {char id: hash} of the state checks relayed and not yet passed by all
        self.reports = {}
        self.kept = relayed_replay.Kept()  # what its replay is run from
        self.decider = None  # the task replaying it once every player still in has reported
        self.clock = 0.0  # seconds the battle has run, one tick interval a tick at most
        self.last_tick = 0.0
        self.ticker = None
        self.timeout = None
        os.makedirs(battles.record_dir, exist_ok=True)
        # "x": a record is never replaced.
        self.record = open(os.path.join(battles.record_dir, "%d.stream" % battle_id), "xb")

    def log(self, text):
        self.players[0].session.log("battle %d: %s" % (self.battle_id, text))

    def db(self):
        return self.players[0].session.store.db

    def player(self, session):
        return next(p for p in self.players if p.session is session)

    def heard(self, session):
        self.player(session).last_heard = self.clock

    def setup(self):
        battle = self.schema.battle
        bro = battle.msg_BattleLoadingStartBro(
            battleId=self.battle_id, battleMode=battle.ELITE_MATCH if self.elite else battle.MATCH_SPORTS,
            highRandomSeed=chance.bits(32),
            lowRandomSeed=chance.bits(32), mapId=MAP_ID)
        db, store, now = self.db(), self.players[0].session.store, clock.now()
        for player in self.players:
            row, number = player.row, player.number
            # What the screens show of a side: its figure in the match view, its suit's city pictures, its
            # power in the result.
            added = bro.players.add(charId=player.char_id, charName=row["name"], level=row["level"],
                                    sex=row["gender"], vip=exchange.vip_level(db, number), team=player.team,
                                    starLevel=leader.star_of(db, number),
                                    suitLevel=equipment.suit_level(db, number, ""),
                                    avatarInfo=fashion.avatar_of(self.schema, db, number))
            for city in start_cities(MAP_ID, player.team):
                added.initCitys.add(cityId=city)
            # What it fights with, and the fighting power of that: its saved line-up as the server holds it,
            # whatever its client would claim.
            line_up.fill(self.schema, store, number, row["level"], added, now)
        return bro

    def begin(self):
        match, ids = self.schema.match, self.schema.ids
        bro = self.setup()
        self.kept.setup = bro
        if self.elite:
            self.counted = elite.paired(self.db(), [p.number for p in self.players], clock.now())
        for player in self.players:
            reply = match.msg_matchPlayersRes(res=match.msg_matchPlayersRes.OK, mode=self.mode,
                                              isInviteMatch=self.invited)
            for other, described in zip(self.players, bro.players):
                if other is not player:
                    reply.players.add(fightingPower=described.fightingPower, player=described,
                                      zoneId=other.row["zone_id"], eliteScore=elite.score(self.db(), other.number))
            player.session.push(ids.MATCH_PLAYER, reply)
        self.send(ids.BATTLE_LOADING_START, bro, self.players)
        if self.battles.desync_states is not None:
            self.battles.desync_states.battle_begun(self.battle_id, {p.char_id: p.team for p in self.players})
        self.timeout = asyncio.get_running_loop().call_later(self.battles.loading_timeout, self.start)
        self.log("loading, seed %d %d" % (bro.highRandomSeed, bro.lowRandomSeed))

    def send(self, msg_id, message, players):
        """Sends one envelope to the players given and records it once."""
        data = message.SerializeToString() if message is not None else None
        self.write(envelope.build(self.schema.client_msg, msg_id, data))
        for player in players:
            player.session.push(msg_id, message)

    def write(self, frame):
        if not self.record.closed:
            self.record.write(struct.pack(">I", len(frame)) + frame)
            self.record.flush()

    def progress(self, session, value):
        player = self.player(session)
        if self.started or not player.playing or value < 100:
            return
        player.loaded = True
        if all(p.loaded for p in self.players if p.playing):
            self.start()

    def start(self):
        """The loading wait is over: who timed out is told to all, the start to the loaded players."""
        if self.started or self.over:
            return
        self.started = True
        self.timeout.cancel()
        battle, ids = self.schema.battle, self.schema.ids
        late = [p for p in self.players if p.playing and not p.loaded]
        complete = battle.msg_BattleLoadingCompleteBro(timeoutCharIds=[p.char_id for p in late])
        self.send(ids.BATTLE_LOADING_COMPLETE, complete, [p for p in self.players if p.playing])
        # Left out of the battle on every client: those late and those who left while it loaded.
        self.kept.timed_out = [p.char_id for p in self.players if not (p.playing and p.loaded)]
        for player in late:
            player.playing = False
            self.battles.playing.pop(player.session, None)
            self.log("%s timed out loading" % player.char_id)
        if not self.live():
            self.end()
            return
        self.last_tick = asyncio.get_running_loop().time()
        for player in self.live():
            player.last_heard = self.clock
        self.send(ids.BATTLE_START_BRO, None, self.live())
        self.ticker = asyncio.get_running_loop().create_task(self.tick_loop())

    def live(self):
        return [p for p in self.players if p.playing and p.loaded]

    async def tick_loop(self):
        loop = asyncio.get_running_loop()
        due = loop.time()
        while not self.over and self.ticks < relayed_replay.MOST_TICKS:
            due += self.battles.tick_seconds
            await asyncio.sleep(max(0.0, due - loop.time()))
            self.tick()

    def tick(self):
        now = asyncio.get_running_loop().time()
        self.clock += min(now - self.last_tick, self.battles.tick_seconds)
        self.last_tick = now
        self.relay()
        self.drop_silent()

    def relay(self):
        """The next tick: the orders since the last one. Near the last tick the replay keeps, the players
        still in who have not reported have left; the last one ends the relay, and the replay decides from
        what was kept."""
        if self.ticks + 1 == relayed_replay.MOST_TICKS - LAST_TICKS_AFTER_LEAVES:
            for player in [p for p in self.live() if p.char_id not in self.reports]:
                self.log("%s has not reported near the last tick kept" % player.char_id)
                self.depart(player, self.schema.battle.LEAVE_OFFLINE)
        self.ticks += 1
        bro = self.schema.battle.msg_BattlePlayerActBro(battleId=self.battle_id, tickCount=self.ticks)
        bro.actionList.extend(self.orders)
        self.orders = []
        self.kept.tick(bro)
        for player in self.players:
            player.queued = 0
        self.send(self.schema.ids.BATTLE_ACTION, bro, self.live())
        if self.ticks >= relayed_replay.MOST_TICKS:
            self.result()

    def drop_silent(self):
        """Every player that owes its result and was not heard from (its state checks come every second)
        past the bound has left; the others play on to their result, and with nobody left the battle ends."""
        silent = [p for p in self.live()
                  if p.char_id not in self.reports and self.clock - p.last_heard > self.battles.silence]
        for player in silent:
            self.log("%s silent for %.1f s" % (player.char_id, self.clock - player.last_heard))
            self.leave(player.session, self.schema.battle.LEAVE_OFFLINE)

    def order(self, session, request):
        player = self.player(session)
        if not self.started or not player.playing or not player.loaded:
            session.log("battle order before the start or after the leave refused")
            return
        why = refusal(request, map_city_count(MAP_ID))
        if why is not None:
            session.log("battle order refused: %s" % why)
            return
        if player.queued >= MAX_ORDERS_PER_TICK:
            session.log("battle order over %d a tick dropped" % MAX_ORDERS_PER_TICK)
            return
        differs = False
        if is_check(request):
            why, differs = self.check(player, request.propSkillOpt)
            if why is not None:
                session.log("state check refused: %s" % why)
                return
        elif player.orders >= self.order_share():
            # Neither relayed nor kept, so the clients and the replay agree and the replay stays in its bounds.
            session.log("battle order past the player's %d refused" % self.order_share())
            return
        else:
            player.orders += 1
        player.queued += 1
        self.orders.append(request)
        if differs:
            self.out_of_step("state checks of frame %d differ" % request.propSkillOpt.execFrame)

    def check(self, player, order):
        """(why the check is refused or None, whether it differs from another player's of its frame)."""
        frame = order.execFrame
        if frame <= player.last_check:
            return "frame %d after %d" % (frame, player.last_check), False
        slowest = min((p.last_check for p in self.live()), default=0)
        if frame - slowest > MAX_CHECKS_AHEAD * CHECK_INTERVAL:
            return "frame %d too far ahead of %d" % (frame, slowest), False
        if frame > relayed_replay.frames_for(self.ticks) + CHECK_INTERVAL:
            # No client has played that far yet: the checks a battle keeps are bounded by its ticks.
            return "frame %d past tick %d" % (frame, self.ticks), False
        player.last_check = frame
        value = (order.targetXpos, order.targetYpos)
        others = self.checks.setdefault(frame, {})
        differs = any(other != value for other in others.values())
        others[player.char_id] = value
        # A frame every player still in has passed gets no more checks.
        slowest = min(p.last_check for p in self.live())
        for done in [f for f in self.checks if f <= slowest]:
            del self.checks[done]
        return None, differs

    def out_of_step(self, why):
        """The orders so far go out at once, so that each client sees the differing check and writes its
        state; then the battle ends without a winner."""
        self.log("%s: out of step, no winner" % why)
        if self.battles.desync_states is not None:
            self.battles.desync_states.went_out_of_step(self.battle_id)
        self.relay()
        self.send(self.schema.ids.BATTLE_RESULT_BRO, self.drawn(), self.live())
        self.end()

    def order_share(self):
        """The orders a player may give in the battle: the players' shares together stay within the replay's."""
        return relayed_replay.MOST_ORDERS // len(self.players)

    def leave(self, session, reason):
        player = self.player(session)
        if not player.playing:
            return
        self.depart(player, reason)
        others = [p for p in self.players if p.playing]
        if not self.started and others and all(p.loaded for p in others):
            self.start()
        elif not (self.live() if self.started else others):
            self.end()
        elif self.started and self.reports and all(p.char_id in self.reports for p in self.live()):
            self.result()

    def depart(self, player, reason):
        """The player is out of the battle, its report dropped, and the others are told."""
        player.playing = False
        self.battles.playing.pop(player.session, None)
        if self.started:
            self.kept.leave(self.ticks + 1, player.char_id)
        if self.reports.pop(player.char_id, None) is not None:
            self.log("%s's report dropped: it left before the result" % player.char_id)
        battle = self.schema.battle
        others = [p for p in self.players if p.playing]
        self.send(self.schema.ids.BATTLE_PLAYER_LEAVE_BRO,
                  battle.msg_BattlePlayerLeaveBro(charId=player.char_id, reason=reason), others)
        self.log("%s left (%d)" % (player.char_id, reason))

    def report(self, session, request):
        player = self.player(session)
        if not self.started or not player.playing or player.char_id in self.reports:
            return
        why = self.malformed(request)
        if why is not None:
            session.log("result report refused: %s" % why)
            return
        self.reports[player.char_id] = request.SerializeToString()
        self.write(envelope.build(self.schema.client_msg, self.schema.ids.PLAYER_REPORT_BATTLE_RESULT,
                                  self.reports[player.char_id]))
        if all(p.char_id in self.reports for p in self.live()):
            self.result()

    def malformed(self, request):
        """Why a result report is none an honest client of this battle sends, or None."""
        battle = self.schema.battle
        if request.battleMode != (battle.ELITE_MATCH if self.elite else battle.MATCH_SPORTS):
            return "not the battle's mode"
        lines = {line.charId: line for line in request.playerResults}
        teams = {p.char_id: p.team for p in self.players}
        if len(lines) != len(request.playerResults) or set(lines) != set(teams):
            return "not each of the battle's players once"
        if any(line.team != teams[char_id] for char_id, line in lines.items()):
            return "a player on another team"
        results = {line.result for line in lines.values()}
        if results == {battle.DRAW}:
            return None
        winners = {line.team for line in lines.values() if line.result == battle.WIN}
        losers = {line.team for line in lines.values() if line.result == battle.LOST}
        if not results <= {battle.WIN, battle.LOST} or len(winners) != 1 or winners & losers:
            return "not one winning team"
        return None

    def result(self):
        """Every player still in has reported: the replay decides the result (decide), once."""
        if self.decider is None:
            self.decider = asyncio.get_running_loop().create_task(self.decide())

    async def decide(self):
        """The replay's result told to the players still in, awarded in a counted elite match; a draw without
        a winner. Nothing when the battle ended meanwhile (everyone left, or it went out of step)."""
        outcome = await relayed_replay.outcome_of(self.players[0].session.game, self.schema, self.battle_id,
                                                  self.kept, self.log)
        if self.over:
            return
        winner = relayed_replay.winner_team(outcome, {p.team for p in self.players})
        if winner is None:
            drawn = self.drawn()
            self.log_disagreeing(drawn)
            self.log("the replay shows no winner: a draw, no award")
            self.send(self.schema.ids.BATTLE_RESULT_BRO, drawn, self.live())
            self.end()
            return
        bro = self.result_bro(relayed_replay.seconds(outcome))
        reported = self.reported_lines()
        for player, drawn in zip(self.players, self.drawn().playerResults):
            line = bro.playerResults.add()
            line.CopyFrom(reported.get(player.char_id, drawn))
            line.result = self.schema.battle.WIN if player.team == winner else self.schema.battle.LOST
            del line.awardInfo[:]  # the server's alone
        self.log_disagreeing(bro)
        if self.counted:
            self.award(bro)
        self.send(self.schema.ids.BATTLE_RESULT_BRO, bro, self.live())
        self.end()

    def reports_read(self):
        Req = self.schema.battle.msg_PlayerReportBattleResultReq
        return {char_id: Req.FromString(report) for char_id, report in self.reports.items()}

    def reported_lines(self):
        """Each player's line as it reported it for itself, else as another player reported it."""
        lines = {}
        for char_id, report in self.reports_read().items():
            for line in report.playerResults:
                if line.charId == char_id or line.charId not in lines:
                    lines[line.charId] = line
        return lines

    def log_disagreeing(self, bro):
        results = {line.charId: line.result for line in bro.playerResults}
        for char_id, report in self.reports_read().items():
            if any(line.result != results[line.charId] for line in report.playerResults):
                self.log("%s's report claims another end than the replay's: it changes nothing" % char_id)

    def result_bro(self, battle_time):
        battle = self.schema.battle
        return battle.msg_BattleResultBro(battleId=self.battle_id, totalCitys=0, battleTime=battle_time,
                                          battleMode=battle.ELITE_MATCH if self.elite else battle.MATCH_SPORTS)

    def drawn(self):
        """The result of a battle out of step: a draw for every player."""
        bro = self.result_bro(0)
        for player in self.players:
            row = player.row
            bro.playerResults.add(charId=player.char_id, charName=row["name"], result=self.schema.battle.DRAW,
                                  level=row["level"], team=player.team, sex=row["gender"])
        return bro

    def award(self, bro):
        """The elite season's score and honour of each player by its outcome (a win or a loss; a draw
        changes nothing), on its result line, in one transaction."""
        battle = self.schema.battle
        decided = [(line, player) for line, player in zip(bro.playerResults, self.players)
                   if line.result in (battle.WIN, battle.LOST)]
        awarded = elite.award(self.db(), [(player.number, line.result == battle.WIN)
                                          for line, player in decided])
        for (line, _), (delta, honour) in zip(decided, awarded):
            del line.awardInfo[:]
            line.awardInfo.add(eliteScore=delta, eliteCredit=honour)

    def end(self):
        if self.over:
            return
        self.over = True
        if self.timeout is not None:
            self.timeout.cancel()
        if self.ticker is not None and self.ticker is not asyncio.current_task():
            self.ticker.cancel()
        if self.decider is not None and self.decider is not asyncio.current_task():
            self.decider.cancel()
        self.record.close()
        self.battles.ended(self)
        self.log("over after %d ticks" % self.ticks)
