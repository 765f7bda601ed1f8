#!/usr/bin/python3
"""The contract's list of routes against the local server's route table, and the run's verdict on unreached ones.

Usage: contract_routes_test.py PYTHON_DIR   (the build's generated pb/*_pb2.py)
"""

import contextlib
import io
import unittest

import server_fixtures  # first: it puts tools/ on the path
import contract_routes
import run_contract
from game_server import handlers, schema


def family_place(family):
    """"tests/tools/contract_routes.py:<line>" of the family's entry, or of the list when it has none."""
    with open(contract_routes.__file__, encoding="utf-8") as source:
        lines = source.read().splitlines()
    number = next((i for i, line in enumerate(lines, 1) if line.lstrip().startswith('("%s",' % family)),
                  next(i for i, line in enumerate(lines, 1) if line.startswith("FAMILIES")))
    return "tests/tools/contract_routes.py:%d" % number


def differences(listed, served):
    """A line for each route the server serves that its family's entry of the list leaves out, and each the list
    names that the family does not serve."""
    found = []
    for family in sorted(set(listed) | set(served)):
        unlisted = sorted(set(served.get(family, ())) - set(listed.get(family, ())))
        unserved = sorted(set(listed.get(family, ())) - set(served.get(family, ())))
        if unlisted:
            found.append("%s: %s serves %s, which the list leaves out (put each among the routes that move money, "
                         "goods, stars or rank, or the others)" % (family_place(family), family, " ".join(unlisted)))
        if unserved:
            found.append("%s: the list names %s under %s, which serves none of them" %
                         (family_place(family), " ".join(unserved), family))
    return found


class ContractRoutesTest(unittest.TestCase):
    def setUp(self):
        self.names = run_contract.message_names(server_fixtures.PB_DIR)

    def test_the_list_names_each_route_of_the_server_once_under_its_family(self):
        pb = schema.load(server_fixtures.PB_DIR)
        served = {family.__name__.rpartition(".")[2]: sorted(self.names[msg_id] for msg_id in family.routes(pb))
                  for family in handlers.FAMILIES}
        listed = {family: sorted(moving + others) for family, moving, others in contract_routes.FAMILIES}
        found = differences(listed, served)
        self.assertFalse(found, "\n" + "\n".join(found))
        self.assertEqual(len(set(contract_routes.ROUTES)), len(contract_routes.ROUTES), "each route once")

    def test_a_route_left_out_or_listed_in_excess_is_named_with_its_family_entry(self):
        served = {"mall": ["BUY_GOODS", "SELL_RUBBISH"], "new_family": ["NEW_ROUTE"]}
        listed = {"mall": ["SELL_RUBBISH", "TRY_FASHIONS"]}
        mall = family_place("mall")
        self.assertRegex(mall, r"^tests/tools/contract_routes\.py:\d+$")
        self.assertEqual(differences(listed, served), [
            "%s: mall serves BUY_GOODS, which the list leaves out (put each among the routes that move money, goods, "
            "stars or rank, or the others)" % mall,
            "%s: the list names TRY_FASHIONS under mall, which serves none of them" % mall,
            "%s: new_family serves NEW_ROUTE, which the list leaves out (put each among the routes that move money, "
            "goods, stars or rank, or the others)" % family_place("new_family")])
        self.assertNotEqual(family_place("new_family"), mall)

    def test_the_run_fails_while_a_route_that_moves_goes_unreached_and_names_it(self):
        ids = {name: number for number, name in self.names.items()}
        every = {ids[name] for name in contract_routes.ROUTES}
        for unsent, passes in (("VIP_CONFIGS", True), ("BUY_GOODS", False)):
            with self.subTest(unsent=unsent):
                printed = io.StringIO()
                with contextlib.redirect_stdout(printed):
                    self.assertEqual(run_contract.routes_reached(server_fixtures.PB_DIR, every - {ids[unsent]}),
                                     passes)
                self.assertIn("unreached of %s: %s" % ("exchange" if passes else "mall", unsent), printed.getvalue())


if __name__ == "__main__":
    server_fixtures.main()
