"""The local game server: what `make run` plays against, and the end-to-end tests' peer.

It answers as the game's servers do: the zone list, the announcements, the
version check and the client reports over HTTP (http_service), and the game
connection's envelopes over a WebSocket (session, with one handler module per
message family in handlers/). Players are kept in SQLite (store), so a second
run logs the same player in. Run it with `python3 -m game_server --help`
(tools/ on the module path).
"""
