"""The server's generator of chance: the cards a draw gives, the rate an exchange of gold is multiplied by,
the crits of strengthens, the goods a random gift bag gives, the innate ability a refresh gives the leader and
the seeds of battles.

By default it is the system's generator; with a seed (the option
--draw-seed N) a generator of that seed, so that a test sees the same cards,
rates, crits, gifts, abilities and battles on each run.
"""

import random

generator = random.SystemRandom()


def seed(number):
    """Draws from a generator of the seed from now on."""
    global generator
    generator = random.Random(number)


def unseed():
    """Draws from the system's generator again."""
    global generator
    generator = random.SystemRandom()


def pick(rows, weights):
    """One of the rows, each as likely as its weight."""
    return generator.choices(rows, weights)[0]


def happens(probability):
    """Whether an event of the probability (0 to 1) happens this time."""
    return generator.random() < probability


def sample(rows, count):
    """count different rows of the rows, in the order drawn."""
    return generator.sample(rows, count)


def bits(count):
    """A number of count random bits."""
    return generator.getrandbits(count)


def one_of(rows):
    """One of the rows, each as likely."""
    return generator.choice(rows)
