#!/usr/bin/python3
"""The version service's folder form (tools/game_server/updates.py), asked directly.

Usage: updates_test.py PYTHON_DIR   (unused: the service needs no protocol)
"""

import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from game_server import updates  # noqa: E402


class UpdatesFolderTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.service = updates.Updates(self.folder.name)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, data):
        with open(os.path.join(self.folder.name, name), "wb") as file:
            file.write(data)

    def test_replies_log_every_check_and_a_status_overrides_them(self):
        self.assertEqual(self.service.version("version=1.0.0", "1.0.0", "http://h:1"),
                         (200, b'{"version": "1.0.0"}'))
        self.write("version.json", b'{"version": "2", "updatePackageUrl": ["{base}/update/packages/a.zip"]}')
        status, body = self.service.version("version=1.0.0&key=k", "1.0.0", "http://h:1")
        self.assertEqual(json.loads(body)["updatePackageUrl"], ["http://h:1/update/packages/a.zip"])
        self.write("status", b"500\n")
        self.assertEqual(self.service.version("third", "1.0.0", "http://h:1")[0], 500)
        with open(os.path.join(self.folder.name, "requests.log")) as log:
            self.assertEqual(log.read().splitlines(), ["version=1.0.0", "version=1.0.0&key=k", "third"])

    def test_a_status_with_a_count_fails_only_the_first_checks(self):
        self.write("status", b"500 2\n")
        answers = [self.service.version("v", "1.0.0", "http://h:1")[0] for _ in range(4)]
        self.assertEqual(answers, [500, 500, 200, 200])

    def test_packages_are_plain_zip_names_of_the_folder(self):
        self.write("a.zip", b"PK")
        self.assertEqual(self.service.package("a.zip"), b"PK")
        for name in ("../a.zip", "a.txt", "sub/a.zip", "b.zip", ".zip/../a.zip"):
            with self.subTest(name=name):
                self.assertIsNone(self.service.package(name))

    def test_the_default_set_names_its_own_package(self):
        default = updates.Updates()
        status, body = default.version("", "1.0.0", "http://h:1")
        reply = json.loads(body)
        self.assertEqual(reply["version"], updates.DEFAULT_VERSION)
        name = reply["updatePackageUrl"][0].rsplit("/", 1)[1]
        self.assertTrue(default.package(name).startswith(b"PK\x03\x04"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
