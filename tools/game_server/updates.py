"""The version service's answers and the resource packages it names.

With a folder (the server's --updates DIR), a test writes there what the
service answers, and reads what it was asked:

  version.json   the reply to a version check, "{base}" standing for the
                 server's own address (http://host:port); without it the
                 client is told it is current
  status         a number: every version check is answered with that HTTP
                 status (500, say) instead; "500 2": only the first two checks
                 of this service are, the later ones as they stand
  delay          a number of seconds each version check waits before its answer
  <name>.zip     the packages, served at /update/packages/<name>.zip
  requests.log   one line per version check (its query, as sent) and one per
                 package fetched ("package <name>")

Without a folder the default set answers: version "1.0.1" with one small
package, so `make run` shows an update on a client of 1.0.0 (which then
records 1.0.1 and is current on the next start).
"""

import io
import json
import os
import re
import threading
import time
import zipfile

DEFAULT_VERSION = "1.0.1"
DEFAULT_PACKAGE = "res_1.0.1.zip"
PACKAGE_NAME = re.compile(r"^[A-Za-z0-9._-]+\.zip$")


def default_package():
    data = io.BytesIO()
    with zipfile.ZipFile(data, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("update/", "")
        archive.writestr("update/notes.txt", "Resources %s from the local game server.\n" % DEFAULT_VERSION)
    return data.getvalue()


class Updates:
    def __init__(self, folder=None):
        self.folder = folder
        self.lock = threading.Lock()
        self.default = None if folder else default_package()
        self.checks = 0

    def _read(self, name):
        try:
            with open(os.path.join(self.folder, name), "rb") as file:
                return file.read()
        except OSError:
            return None

    def _log(self, line):
        with self.lock:
            with open(os.path.join(self.folder, "requests.log"), "a") as log:
                log.write(line + "\n")

    def version(self, query, version, base):
        """(status, body) of a version check of the client's version."""
        if self.folder is None:
            return 200, json.dumps({"version": DEFAULT_VERSION, "updatePackageUrl": [
                base + "/update/packages/" + DEFAULT_PACKAGE]}).encode()
        self._log(query)
        with self.lock:
            self.checks += 1
            check = self.checks
        delay = self._read("delay")
        if delay is not None:
            time.sleep(float(delay.strip() or b"0"))
        status = self._read("status")
        if status is not None:
            code, _, failing = status.decode("ascii", "replace").partition(" ")
            if not failing.strip() or check <= int(failing):
                return int(code.strip() or "500"), b"error"
        reply = self._read("version.json")
        if reply is None:
            return 200, json.dumps({"version": version}).encode()
        return 200, reply.replace(b"{base}", base.encode())

    def package(self, name):
        """The package's bytes, or None for a name that is not a plain zip name or not there."""
        if not PACKAGE_NAME.match(name):
            return None
        if self.folder is None:
            return self.default if name == DEFAULT_PACKAGE else None
        self._log("package " + name)
        return self._read(name)
