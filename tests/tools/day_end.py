"""A test's server must see no day end under it: its sign-ins and daily counts follow the real date, and a run
that crossed midnight met the new day's sign-in where it meant the hall. A server started close to local
midnight waits for the new day first."""

import sys
import time

# Seconds before midnight within which a start waits: longer than any one test's server lives.
MARGIN = 600


def wait_when_the_day_ends_soon():
    now = time.localtime()
    left = 24 * 3600 - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec)
    if left <= MARGIN:
        print(f"waiting {left + 1} s for the new day", file=sys.stderr)
        time.sleep(left + 1)
