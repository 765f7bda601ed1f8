"""python3 second_device.py PB_DIR WS_PORT USERNAME TOKEN

Logs the account's character in on a connection of its own, as the same
player on another device would, and exits 0 once the login is accepted (1
otherwise). The C++ tests run it to log their client off from elsewhere.
"""

import asyncio
import sys

import server_fixtures  # first: puts tools/ on the module path
from game_server import schema


async def log_in(port, username, token):
    client = await server_fixtures.Client.open(schema.load(server_fixtures.PB_DIR), port)
    try:
        verified = await client.verify(username, token)
        return verified.ok and (await client.log_in()).code == client.pb.login.msg_loginRes.OK
    finally:
        await client.close()


def main():
    server_fixtures.PB_DIR = sys.argv[1]
    return 0 if asyncio.run(log_in(int(sys.argv[2]), sys.argv[3], sys.argv[4])) else 1


if __name__ == "__main__":
    sys.exit(main())
