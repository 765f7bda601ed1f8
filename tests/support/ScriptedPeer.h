#pragma once

#include "LocalPeer.h"
#include "Patience.h"
#include "TempDir.h"
#include "TestPaths.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace vela::test {

// A test server of tools/ run for one test with a JSON script in a file of
// its own; what it saw is read back from the record file it writes, one line
// per event (see the tool). The peers that need a script derive from it.
class ScriptedPeer {
public:
    bool started() const { return peer.started(); }
    int port() const { return peer.port(); }

    // The record lines so far that begin with prefix.
    std::vector<std::string> lines(const std::string& prefix = "") const
    {
        std::vector<std::string> found;
        std::istringstream record(readFile(recordPath));
        for (std::string line; std::getline(record, line);) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The same, once at least `count` of them are there (or after the time-out):
    // the peer records a little after the client has seen the event.
    std::vector<std::string> awaitLines(const std::string& prefix, size_t count,
                                        std::chrono::milliseconds timeout = kPatience) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::string> found = lines(prefix);
        while (found.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            found = lines(prefix);
        }
        return found;
    }

protected:
    // Runs tools/<tool> with `arguments`, then the script's and the record's paths.
    ScriptedPeer(const std::string& tool, std::vector<std::string> arguments, const std::string& script)
        : scriptPath(dir.write("script.json", script)),
          recordPath(dir.file("record.txt")),
          peer(command(tool, std::move(arguments), scriptPath, recordPath))
    {}

    // A file in the folder of the script and the record.
    std::string file(const std::string& name) const { return dir.file(name); }
    // "<scheme>://127.0.0.1:<port>" + path.
    std::string url(const std::string& scheme, const std::string& path) const { return peer.url(scheme, path); }

private:
    static std::vector<std::string> command(const std::string& tool, std::vector<std::string> arguments,
                                            const std::string& script, const std::string& record)
    {
        std::vector<std::string> line{python(), sourceDir() + "/tools/" + tool};
        line.insert(line.end(), arguments.begin(), arguments.end());
        line.push_back(script);
        line.push_back(record);
        return line;
    }

    TempDir dir;
    std::string scriptPath;
    std::string recordPath;
    LocalPeer peer;
};

}  // namespace vela::test
