#include "LocalGameServer.h"

#include "ServerZygote.h"
#include "TestPaths.h"

#include <cstdio>
#include <cstring>

namespace vela::test {

namespace {

std::vector<std::string> serverArguments(const std::string& players, const std::vector<std::string>& options)
{
    // The server's commits wait for no disk: a test's players need not outlive the machine.
    std::vector<std::string> arguments = {"--pb", binaryDir() + "/python", "--data", players, "--unsynced-storage"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    return arguments;
}

}  // namespace

LocalGameServer::LocalGameServer(const std::vector<std::string>& options)
    : _process(ServerZygote::start(serverArguments(_players.path(), options)))
{}

std::string LocalGameServer::address() const
{
    return "127.0.0.1:" + std::to_string(httpPort());
}

std::vector<std::string> LocalGameServer::clientReports() const
{
    const std::string command =
        "env PYTHONPATH='" + sourceDir() + "/tools' " + python() +
        " -c 'import sys; from game_server import store; "
        "[print(path, body.decode()) for path, body in store.Store(sys.argv[1]).client_reports()]' '" +
        dataDir() + "/players.db'";
    std::vector<std::string> reports;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return reports;
    }
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        reports.emplace_back(line, std::strcspn(line, "\n"));
    }
    pclose(pipe);
    return reports;
}

}  // namespace vela::test
