"""The states the clients of a relayed battle write when it goes out of step, brought together here.

A client whose relayed battle went out of step posts the state it wrote at
that checkpoint: POST /desync_state?battle=B&char=C&frame=F, the state's
text as the body (at most MAX_STATE bytes), the token of the player's login
in the header SESSION_HEADER. The server takes it only from a player of a
battle it relayed in this run and saw go out of step (two players' state
checks of one frame differed, or their result reports), with the token its
last login was given (the client's session, which nobody else knows), once
per player and battle, and
writes it to <data>/desync/battle<B>-frame<F>-team<T>.state: the file is
named by what the server knows (the player's team), never by what the client
sent. When every player's state of the battle is in, the log names the
files, so that one diff shows where the two went apart. The folder keeps
the states of the last KEPT_BATTLES battles alone: an older battle's
states go when a new battle begins, and those of earlier runs at the start.
"""

import collections
import os
import re
import sys
import threading

MAX_STATE = 4 << 20
SESSION_HEADER = "X-Session-Token"
# Battles whose players may still post a state: the last so many begun.
KEPT_BATTLES = 64
STATE_NAME = re.compile(r"battle(\d+)-frame\d+-team\d+\.state")


class DesyncStates:
    """The battles' players by battle id and the states taken; safe to use from any thread."""

    def __init__(self, folder, holds_session):
        """holds_session(char id, token): whether the token is the one of the character's login."""
        self.folder = folder
        self.holds_session = holds_session
        self._teams = collections.OrderedDict()  # battle id -> {char id: team}
        self._taken = {}  # battle id -> {team: path}
        self._out_of_step = set()  # battle ids
        self._lock = threading.Lock()
        self._prune()

    def _prune(self):
        """Removes the states of every battle but the last KEPT_BATTLES of the folder (earlier runs wrote
        them): the folder holds at most MAX_STATE bytes a player of so many battles."""
        try:
            names = os.listdir(self.folder)
        except OSError:
            return
        battles = {}
        for name in names:
            found = STATE_NAME.fullmatch(name)
            if found:
                battles.setdefault(int(found.group(1)), []).append(name)
        for battle_id in sorted(battles)[:-KEPT_BATTLES]:
            for name in battles[battle_id]:
                _remove(os.path.join(self.folder, name))

    def battle_begun(self, battle_id, teams):
        """teams: the battle's players, {char id: team}."""
        with self._lock:
            self._teams[battle_id] = dict(teams)
            while len(self._teams) > KEPT_BATTLES:
                gone, _ = self._teams.popitem(last=False)
                self._out_of_step.discard(gone)
                for path in self._taken.pop(gone, {}).values():
                    _remove(path)

    def went_out_of_step(self, battle_id):
        """The battle's players may post their states from now on."""
        with self._lock:
            if battle_id in self._teams:
                self._out_of_step.add(battle_id)

    def take(self, battle, char_id, frame, text, token):
        """Stores a posted state: (HTTP status, answer). battle and frame are the query's texts, token
        the session header's."""
        if not _number(battle) or not _number(frame) or not text:
            return 400, b"bad state"
        battle_id = int(battle)
        with self._lock:
            team = self._teams.get(battle_id, {}).get(char_id)
            if team is None:
                return 403, b"no player of that battle"
            if not self.holds_session(char_id, token):
                return 403, b"not the player's session"
            if battle_id not in self._out_of_step:
                return 409, b"the battle did not go out of step"
            taken = self._taken.setdefault(battle_id, {})
            if team in taken:
                return 409, b"taken already"
            os.makedirs(self.folder, exist_ok=True)
            path = os.path.join(self.folder, "battle%d-frame%d-team%d.state" % (battle_id, int(frame), team))
            try:
                with open(path, "xb") as state:
                    state.write(text)
            except OSError as error:
                return 500, ("not written: %s" % error.strerror).encode()
            taken[team] = path
            everyone = len(taken) == len(self._teams[battle_id])
        log("battle %d out of step: the state of team %d is in %s" % (battle_id, team, path))
        if everyone:
            log("battle %d out of step: every player's state is in: diff %s" % (
                battle_id, " ".join(path for _, path in sorted(taken.items()))))
        return 200, b"ok"


def _number(text):
    """Whether the query's text is a whole number in ASCII digits ("²" is a digit to str.isdigit, and int()
    refuses it)."""
    return text.isascii() and text.isdigit()


def _remove(path):
    try:
        os.remove(path)
    except OSError as error:
        log("state %s not removed: %s" % (path, error.strerror))


def log(text):
    print("game_server: " + text, file=sys.stderr, flush=True)
