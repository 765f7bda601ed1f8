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


class ContractRoutesTest(unittest.TestCase):
    def setUp(self):
        self.names = run_contract.message_names(server_fixtures.PB_DIR)

    def test_the_list_names_each_route_of_the_server_once_under_its_family(self):
        pb = schema.load(server_fixtures.PB_DIR)
        served = {family.__name__.rpartition(".")[2]: sorted(self.names[msg_id] for msg_id in family.routes(pb))
                  for family in handlers.FAMILIES}
        listed = {family: sorted(moving + others) for family, moving, others in contract_routes.FAMILIES}
        self.assertEqual(listed, served)
        self.assertEqual(len(set(contract_routes.ROUTES)), len(contract_routes.ROUTES), "each route once")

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
